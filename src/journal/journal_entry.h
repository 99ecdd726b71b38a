#pragma once
// Records one handler call of the user's in the run's journal, when the run
// keeps one. Made on entry to the handler: the state the call starts from
// (client size, view, pen, pen feel) is written first where it changed
// since the last call, as lines that set it; the call's own line follows
// once the call has returned. A call that raises is not written: replaying
// it would fail again. Calls made inside a recorded call are not written:
// replaying the outer call makes them again.
#include <chrono>
#include <string>
#include <vector>

#include "engine/pen_feel.h"
#include "tablet/pen_state.h"
#include "view/view_state.h"

namespace tavik {

class SessionJournal;

// What an entry reads of the run: its journal (none: nothing is written)
// and the state a call starts from. The journal is the run's own pointer,
// which a run may set or drop while the entries' owners are held.
struct JournalOwners {
  SessionJournal* const& journal;
  const ViewState& view;
  const PenState& pen;
  const PenFeel& feel;
};

class JournalEntry {
 public:
  JournalEntry(const JournalOwners& owners, std::string line);
  ~JournalEntry();
  JournalEntry(const JournalEntry&) = delete;
  JournalEntry& operator=(const JournalEntry&) = delete;

  // Whether this call is the one written (outermost, in a run with a journal).
  bool Recording() const { return journal_ != nullptr; }
  // A line written just before the call's own.
  void Before(std::string line) { before_.push_back(std::move(line)); }
  // The call changed nothing: nothing of it is written.
  void Drop() { dropped_ = true; }
  SessionJournal* Journal() const { return journal_; }

 private:
  const JournalOwners owners_;
  SessionJournal* journal_ = nullptr;
  std::string line_;
  std::vector<std::string> before_;
  std::vector<std::string> prelude_;  // the lines of the state the call starts from
  std::chrono::steady_clock::time_point start_;
  int uncaught_;
  bool dropped_ = false;
};

// The lines that set the state a replay must start a call from.
std::string ViewLine(const ViewState& view);
std::string PenLine(const PenState& pen);
std::string FeelLine(const PenFeel& feel);

}  // namespace tavik
