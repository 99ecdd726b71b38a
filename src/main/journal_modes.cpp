/*
 * Carries out the command-line work on session journals: listing unsaved paintings, offering one
 * at an interactive start, recovering one into a live run, and showing a journal in time. Each
 * path reads the journal and asks WhyNothingReplays first, so nothing is created or shown for a
 * journal that cannot replay. Recovery picks a target host (the old picture file, or a new white
 * one), replays the lines into a ScriptSession set up as an interactive run, then hands over to
 * Qt's event loop. Status 2 marks a refused journal or an unknown id, 1 other failures.
 */
#include "main/journal_modes.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/error_report.h"
#include "app/settings_file.h"
#include "core/run_error.h"
#include "host/file/file_host.h"
#include "journal/session_host.h"
#include "journal/session_journal.h"
#include "main/interactive_run.h"
#include "script/journal_replay.h"
#include "window/form1.h"

namespace tavik {

namespace {

// When the painting was last painted on, or when its run started.
std::string When(const SessionInfo& session) {
  // The last stroke's time is preferred; a session without strokes falls back to its start. The
  // stamp is parsed as ISO 8601, and one that does not parse is shown as "an unknown time".
  const std::string& when = session.lastStroke.empty() ? session.started : session.lastStroke;
  const QDateTime time = QDateTime::fromString(QString::fromStdString(when), Qt::ISODate);
  return time.isValid() ? time.toString("d MMM yyyy, HH:mm").toStdString() : "an unknown time";
}

std::string PictureOf(const SessionInfo& session) {
  return session.picture.empty() ? "an unnamed picture" : session.picture;
}

// The picture file the run painted on; when it is gone (or the painting
// was made inside GIMP), a new white picture of the start's size in the
// folder it was in (else here).
RecoveryTarget FileTargetFor(const SessionInfo& session, const JournalRead& read,
                             MessageSink& messages) {
  // The name as the journal keeps it, byte for byte: it need not be UTF-8.
  const bool file = !session.gimp.InGimp() && !session.picture.empty();
  // The error_code overloads keep a missing or unreadable path from throwing; exists then simply
  // reports false and a new picture is made.
  std::error_code error;
  const std::filesystem::path picture(session.picture);
  if (file && std::filesystem::exists(picture, error))
    return {FileHost::BoundToFile(session.picture), session.picture, {}};
  // The new picture takes the size of the journal's start picture; when that cannot be read,
  // QImageReader gives an invalid size and 800 x 600 is used.
  const QSize size = QImageReader(QString::fromStdString(StartPictureOf(read))).size();
  const std::filesystem::path beside = picture.parent_path();
  // The new file goes beside the old one only for a painting that had a file whose folder still
  // exists; GIMP paintings and nameless ones go to the current folder.
  const bool besideExists = file && !beside.empty() && std::filesystem::is_directory(beside, error);
  auto host = FileHost::CreateNewFile(besideExists ? beside.string() : ".",
                                      size.isValid() ? size.width() : 800,
                                      size.isValid() ? size.height() : 600);
  const std::string path = std::filesystem::absolute(host->ImagePath(), error).string();
  // The reason names the one case that applies: GIMP first, then a vanished file, else no file at
  // all.
  const std::string why = session.gimp.InGimp() ? PictureOf(session) + " was painted in GIMP"
                          : file                ? session.picture + " is gone"
                                                : "The painting had no picture file";
  messages.Tell(why + "; the painting goes to the new picture " + path);
  return {std::move(host), path, {}};
}

// The one line that says a session cannot be recovered, and why.
std::string CannotRecover(const SessionInfo& session, const std::string& why) {
  return "The unsaved painting " + session.id + " of " + PictureOf(session) +
         " cannot be recovered: " + why;
}

}  // namespace

int ListUnsavedPaintings(MessageSink& messages) {
  std::string why;
  const std::string sessions = SessionsFolder(&why);
  // SessionsFolder gives an empty name on failure and puts the reason in why.
  if (sessions.empty()) {
    messages.Tell("The unsaved paintings cannot be listed: " + why);
    return 1;
  }
  const std::vector<SessionInfo> found = PaintedSessions(sessions);
  if (found.empty()) std::cout << "No unsaved paintings.\n";
  for (const SessionInfo& s : found)
    std::cout << s.id << "  " << When(s) << "  " << PictureOf(s)
              << (s.gimp.InGimp() ? " (in GIMP)" : "") << "\n";
  // The hint is printed only when at least one painting was listed.
  if (!found.empty()) std::cout << "Recover one with: tavik --recover ID\n";
  return 0;
}

int RecoverPainting(const std::string& id, const std::string& recordTo, MessageSink& messages) {
  const std::string sessions = SessionsFolder();
  const std::vector<SessionInfo> found = PaintedSessions(sessions);
  const SessionInfo* session = FindSession(found, id);
  // An id matching no listed session gives status 2, the same as a usage error.
  if (!session) {
    messages.Tell("There is no unsaved painting " + id + " (tavik --recover lists them).");
    return 2;
  }
  return RecoverPainting(*session, recordTo, messages);
}

int RecoverPainting(const SessionInfo& session, const std::string& recordTo,
                    MessageSink& messages) {
  const JournalRead read = ReadJournal(session.folder + "/" + kJournalFileName);
  // Nothing is made for a painting that cannot come back.
  if (const std::string why = WhyNothingReplays(read); !why.empty()) {
    messages.Tell(CannotRecover(session, why) +
                  "; Tavik offers to discard it when it starts with a screen.");
    // A journal that was refused gives 2; one that merely holds nothing to replay gives 1.
    return read.refused.empty() ? 1 : 2;
  }
  RecoveryTarget target;
  try {
    // A host that cannot be made is reported through EndRunWithError; if that returns, the target
    // stays empty.
    target = FileTargetFor(session, read, messages);
  } catch (const std::exception& error) {
    EndRunWithError(error, messages);
  }
  return RecoverPainting(session, read, std::move(target), recordTo, messages);
}

int RecoverPainting(const SessionInfo& session, const JournalRead& read, RecoveryTarget target,
                    const std::string& recordTo, MessageSink& messages) {
  SessionOptions options;
  // The host is moved out of target on the first call, and a later call would get null. target is
  // captured by reference; as a parameter it outlives replay, which is declared after it.
  options.givenHost = [&target] { return std::move(target.host); };
  options.messages = &messages;
  options.interactive = true;
  options.settingsFile = UserSettingsPath();
  // Giving the replay a sessions folder lets the recovered run keep a journal of its own.
  options.journalSessions = SessionsFolder();
  options.picture = target.picture;
  options.gimp = target.gimp;
  options.recordTo = recordTo;
  ScriptSession replay(std::cout, nullptr, nullptr, std::move(options));
  PenState livePen;  // the pen as this run's tablet has it, not the old run's
  const std::string stopped = ReplayLines(replay, read.lines, [&](const ScriptLine& line) {
    // The pen is captured right after each start line, before the journal's own pen changes
    // replay; restoring it afterwards undoes those changes.
    if (line.words[0] == "start") livePen = replay.CurrentRun().pen;
  });
  if (!replay.Started()) {
    // No start means nothing was made; the reason is where the replay stopped, or else the missing
    // start.
    messages.Tell(CannotRecover(session, stopped.empty() ? "its journal holds no start" : stopped));
    return 1;
  }
  replay.CurrentRun().pen = livePen;
  const bool selectionChanged = replay.Host()->HostsSelectionDiffers();
  replay.Host()->GiveHostsOwn();
  // One line, and in the host's own window: a box here would stand between
  // the painter and the recovered canvas.
  if (selectionChanged) {
    const std::string line = "The selection in " + replay.Host()->HostDisplayName() +
                             " changed since this painting was made; the recovered strokes keep "
                             "to the selection they were painted in.";
    messages.Note(line);
    replay.Host()->TellInHostsWindow("Tavik: " + line);
  }
  // Damage found while reading is reported first; only when there was none does the point where
  // the replay stopped count as damage.
  const std::string damage = !read.damage.empty() ? read.damage : stopped;
  std::string recovered =
      "recovered " + std::to_string(read.strokes) + " strokes of " + PictureOf(session);
  if (!damage.empty())
    recovered += "; its journal is damaged (" + damage + "), recovered up to there";
  messages.Note(recovered);
  // The old folder is removed only once the replay keeps a journal of its own; without one, the
  // old journal stays as the sole record.
  if (replay.Journal()) DiscardSession(session);
  const int status = QApplication::exec();
  return status != 0 ? status : replay.PaintingNotSent() ? 1 : 0;
}

std::optional<SessionInfo> OfferUnsavedPainting() {
  const std::string sessions = SessionsFolder();
  if (sessions.empty()) return std::nullopt;
  // Paintings made inside GIMP are skipped; only the first other session listed is offered, and
  // its answer ends the search even when it is declined.
  for (const SessionInfo& session : PaintedSessions(sessions))
    if (!session.gimp.InGimp()) return OfferUnsavedPainting(session);
  return std::nullopt;
}

namespace {

// A painting that cannot come back is offered to be discarded only.
void OfferToDiscard(const SessionInfo& session, const std::string& why) {
  QMessageBox box(QMessageBox::Warning, "Tavik",
                  QString::fromStdString(
                      "Tavik found a painting of " + PictureOf(session) + " from " + When(session) +
                      " that was not saved, but it cannot be recovered: " + why + "."));
  QPushButton* discard = box.addButton("Discard", QMessageBox::DestructiveRole);
  QPushButton* later = box.addButton("Later", QMessageBox::RejectRole);
  // Later is both default and escape, so Enter or Esc never discards; closing the box without a
  // button also leaves the session.
  box.setDefaultButton(later);
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == discard) DiscardSession(session);
}

}  // namespace

