#include "app/journal_entry.h"

#include <exception>

#include "app/journal_numbers.h"
#include "app/session_journal.h"

namespace tavik {

std::string ViewLine(const ViewState& view) {
  return "view " + JournalNumber(view.Zoom) + " " + std::to_string(view.PanX) + " " +
         std::to_string(view.PanY);
}

std::string PenLine(const PenState& pen) {
  return "pen " + std::to_string(int(pen.TabletActive)) + " " +
         std::to_string(int(pen.PenInProximity)) + " " + JournalNumber(pen.PenX) + " " +
         JournalNumber(pen.PenY) + " " + JournalNumber(pen.PenPressure) + " " +
         JournalNumber(pen.PenAltitude);
}

std::string FeelLine(const PenFeel& feel) {
  std::string line = "feel " + std::to_string(feel.stabiliser.Strength);
  for (float point : feel.pressureCurve.Points) {
    line += ' ';
    line += JournalNumber(point);
  }
  line += ' ';
  return line += JournalNumber(feel.pressureCurve.MinimumSize);
}

namespace {

bool SameView(const ViewState& a, const ViewState& b) {
  return a.Zoom == b.Zoom && a.PanX == b.PanX && a.PanY == b.PanY;
}

// What the stroke reads of the pen; the extents only map packets.
bool SamePen(const PenState& a, const PenState& b) {
  return a.TabletActive == b.TabletActive && a.PenInProximity == b.PenInProximity &&
         a.PenX == b.PenX && a.PenY == b.PenY && a.PenPressure == b.PenPressure &&
         a.PenAltitude == b.PenAltitude;
}

bool SameFeel(const PenFeel& a, const PenFeel& b) {
  return a.stabiliser.Strength == b.stabiliser.Strength &&
         a.pressureCurve.Points == b.pressureCurve.Points &&
         a.pressureCurve.MinimumSize == b.pressureCurve.MinimumSize;
}

// Whole milliseconds since the last call; the rest is carried to the next.
void AddWait(SessionJournal& journal) {
  using namespace std::chrono;
  const auto now = steady_clock::now();
  const auto waited = duration_cast<milliseconds>(now - journal.seen.time);
  if (waited.count() < 1) return;
  journal.Add("wait " + std::to_string(waited.count()));
  journal.seen.time += waited;
}

void AddChangedState(SessionJournal& journal, const Run& run) {
  SessionJournal::Seen& seen = journal.seen;
  if (journal.clientSize) {
    const auto client = journal.clientSize();
    if (seen.client != client)
      journal.Add("client " + std::to_string(client.first) + " " + std::to_string(client.second));
  }
  if (!seen.view || !SameView(*seen.view, run.view)) journal.Add(ViewLine(run.view));
  if (!seen.pen || !SamePen(*seen.pen, run.pen)) journal.Add(PenLine(run.pen));
  if (!seen.feel || !SameFeel(*seen.feel, run.feel)) journal.Add(FeelLine(run.feel));
}

void NoteState(SessionJournal& journal, const Run& run) {
  SessionJournal::Seen& seen = journal.seen;
  if (journal.clientSize) seen.client = journal.clientSize();
  seen.view = run.view;
  seen.pen = run.pen;
  seen.feel = run.feel;
}

bool StartsWith(const std::string& line, const char* word) { return line.rfind(word, 0) == 0; }

}  // namespace

JournalEntry::JournalEntry(Run& run, std::string line)
    : run_(run), line_(std::move(line)), uncaught_(std::uncaught_exceptions()) {
  if (!run.journal || run.journal->depth++ > 0) return;
  journal_ = run.journal;
  // The next press starts only once everything before it is durable.
  if (StartsWith(line_, "down ")) journal_->CommitWritten();
  AddWait(*journal_);
  AddChangedState(*journal_, run);
}

// Within a stroke lines stay in memory; its end is handed to the system and
// made durable on the syncing thread (the next press waits for it); anything
// else is handed to the system.
JournalEntry::~JournalEntry() {
  if (!run_.journal) return;
  --run_.journal->depth;
  if (!journal_) return;
  if (dropped_ || std::uncaught_exceptions() > uncaught_) return;
  for (const std::string& line : before_) journal_->Add(line);
  journal_->Add(line_);
  NoteState(*journal_, run_);
  if (StartsWith(line_, "up ")) journal_->CommitSoon();
  else if (!StartsWith(line_, "move ") && !StartsWith(line_, "down ")) journal_->Write();
}

}  // namespace tavik
