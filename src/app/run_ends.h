#pragma once
// Ends that give a moment: SIGTERM, SIGHUP, SIGINT, a display connection
// that breaks, and the host program (GIMP) ending while the run lives. Each
// ends the run with the working planes (every finished stroke) kept as
// rescue.png beside the run's journal, or in the temporary folder without
// one, and a note saying where. Ends that give no moment
// (SIGKILL, a power cut) are left to the journal.
#include <memory>
#include <string>
#include <thread>

#include "core/message_sink.h"
#include "engine/canvas_planes.h"

class QSocketNotifier;

namespace tavik {

class HostApp;
class SessionJournal;

// What a rescue at an end touches: the planes kept, the run's journal (the
// rescue goes beside it; none: into the state folder) and the voice that
// says where. The journal is the run's own pointer: it may begin, or be
// dropped, after the rescue's owners are made.
struct RescueOwners {
  const CanvasPlanes& planes;
  SessionJournal* const& journal;
  MessageSink& messages;
  // The host, where it is still there to show the line in its own window.
  const std::unique_ptr<HostApp>& host;
};

class RunEnds {
 public:
  // Watches for the ends on behalf of one run, one run at a time. A signal
  // wakes an interactive run's event loop; a script checks between lines.
  explicit RunEnds(const RescueOwners& owners);
  ~RunEnds();
  RunEnds(const RunEnds&) = delete;
  RunEnds& operator=(const RunEnds&) = delete;

  // When a signal has come: rescues the painting and ends the process with
  // status 128 + the signal's number; when the host program ended, with 1.
  void EndIfSignalled();

 private:
  void WatchHostPipe();

  const RescueOwners owners_;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::thread hostWatch_;  // waits for the host's pipe to end
  int stopWatch_[2] = {-1, -1};
};

// A host program that speaks to this process over a pipe: `fd` is the end
// this process reads. Its writer closing (the program ended or died) ends
// any run watched from then on, as a signal does. `host` names the program
// in the line said.
void WatchHostPipeOf(int fd, const std::string& host);

// The host program ended, as its own library found (GIMP's quits the
// plug-in when its pipe breaks): a run being watched ends with its
// painting rescued and status 1. Without a run, nothing.
void EndWatchedRunAsHostEnded(const std::string& host);

// Keeps the working planes and notes where: "WHY; the painting is kept in
// ...", shown in the host's window too while the host is there. A run with a
// journal and no stroke keeps nothing, and its journal goes.
void RescuePainting(const RescueOwners& owners, const std::string& why, bool hostThere = true);

}  // namespace tavik
