/*
 * Tests MakeTimelapse, which replays a journal and hands frames to a FrameSink. The sink gets Put
 * for each new frame, Hold to repeat the last one, and Restart to drop the frames so far. Filmed
 * records these calls and checks that consecutive Put frames always differ and that Hold repeats
 * the last put frame. Journal builds a picture with a size 8 black pen, and Stroke adds horizontal
 * strokes. The cases cover frames per stroke, the length of the hold, fitting frames to a box,
 * undo and redo, and sharing frames in long sessions.
 */
#include "script/timelapse.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// Keeps what the time-lapse gives it.
struct Filmed : FrameSink {
  std::vector<FrameBytes> frames;
  int held = 0;
  void Put(const FrameBytes& frame) override {
    if (!frames.empty()) {
      EXPECT_NE(frame.bytes, frames.back().bytes) << "a frame shows no change";
    }
    frames.push_back(frame);
  }
  void Hold(const FrameBytes& frame, int times) override {
    EXPECT_EQ(frame.bytes, frames.back().bytes);
    held += times;
  }
  void Restart() override {
    frames.clear();
    ++restarts;
  }
  int restarts = 0;
};

// A black stroke across the picture at row y (of the canvas window).
std::string Stroke(int y) {
  // Runs from x 10 to 110 in steps of 10 on row y, a stroke 100 pixels long.
  const std::string row = " " + std::to_string(y) + "\n";
  std::string stroke = "down 10" + row;
  for (int x = 20; x < 110; x += 10) stroke += "move " + std::to_string(x) + row;
  return stroke + "up 110" + row;
}

// HProp2 to HProp4 are the colour sliders used for red, green and blue here.
const char* const kWhite = "slider HProp2 255\nslider HProp3 255\nslider HProp4 255\n";
const char* const kBlack = "slider HProp2 0\nslider HProp3 0\nslider HProp4 0\n";

JournalRead Journal(const std::string& strokes, int width = 200, int height = 150) {
  JournalRead read =
      ReadJournalText("host new " + std::to_string(width) + " " + std::to_string(height) +
                      "\nstart\nslider HProp1 8\n" + kBlack + strokes);
  // An empty reason means the journal can be replayed.
  EXPECT_EQ(WhyNothingReplays(read), "");
  return read;
}

Filmed Film(const JournalRead& read, const TimelapseOptions& options = {}) {
  Filmed filmed;
  const TimelapseResult result = MakeTimelapse(read, options, filmed);
  EXPECT_EQ(result.frames, int(filmed.frames.size()));
  EXPECT_EQ(result.stopped, "");
  return filmed;
}

TEST(TimelapseTest, AFramePerStrokeAndTheEndHeld) {
  const Filmed filmed = Film(Journal(Stroke(20) + Stroke(60) + Stroke(100)));
  EXPECT_EQ(filmed.frames.size(), 3u);
  // At the default 30 frames a second and a 3 s hold, the last frame is put once and held 89 more
  // times, 90 frames in all.
  EXPECT_EQ(filmed.held, 3 * 30 - 1);  // the last frame shows for 3 s in all
  EXPECT_EQ(filmed.restarts, 0);
}

TEST(TimelapseTest, TheHoldIsAsLongAsAsked) {
  const JournalRead read = Journal(Stroke(20));
  // Held counts are hold seconds times 30, less the frame already put: 1 s gives 29, 0.5 s gives
  // 14, and 0 s gives none.
  for (const auto& [seconds, held] : {std::pair{1.0, 29}, {0.5, 14}, {0.0, 0}}) {
    TimelapseOptions options;
    options.holdSeconds = seconds;
    EXPECT_EQ(Film(read, options).held, held) << seconds;
  }
}

// A picture with no stroke is one frame, held.
TEST(TimelapseTest, NoStrokeFilmsThePicture) {
  const Filmed filmed = Film(Journal(""));
  EXPECT_EQ(filmed.frames.size(), 1u);
  // The bare picture is the only frame, and it is held the full 3 s.
  EXPECT_EQ(filmed.held, 89);
}

TEST(TimelapseTest, StrokesThatShowNothingMakeNoFrame) {
  struct Case {
    const char* name;
    std::string strokes;
    int32_t box;
    size_t frames;
  };
  // A light grey line of a few pixels.
  const std::string tiny =
      "slider HProp1 1\nslider HProp2 200\nslider HProp3 200\nslider HProp4 200\n"
      "down 150 100\nmove 152 100\nmove 154 100\nup 156 100\n";
  // A white stroke on white changes nothing, so only the black stroke gives a frame. In a 4-pixel
  // box the tiny grey line vanishes, while at 1920 it adds a second frame.
  const Case cases[] = {
      {"white on white", std::string(kWhite) + Stroke(20) + kBlack + Stroke(60), 1920, 1},
      {"a dot in a frame fifty times smaller", Stroke(20) + tiny, 4, 1},
      {"the same dot at full size", Stroke(20) + tiny, 1920, 2},
  };
  for (const Case& c : cases) {
    TimelapseOptions options;
    options.boxWidth = options.boxHeight = c.box;
    EXPECT_EQ(Film(Journal(c.strokes), options).frames.size(), c.frames) << c.name;
  }
}

