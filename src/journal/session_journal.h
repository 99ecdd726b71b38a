#pragma once
// The journal of a run: a folder of its own under the state folder's
// sessions/, holding the picture the run started from (and each picture a
// Get image took in), the selection the host gave with each (a grey
// picture, none without a selection), the paper, and journal.tavik, an append-only session
// script of every handler call that can change the picture or what paints
// it. Replaying it gives the painting back bit for bit.
//
// What survives what: lines within a stroke are held in memory; the end of
// a stroke is made durable (fdatasync) before the next press can start
// another; any other line is handed to the system at once, so that a killed
// process loses nothing of it, and made durable at the next press at the
// latest. A clean end (the painting sent back) removes the folder; any
// other end leaves it for recovery.
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/message_sink.h"
#include "engine/canvas_planes.h"
#include "engine/pen_feel.h"
#include "journal/gimp_place.h"
#include "tablet/pen_state.h"
#include "view/view_state.h"

namespace tavik {

class BackgroundSync;

extern const char* const kJournalFileName;  // "journal.tavik"

// The header's first line, and the keys of the lines after it.
extern const char* const kJournalMagic;

class SessionJournal {
 public:
  // Makes a new session folder in `sessionsFolder` (made when missing) for a
  // run on `picture` (a file's path or GIMP's name for its image, with the
  // image's place in GIMP) and opens its journal, locked while the run
  // lives. Raises a RunError when either cannot be made.
  SessionJournal(const std::string& sessionsFolder, const std::string& picture,
                 GimpPlace gimp = {});
  ~SessionJournal();
  SessionJournal(const SessionJournal&) = delete;
  SessionJournal& operator=(const SessionJournal&) = delete;

  const std::string& Folder() const { return folder_; }
  std::string JournalPath() const { return folder_ + "/" + kJournalFileName; }
  std::string Id() const;
  const std::string& Picture() const { return picture_; }
  GimpPlace Gimp() const { return gimp_; }
  // A stroke was painted (a release written): only then is there anything
  // to recover.
  bool HasStroke() const { return stroked_; }

  // The run's start, once the host's paper and picture are taken: both are
  // kept in the folder and the set-up lines (`setUp` first) and `start`
  // are written.
  void Begin(const CanvasPlanes& planes, const std::vector<std::string>& setUp = {});

  // Holds a line back until the next Write.
  void Add(const std::string& line);
  // Hands what is held to the system: it then survives the process.
  void Write();
  // Write, then fdatasync: it then survives a power cut.
  void Commit();
  // Write, and fdatasync on the syncing thread: the end of a stroke.
  void CommitSoon();
  // Returns once everything written is durable: before a press.
  void CommitWritten();

  // Keeps the working planes as the picture the host gives from now on
  // (after a Get image took them in) and returns its set-up line. One that
  // cannot be kept ends the journal (the run goes on) and gives "".
  std::string KeepPicture(const CanvasPlanes& planes);
  // Keeps the selection the canvas clips to now (after the start or a Get
  // image) and returns its line, "host selection none" without one. One
  // that cannot be kept ends the journal (the run goes on) and gives "".
  std::string KeepSelection(const CanvasPlanes& planes);
  // Keeps the paper as it is now and returns the line that gives it.
  std::string KeepPaper(const CanvasPlanes& planes);
  // Keeps the backdrop beside the pictures, under-N.png and over-N.png,
  // and returns the line that gives it (`host backdrop none` for none, once
  // one was kept); "" when there is nothing to say, or when it cannot be
  // kept (told; a replay then shows none).
  std::string KeepBackdrop(const Backdrop& backdrop);
  // Writes the working planes as rescue.png in the folder; returns its path.
  std::string Rescue(const CanvasPlanes& planes);

  // The run is over. A clean end removes the folder; any other leaves it.
  // With `recordTo` set, the journal is first copied there as a script,
  // with the pictures it names beside it. The journal names its pictures
  // by their names in its folder: it runs as a script from there.
  void Finish(bool clean);
  std::string recordTo;
  // The run's voice, for a journal that stops and where a run is recorded.
  MessageSink* messages = &StandardErrorLines();

  // Recording: how deep the handler calls being recorded are nested (only
  // the outermost is written), and the state the last one left.
  int depth = 0;
  struct Seen {
    std::optional<ViewState> view;
    std::optional<PenState> pen;
    std::optional<PenFeel> feel;
    std::optional<std::pair<int32_t, int32_t>> client;
    std::chrono::steady_clock::time_point time;
  } seen;
  // The canvas window's client size, for the `client` line; none unknown.
  std::function<std::pair<int32_t, int32_t>()> clientSize;

 private:
  std::string KeepPlanes(const CanvasPlanes& planes, const std::string& name);
  std::string PaperLine(const CanvasPlanes& planes);
  std::string KeptName(const std::string& path) const;
  void GiveUp(const std::string& why);
  void WaitForStartPicture();
  std::string NextName(const char* stem);
  struct BackdropPictures;
  BackdropPictures BackdropPicturesOf(const Backdrop& backdrop);

  std::string folder_;
  std::string picture_;
  GimpPlace gimp_;
  int fd_ = -1;
  std::unique_ptr<BackgroundSync> sync_;
  std::future<void> startPicture_;  // the start's picture, being kept
  std::string held_;
  bool written_ = false;  // lines written since the last commit
  int pictures_ = 0;
  bool finished_ = false;
  bool stroked_ = false;
  bool backdropKept_ = false;  // the last backdrop line gave one
};

}  // namespace tavik
