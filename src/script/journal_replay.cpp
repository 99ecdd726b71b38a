/*
 * Turns a session journal into script lines and replays them. ReadJournalText keeps whole lines up
 * to the first cut-short or unparseable line. It refuses the whole journal for any line a journal
 * may not hold, maps the named pictures into the journal's folder, drops a stroke left pressed,
 * and counts the finished strokes along with the time the last one ended. WhyNothingReplays and
 * UnreadableStart check a read before ReplayLines runs it through a ScriptSession. PaintedSessions
 * uses the stroke counts to keep or discard unfinished sessions.
 */
#include "script/journal_replay.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <sstream>
#include <sys/stat.h>

#include "core/error_text.h"
#include "core/run_error.h"
#include "host/file/picture_file.h"
#include "host/image_planes.h"
#include "journal/session_journal.h"
#include "script/journal_rules.h"
#include "script/script_file.h"
#include "window/form1.h"

namespace tavik {

namespace {

// A journal of a long day is larger than a script needs to be.
// A journal is a file a run wrote: anything else in its place is refused
// at once, a FIFO never waited on.
constexpr ScriptFileLimits kJournalLimits{size_t(1) << 30, size_t(64) << 10, true};

// Drops a stroke that was pressed and never released.
void DropUnfinishedStroke(JournalRead& read) {
  // Keeps the index of the latest press not yet followed by "up" and cuts the lines there, so
  // everything after that press goes too. With a finished stroke at indices 5 to 7 and a press at
  // 9 followed by a move, nine lines remain.
  std::optional<size_t> pressed;
  for (size_t i = 0; i < read.lines.size(); ++i) {
    const ScriptLine& line = read.lines[i];
    if (IsPress(line)) pressed = i;
    else if (line.words[0] == "up") pressed.reset();
  }
  if (pressed) read.lines.resize(*pressed);
}

}  // namespace

bool IsPress(const ScriptLine& line) {
  // A "down" with no button word counts as a press, matching the button 1 that Pointer assumes; an
  // explicit button 0 is not a press.
  return line.words[0] == "down" && (line.words.size() < 4 || Number(line.words[3]) != 0);
}

std::string JournalFileOf(const std::string& path) {
  struct stat status {};
  // stat follows links. A path that cannot be stat'd is taken as the journal file itself.
  const bool folder = stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  return folder ? path + "/" + kJournalFileName : path;
}

std::string StartPictureOf(const JournalRead& read) {
  for (const ScriptLine& line : read.lines)
    if (line.words.size() == 3 && line.words[0] == "host" && line.words[1] == "picture")
      return line.words[2];
  return "";
}

bool EndsStroke(const ScriptLine& line, const ScriptLine* press) {
  if (line.words[0] != "up" || !press) return false;
  const std::vector<std::string>& w = press->words;
  // Word 4 of the press is its shift state, so a press with no shift word always ends a stroke
  // when it is released.
  return w.size() < 5 || Int(w[4]) != 3;  // Shift+Ctrl drags the view
}

namespace {

bool NamesPicture(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  return w.size() == 3 && w[0] == "host" &&
         (w[1] == "picture" || ((w[1] == "paper" || w[1] == "selection") && w[2] != "none"));
}

// A backdrop line's pictures, each in the journal's folder as a picture's.
void BackdropInFolder(ScriptLine& line, const std::string& folder, std::string& refused) {
  std::vector<std::string>& w = line.words;
  // Words 2 and 3 are the backdrop's pictures, and each may be "none". After the first refusal,
  // the other word is left as it was.
  if (w.size() != 6 || w[0] != "host" || w[1] != "backdrop") return;
  for (const size_t i : {size_t(2), size_t(3)})
    if (refused.empty() && w[i] != "none") w[i] = PictureInFolder(w[i], folder, refused);
}

// The finished strokes, and when the last one ended: the waits before it.
void CountStrokes(JournalRead& read) {
  const ScriptLine* press = nullptr;
  int64_t elapsed = 0;
  for (const ScriptLine& line : read.lines) {
    // Negative waits add nothing, so lastStrokeMs is the sum of the waits read before the stroke's
    // "up".
    if (line.words[0] == "wait") elapsed += std::max(0, Int(line.words[1]));
    if (IsPress(line)) press = &line;
    if (!EndsStroke(line, press)) continue;
    ++read.strokes;
    read.lastStrokeMs = elapsed;
  }
}

}  // namespace

JournalRead ReadJournalText(const std::string& text, const std::string& folder) {
  JournalRead read;
  std::string whole = text;
  // The last line is whole only when its end was written.
  const size_t end = whole.rfind('\n');
  const std::string cut = end == std::string::npos ? whole : whole.substr(end + 1);
  if (cut.find_first_not_of(" \t\r") != std::string::npos) {
    read.damage = "its last line is cut short";
    whole.resize(end == std::string::npos ? 0 : end + 1);
  }
  bool started = false;
  for (ScriptLine& line : SplitScript(whole)) {
    // started tells the checker whether "start" has been passed. The first bad line stops reading,
    // and the lines before it are kept.
    const std::string problem = CheckLine(line, started);
    if (!problem.empty()) {
      read.damage = "line " + std::to_string(line.number) + ": " + problem;
      break;
    }
    std::string refused = RefusedInJournal(line);
    if (refused.empty() && NamesPicture(line))
      line.words[2] = PictureInFolder(line.words[2], folder, refused);
    if (refused.empty()) BackdropInFolder(line, folder, refused);
    // A refusal discards everything read so far: the result holds only refused, with no lines, no
    // strokes and lastStrokeMs at -1.
    if (!refused.empty()) {
      JournalRead none;  // nothing of it runs
      none.refused = "line " + std::to_string(line.number) + ": " + refused;
      return none;
    }
    started = started || line.words[0] == "start";
    read.lines.push_back(std::move(line));
  }
  // Dropping the unfinished stroke first means only strokes that will replay are counted.
  DropUnfinishedStroke(read);
  CountStrokes(read);
  return read;
}

JournalRead ReadJournal(const std::string& path) {
  std::string text;
  const std::string refused = ReadScriptFile(path, text, kJournalLimits);
  if (!refused.empty()) {
    JournalRead read;
    read.damage = refused;
    return read;
  }
  // "a/b/journal" gives "a/b", "/journal" gives "/", and a bare name gives the current folder.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  return ReadJournalText(text, folder);
}

// A ScriptStop's message already names its line and is returned unchanged; any other error gets
// "line N: " here. after does not run for the line that failed.
std::string ReplayLines(ScriptSession& session, const std::vector<ScriptLine>& lines,
                        const std::function<void(const ScriptLine&)>& after) {
  for (const ScriptLine& line : lines) {
    try {
      session.Execute(line);
    } catch (const ScriptStop& stop) {
      return stop.message;
    } catch (const std::exception& error) {
      return "line " + std::to_string(line.number) + ": " + ErrorReportLine(error);
    }
    if (after) after(line);
  }
  return "";
}

std::string UnreadableStart(const JournalRead& read) {
  for (const ScriptLine& line : read.lines) {
    if (line.words[0] == "start") break;
    if (!NamesPicture(line)) continue;
    try {
      // The picture is read only to prove that it can be read.
      ReadPicture(line.words[2]);
    } catch (const std::exception& error) {
      return AsRunError(error).Text();
    }
  }
  return "";
}

std::string WhyNothingReplays(const JournalRead& read) {
  // The checks run in this order: a refusal, then a journal with no "start" line (naming the
  // damage when that is the cause), then the starting pictures.
  if (!read.refused.empty()) return read.refused;
  const bool starts = std::any_of(read.lines.begin(), read.lines.end(),
                                  [](const ScriptLine& line) { return line.words[0] == "start"; });
  if (!starts)
    return read.damage.empty() ? "the journal holds no start"
                               : "the journal is damaged before its start (" + read.damage + ")";
  return UnreadableStart(read);
}

namespace {

// The ISO 8601 time `milliseconds` after `time`; "" when `time` is not one.
std::string LaterBy(const std::string& time, int64_t milliseconds) {
  const QDateTime start = QDateTime::fromString(QString::fromStdString(time), Qt::ISODate);
  // Example: 90000 milliseconds after a valid ISO time gives the time a minute and a half later.
  return start.isValid() ? start.addMSecs(milliseconds).toString(Qt::ISODate).toStdString() : "";
}

}  // namespace

std::vector<SessionInfo> PaintedSessions(const std::string& sessions) {
  std::vector<SessionInfo> painted;
  for (SessionInfo& session : UnfinishedSessions(sessions)) {
    const JournalRead read = ReadJournal(session.folder + "/" + kJournalFileName);
    // A journal with no finished stroke is discarded only when it is also whole and not refused; a
    // damaged one is kept. lastStroke is left as it was when no stroke ended.
    if (read.strokes == 0 && read.damage.empty() && read.refused.empty()) {
      DiscardSession(session);
      continue;
    }
    if (read.lastStrokeMs >= 0) session.lastStroke = LaterBy(session.started, read.lastStrokeMs);
    painted.push_back(std::move(session));
  }
  return painted;
}

}  // namespace tavik
