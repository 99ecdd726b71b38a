#include "journal/journal_entry.h"

#include <exception>

#include "journal/journal_numbers.h"
#include "journal/session_journal.h"

namespace tavik {

// A straight view's line keeps its three words, as journals had before
// views turned.
std::string ViewLine(const ViewState& view) {
  std::string line = "view " + JournalNumber(view.Zoom) + " " + std::to_string(view.PanX) + " " +
                     std::to_string(view.PanY);
  if (view.Angle != 0 || view.Mirror)
    line += " " + JournalNumber(view.Angle) + " " + std::to_string(int(view.Mirror));
  return line;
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
  return a.Zoom == b.Zoom && a.PanX == b.PanX && a.PanY == b.PanY && a.Angle == b.Angle &&
         a.Mirror == b.Mirror;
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

// Whole milliseconds since the last call written; the rest is carried on.
int64_t WaitedMilliseconds(const SessionJournal& journal,
                           std::chrono::steady_clock::time_point now) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(now - journal.seen.time).count();
}

std::vector<std::string> ChangedStateLines(SessionJournal& journal, const JournalOwners& owners) {
  const SessionJournal::Seen& seen = journal.seen;
  std::vector<std::string> lines;
  if (journal.clientSize) {
    const auto client = journal.clientSize();
    if (seen.client != client)
      lines.push_back("client " + std::to_string(client.first) + " " +
                      std::to_string(client.second));
  }
  if (!seen.view || !SameView(*seen.view, owners.view)) lines.push_back(ViewLine(owners.view));
  if (!seen.pen || !SamePen(*seen.pen, owners.pen)) lines.push_back(PenLine(owners.pen));
  if (!seen.feel || !SameFeel(*seen.feel, owners.feel)) lines.push_back(FeelLine(owners.feel));
  return lines;
}

void NoteState(SessionJournal& journal, const JournalOwners& owners) {
  SessionJournal::Seen& seen = journal.seen;
  if (journal.clientSize) seen.client = journal.clientSize();
  seen.view = owners.view;
  seen.pen = owners.pen;
  seen.feel = owners.feel;
}

bool StartsWith(const std::string& line, const char* word) { return line.rfind(word, 0) == 0; }

}  // namespace

JournalEntry::JournalEntry(const JournalOwners& owners, std::string line)
    : owners_(owners), line_(std::move(line)), uncaught_(std::uncaught_exceptions()) {
  if (!owners.journal || owners.journal->depth++ > 0) return;
  journal_ = owners.journal;
  // The next press starts only once everything before it is durable.
  if (StartsWith(line_, "down ")) journal_->CommitWritten();
  start_ = std::chrono::steady_clock::now();
  prelude_ = ChangedStateLines(*journal_, owners);
}

// Within a stroke lines stay in memory; its end is handed to the system and
// made durable on the syncing thread (the next press waits for it); anything
// else is handed to the system. A call not written leaves no wait either.
JournalEntry::~JournalEntry() {
  if (!owners_.journal) return;
  --owners_.journal->depth;
  if (!journal_) return;
  if (dropped_ || std::uncaught_exceptions() > uncaught_) return;
  const int64_t waited = WaitedMilliseconds(*journal_, start_);
  if (waited >= 1) {
    journal_->Add("wait " + std::to_string(waited));
    journal_->seen.time += std::chrono::milliseconds(waited);
  }
  for (const std::string& line : prelude_) journal_->Add(line);
  for (const std::string& line : before_) journal_->Add(line);
  journal_->Add(line_);
  NoteState(*journal_, owners_);
  if (StartsWith(line_, "up ")) journal_->CommitSoon();
  else if (!StartsWith(line_, "move ") && !StartsWith(line_, "down ")) journal_->Write();
}

}  // namespace tavik
