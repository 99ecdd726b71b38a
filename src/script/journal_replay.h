#pragma once
// Reading a session journal back, damaged or not, and replaying it through
// a script session: for recovery, --replay and --timelapse.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "journal/session_folders.h"
#include "script/script_parser.h"
#include "script/script_session.h"

namespace tavik {

struct JournalRead {
  std::vector<ScriptLine> lines;  // what can be replayed
  std::string damage;             // why the rest cannot, or "" for a whole journal
  // A line a journal may not hold ("line N: why"): then no line is given.
  std::string refused;
  int strokes = 0;  // finished strokes among the lines
  // When the last of them ended, in milliseconds after the start; -1: none.
  int64_t lastStrokeMs = -1;
};

// The journal file that `path` names: the file itself, or the journal in a
// session's folder.
std::string JournalFileOf(const std::string& path);

// The lines of a journal's text up to its first damage: a line cut short at
// the end, or a line that cannot be understood. A stroke the journal does
// not finish is left out: the painting stands as its last finished stroke
// left it. A line a journal may not hold before the damage refuses the
// whole journal (see journal_rules.h).
// A picture a journal names (`host picture`, `host paper`) is the one of
// its file name in `folder` (the current folder when none is given).
JournalRead ReadJournalText(const std::string& text, const std::string& folder = {});
// The same from a file; a file that cannot be read is all damage.
JournalRead ReadJournal(const std::string& path);

// The picture the journal's run started from (its first `host picture`),
// or "" when it names none.
std::string StartPictureOf(const JournalRead& read);

// Whether the line presses a button on the canvas.
bool IsPress(const ScriptLine& line);

// Whether the line ends a stroke on the canvas (not a view drag).
bool EndsStroke(const ScriptLine& line, const ScriptLine* press);

// Runs the lines in order; `after` runs after each. A line that fails (a
// kept picture gone, a handler's error) stops the replay: the returned text
// says where and why, "" when every line ran.
std::string ReplayLines(ScriptSession& session, const std::vector<ScriptLine>& lines,
                        const std::function<void(const ScriptLine&)>& after = {});

// Why nothing of the journal can be replayed: a line it may not hold, no
// start, or a picture it starts from that cannot be read; "" when the
// replay can start.
std::string WhyNothingReplays(const JournalRead& read);

// The unfinished sessions in `sessions` that hold painting (a finished
// stroke, or a journal too damaged to tell), newest first, each with the
// time its last stroke ended. A session that ended before its first
// stroke holds nothing to recover: its folder is removed.
std::vector<SessionInfo> PaintedSessions(const std::string& sessions);

// Why the pictures the journal's run started from (its picture and paper,
// named before `start`) cannot be read, or "" when they can: nothing can
// be replayed without them.
std::string UnreadableStart(const JournalRead& read);

}  // namespace tavik
