#pragma once
// Reading a session journal back, damaged or not, and replaying it through
// a script session: for recovery, --replay and --timelapse.
#include <functional>
#include <string>
#include <vector>

#include "script/script_parser.h"
#include "script/script_session.h"

namespace tavik {

struct JournalRead {
  std::vector<ScriptLine> lines;  // what can be replayed
  std::string damage;             // why the rest cannot, or "" for a whole journal
  int strokes = 0;                // finished strokes among the lines
};

// The journal file that `path` names: the file itself, or the journal in a
// session's folder.
std::string JournalFileOf(const std::string& path);

// The lines of a journal's text up to its first damage: a line cut short at
// the end, or a line that cannot be understood. A stroke the journal does
// not finish is left out: the painting stands as its last finished stroke
// left it.
// A picture a journal names (`host picture`, `host paper`) by a relative
// name is the one of that name in `folder` when given; one named by a path
// that is gone (a moved folder) is the one of its name there too.
JournalRead ReadJournalText(const std::string& text, const std::string& folder = {});
// The same from a file; a file that cannot be read is all damage.
JournalRead ReadJournal(const std::string& path);

// The picture the journal's run started from (its first `host picture`),
// or "" when it names none.
std::string StartPictureOf(const JournalRead& read);

// Whether the line ends a stroke on the canvas (not a view drag).
bool EndsStroke(const ScriptLine& line, const ScriptLine* press);

// Runs the lines in order; `after` runs after each. A line that fails (a
// kept picture gone, a handler's error) stops the replay: the returned text
// says where and why, "" when every line ran.
std::string ReplayLines(ScriptSession& session, const std::vector<ScriptLine>& lines,
                        const std::function<void(const ScriptLine&)>& after = {});

struct TimelapseOptions {
  int every = 1;              // a frame per this many finished strokes
  int width = 0, height = 0;  // the frames' size; 0: the picture's own
};

// Writes DIR/frame-00001.png ... for the journal at `path`, the last frame
// being the painting at the journal's end. Returns the frames written, or
// 0 when a frame could not be written (only over a regular file or
// nothing); `report` takes what is said to the user.
int WriteTimelapse(const std::string& path, const std::string& dir, const TimelapseOptions& options,
                   std::string& report);

}  // namespace tavik