std::optional<SessionInfo> OfferUnsavedPainting(const SessionInfo& newest) {
  const JournalRead read = ReadJournal(newest.folder + "/" + kJournalFileName);
  if (const std::string why = WhyNothingReplays(read); !why.empty()) {
    // A journal that cannot replay gets the discard-only box and never yields a session.
    OfferToDiscard(newest, why);
    return std::nullopt;
  }
  QMessageBox box(QMessageBox::Question, "Tavik",
                  QString::fromStdString("Tavik found a painting of " + PictureOf(newest) +
                                         " from " + When(newest) + " that was not saved."));
  QPushButton* recover = box.addButton("Recover", QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton("Discard", QMessageBox::DestructiveRole);
  QPushButton* later = box.addButton("Later", QMessageBox::RejectRole);
  // Recover is the default for Enter, but Esc means Later.
  box.setDefaultButton(recover);
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == recover) return newest;
  if (box.clickedButton() == discard) DiscardSession(newest);
  return std::nullopt;
}

namespace {

// Waits while the windows stay alive.
void WaitShowing(int milliseconds, double speed) {
  // A speed of 0 or below skips waiting altogether.
  if (speed <= 0) return;
  QElapsedTimer timer;
  timer.start();
  // The wait shrinks with speed: 500 ms at speed 2 waits 250 ms. Meanwhile events are handled as
  // they come, up to the time left, so the windows keep painting.
  const qint64 total = qint64(milliseconds / speed);
  while (timer.elapsed() < total)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(total - timer.elapsed()));
}

}  // namespace

int ReplayJournal(const std::string& path, double speed, MessageSink& messages) {
  const JournalRead read = ReadJournal(JournalFileOf(path));
  if (const std::string why = WhyNothingReplays(read); !why.empty()) {
    // A refused journal's reason is told as it stands; any other reason is prefixed with the
    // journal's path.
    messages.Tell(read.refused.empty() ? "The journal " + path + " cannot be shown: " + why : why);
    return read.refused.empty() ? 1 : 2;
  }
  SessionOptions options;
  options.wait = [speed](int milliseconds) { WaitShowing(milliseconds, speed); };
  options.messages = &messages;
  ScriptSession replay(std::cout, nullptr, nullptr, std::move(options));
  const std::string stopped =
      ReplayLines(replay, read.lines, [](const ScriptLine&) { QCoreApplication::processEvents(); });
  const std::string damage = !read.damage.empty() ? read.damage : stopped;
  if (!damage.empty())
    messages.Tell("The journal is damaged (" + damage + "); it is shown up to there.");
  // Without a start there is no window to leave on the screen.
  if (!replay.Started()) return 1;
  return QApplication::exec() == 0 ? 0 : 1;
}

}  // namespace tavik