TEST(TimelapseTest, FramesFitTheBox) {
  struct Case {
    int32_t width, height, boxWidth, boxHeight;
    bool even;
    int32_t frameWidth, frameHeight;
  };
  // 200x150 in a 64 box scales to 64x48. 201x151 is never enlarged, and evenSize rounds it down to
  // 200x150. 150x200 in a 100 box gives 75x100, rounded to 74.
  const Case cases[] = {{200, 150, 64, 64, true, 64, 48},
                        {201, 151, 1920, 1080, true, 200, 150},
                        {201, 151, 1920, 1080, false, 201, 151},
                        {150, 200, 100, 100, true, 74, 100}};
  for (const Case& c : cases) {
    TimelapseOptions options;
    options.boxWidth = c.boxWidth;
    options.boxHeight = c.boxHeight;
    options.evenSize = c.even;
    for (const FrameBytes& frame : Film(Journal(Stroke(20), c.width, c.height), options).frames) {
      EXPECT_EQ(frame.width, c.frameWidth) << c.width << "x" << c.height;
      EXPECT_EQ(frame.height, c.frameHeight) << c.width << "x" << c.height;
    }
  }
}

// What the picture became: a stroke undone never shows, unless asked for.
TEST(TimelapseTest, UndoneStrokesAreLeftOut) {
  // The keypress u undoes Stroke(60), so the film without undone strokes shows two frames.
  const JournalRead read = Journal(Stroke(20) + Stroke(60) + "keypress u\n" + Stroke(100));
  const Filmed kept = Film(read);
  TimelapseOptions options;
  options.withUndone = true;
  const Filmed all = Film(read, options);
  EXPECT_EQ(kept.frames.size(), 2u);
  // The undo is met only after frames were put, so the film is restarted once.
  EXPECT_EQ(kept.restarts, 1);  // the film hoped for no undo, then learnt
  EXPECT_EQ(all.frames.size(), 3u);
  EXPECT_EQ(all.restarts, 0);
  EXPECT_EQ(kept.frames.back().bytes, all.frames.back().bytes);
}

TEST(TimelapseTest, RedoneStrokesAreKept) {
  const Filmed filmed =
      Film(Journal(Stroke(20) + Stroke(60) + "keypress u\nkeydown 89 2\nkeyup 89 2\n"));
  EXPECT_EQ(filmed.frames.size(), 2u);
}

TEST(TimelapseTest, LongSessionsShareFrames) {
  TimelapseOptions options;  // 30 frames a second, 3 s held, 60 s at most
  // Room is (60 - 3) s at 30 frames a second, 1710 frames. Up to 1710 strokes take one frame each,
  // up to 3420 take two, and 3421 take three.
  const int room = 57 * 30;
  for (const auto& [strokes, every] :
       {std::pair{0, 1}, {1, 1}, {room, 1}, {room + 1, 2}, {2 * room, 2}, {2 * room + 1, 3}})
    EXPECT_EQ(StrokesPerFrame(strokes, options), every) << strokes;
  // Setting every forces that many strokes per frame, even for a single stroke.
  options.every = 5;
  EXPECT_EQ(StrokesPerFrame(1, options), 5);
}

TEST(TimelapseTest, AFramePerNStrokesWhenTheFilmWouldBeTooLong) {
  TimelapseOptions options;
  options.framesPerSecond = 2;
  options.holdSeconds = 1;
  // 4 s at 2 frames a second is 8 frames, less 2 for the hold, leaving 6. 13 strokes over 6 frames
  // rounds up to 3 strokes a frame.
  options.longestSeconds = 4;  // room for 6 frames of strokes: 13 strokes take 3 each
  std::string strokes;
  for (int i = 0; i < 13; ++i) strokes += Stroke(5 + 10 * i);
  Filmed filmed;
  const TimelapseResult result = MakeTimelapse(Journal(strokes, 200, 200), options, filmed);
  EXPECT_EQ(result.every, 3);
  EXPECT_EQ(result.strokes, 13);
  EXPECT_EQ(filmed.frames.size(), 5u);  // strokes 3, 6, 9 and 12, and the finished painting
  // One second at 2 frames a second, less the frame put, leaves one hold.
  EXPECT_EQ(filmed.held, 1);
}

}  // namespace
}  // namespace tavik
