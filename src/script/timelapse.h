#pragma once
// A journal made a time-lapse: the painting filmed stroke by stroke at a
// frame size of its own. Each frame is the last one remade only where the
// picture changed since, so a frame costs what its strokes touched.
#include <functional>
#include <string>

#include "gfx/area_scale.h"
#include "script/journal_replay.h"

namespace tavik {

struct TimelapseOptions {
  int32_t boxWidth = 1920, boxHeight = 1080;  // frames fitted into this box, never enlarged
  bool evenSize = true;                       // a video's frames have even sides
  bool keepAlpha = false;  // frames keep the picture's alpha; else laid over white
  int framesPerSecond = 30;
  double holdSeconds = 3;      // the finished painting stays this long at the end
  double longestSeconds = 60;  // beyond this, a frame takes several strokes
  bool withUndone = false;     // strokes later undone are filmed too
  int every = 0;               // strokes per frame; 0: as the longest time allows
};

// Where the frames go. Raises a RunError when one cannot go.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // The next frame, different from the last.
  virtual void Put(const FrameBytes& frame) = 0;
  // The last frame again, `times` times more.
  virtual void Hold(const FrameBytes& frame, int times) = 0;
  // Forgets every frame put: the film starts again.
  virtual void Restart() = 0;
};

// The strokes a frame takes: 1, or the fewest that keep the film of
// `strokes` strokes, with its hold, within the longest time.
int StrokesPerFrame(int strokes, const TimelapseOptions& options);
// The frames the finished painting is shown (at least 1).
int HoldFrames(const TimelapseOptions& options);

struct TimelapseProgress {
  int frames = 0;         // made so far
  int plannedFrames = 0;  // at most
  double done = 0;        // the part of the work done, 0 to 1
};

struct TimelapseResult {
  int frames = 0;       // different frames made, the held ones not counted
  int strokes = 0;      // finished strokes filmed
  int replayed = 0;     // finished strokes replayed, undone ones too
  int every = 1;        // strokes per frame
  FrameSize size;       // of the frames
  std::string stopped;  // where and why the replay stopped early, "" when it did not
};

// The frames of the journal `read` (which WhyNothingReplays passes) into
// `sink`: one after each `every` finished strokes where the frame shows a
// change, the finished painting last, held. `palette`, when given, is
// handed the finished painting at the frame size before the first frame.
TimelapseResult MakeTimelapse(const JournalRead& read, const TimelapseOptions& options,
                              FrameSink& sink,
                              const std::function<void(const TimelapseProgress&)>& progress = {},
                              const std::function<void(const FrameBytes&)>& palette = {});

// Writes DIR/frame-00001.png ... (the frames of MakeTimelapse, each once,
// keeping the picture's alpha) for the journal `read`. Returns the frames
// written, or 0 when a frame could not be written (only over a regular
// file or nothing); `report` takes what is said to the user.
int WriteTimelapse(const JournalRead& read, const std::string& dir, TimelapseOptions options,
                   std::string& report);

}  // namespace tavik
