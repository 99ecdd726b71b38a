#pragma once
// Ends that give a moment: SIGTERM, SIGHUP, SIGINT, and a display
// connection that breaks. Each ends the run with the working planes (every
// finished stroke) kept as rescue.png beside the run's journal, or in the
// temporary folder without one, and a note saying where.
// Ends that give no moment (SIGKILL, a power cut) are left to the journal.
#include <memory>

#include "app/run.h"

class QSocketNotifier;

namespace tavik {

class RunEnds {
 public:
  // Watches for the ends on behalf of `run`, one run at a time. A signal
  // wakes an interactive run's event loop; a script checks between lines.
  explicit RunEnds(Run& run);
  ~RunEnds();
  RunEnds(const RunEnds&) = delete;
  RunEnds& operator=(const RunEnds&) = delete;

  // When a signal has come: rescues the painting and ends the process with
  // status 128 + the signal's number.
  void EndIfSignalled();

 private:
  Run& run_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// Keeps the working planes and notes where: "WHY; the painting is kept in ...".
void RescuePainting(Run& run, const std::string& why);

}  // namespace tavik
