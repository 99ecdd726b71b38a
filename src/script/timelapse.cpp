#include "script/timelapse.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>

#include "core/run_error.h"
#include "host/file/picture_file.h"
#include "script/replay_changes.h"

namespace tavik {

int HoldFrames(const TimelapseOptions& options) {
  return std::max(1, int(std::lround(options.holdSeconds * options.framesPerSecond)));
}

int StrokesPerFrame(int strokes, const TimelapseOptions& options) {
  if (options.every > 0) return options.every;
  const double painting = (options.longestSeconds - options.holdSeconds) * options.framesPerSecond;
  const int room = std::max(1, int(std::floor(painting)));
  return std::max(1, (strokes + room - 1) / room);
}

namespace {

FramePlanes PlanesOf(const CanvasPlanes& p) {
  return {&p.RPlane, &p.GPlane, &p.BPlane, p.WorkingAlpha()};
}

// The frame as the film has it, remade where the picture changed.
class FilmFrame {
 public:
  explicit FilmFrame(const TimelapseOptions& options) : options_(options) {}

  // Brings the frame up to the picture; true when it shows a change (a
  // first frame always does).
  bool Refresh(const CanvasPlanes& p, const std::vector<PixelRect>& changed) {
    if (!scale_) return Begin(p);
    if (p.ImageWidth != pictureWidth_ || p.ImageHeight != pictureHeight_)
      throw RunError(errors::BadFile, "The picture changed size during the journal");
    bool shows = false;
    for (const PixelRect& rect : changed)
      shows = scale_->Remake(PlanesOf(p), scale_->FrameRectOf(rect), frame_) || shows;
    return shows;
  }
  const FrameBytes& Bytes() const { return frame_; }
  bool Begun() const { return bool(scale_); }

 private:
  bool Begin(const CanvasPlanes& p) {
    pictureWidth_ = p.ImageWidth;
    pictureHeight_ = p.ImageHeight;
    const FrameSize size = FitFrame(p.ImageWidth, p.ImageHeight, options_.boxWidth,
                                    options_.boxHeight, options_.evenSize);
    scale_.emplace(p.ImageWidth, p.ImageHeight, size.width, size.height);
    frame_ = FrameBytes(size.width, size.height, options_.keepAlpha && p.HasAlpha() ? 4 : 3);
    scale_->Remake(PlanesOf(p), {0, 0, size.width - 1, size.height - 1}, frame_);
    return true;
  }

  const TimelapseOptions& options_;
  std::optional<AreaScale> scale_;
  FrameBytes frame_;
  int32_t pictureWidth_ = 0, pictureHeight_ = 0;
};

// Counts the lines of the replays, telling the progress after each.
struct ProgressCount {
  const std::function<void(const TimelapseProgress&)>& tell;
  size_t lines = 0, done = 0;
  int plannedFrames = 0;

  void Line(int frames) {
    ++done;
    // Every few hundred lines: a stroke is many.
    if (tell && (done % 256 == 0 || done == lines))
      tell({frames, plannedFrames, lines ? double(done) / double(lines) : 1.0});
  }
};

// A replay that tells which strokes the painting keeps at its end, and
// hands its finished painting at the frame size to `palette`.
std::vector<bool> KeptStrokes(const JournalRead& read, const TimelapseOptions& options,
                              ProgressCount& count,
                              const std::function<void(const FrameBytes&)>& palette) {
  std::ostringstream printed;
  ScriptSession session(printed, nullptr, nullptr);
  ReplayChanges changes;
  ReplayLines(session, read.lines, [&](const ScriptLine& line) {
    changes.After(line, session.CurrentRun());
    count.Line(0);
  });
  if (palette && session.Started()) {
    FilmFrame finished(options);
    finished.Refresh(session.CurrentRun().planes, {});
    palette(finished.Bytes());
  }
  return changes.KeptStrokes();
}

}  // namespace

namespace {

struct FilmPass {
  TimelapseResult result;
  std::vector<bool> kept;  // per stroke, whether the painting keeps it
  bool givenUp = false;    // a stroke was undone while the film hoped for none
};

// One replay filming each `every` strokes of those `kept` allows: all of
// them when it is null. Hoping that no stroke is undone (as most sessions
// do), the film is given up at the first undo; the replay then goes on
// only to learn which strokes the painting keeps.
FilmPass Film(const JournalRead& read, const TimelapseOptions& options, FrameSink& sink,
              ProgressCount& count, const std::vector<bool>* kept, bool hoping) {
  FilmPass pass;
  TimelapseResult& result = pass.result;
  result.strokes = kept ? int(std::count(kept->begin(), kept->end(), true)) : read.strokes;
  result.every = StrokesPerFrame(result.strokes, options);
  const int holdFrames = HoldFrames(options);
  count.plannedFrames = (result.strokes + result.every - 1) / result.every + holdFrames;

  std::ostringstream printed;
  ScriptSession session(printed, nullptr, nullptr);
  ReplayChanges changes;
  FilmFrame film(options);
  int filmed = 0;  // strokes counted towards frames
  auto filmIfChanged = [&] {
    const CanvasPlanes& p = session.CurrentRun().planes;
    if (!film.Refresh(p, changes.TakeChanged())) return false;
    sink.Put(film.Bytes());
    ++result.frames;
    return true;
  };
  const std::string stopped = ReplayLines(session, read.lines, [&](const ScriptLine& line) {
    changes.After(line, session.CurrentRun());
    count.Line(result.frames);
    if (pass.givenUp) return;
    if (hoping && changes.AnyUndone()) {
      pass.givenUp = true;
      sink.Restart();
      return;
    }
    // The film starts from the picture as the run took it.
    if (!film.Begun() && session.Started()) {
      film.Refresh(session.CurrentRun().planes, {});
      changes.TakeChanged();
    }
    if (!changes.StrokeEnded()) return;
    const size_t stroke = size_t(changes.Strokes() - 1);
    if (kept && stroke < kept->size() && !(*kept)[stroke]) return;
    if (++filmed % result.every == 0) filmIfChanged();
  });
  pass.kept = changes.KeptStrokes();
  if (pass.givenUp) return pass;
  if (session.Started()) {
    // The finished painting, even when no stroke showed.
    if (!filmIfChanged() && result.frames == 0) {
      sink.Put(film.Bytes());
      ++result.frames;
    }
    if (holdFrames > 1) sink.Hold(film.Bytes(), holdFrames - 1);
    result.size = {film.Bytes().width, film.Bytes().height};
  }
  result.replayed = changes.Strokes();
  result.stopped = !read.damage.empty() ? read.damage : stopped;
  return pass;
}

}  // namespace

TimelapseResult MakeTimelapse(const JournalRead& read, const TimelapseOptions& options,
                              FrameSink& sink,
                              const std::function<void(const TimelapseProgress&)>& progress,
                              const std::function<void(const FrameBytes&)>& palette) {
  const size_t lines = read.lines.size();
  ProgressCount count{progress, palette ? 2 * lines : lines};
  if (palette) {
    // The colours come from the finished painting, before the first frame.
    const std::vector<bool> kept = KeptStrokes(read, options, count, palette);
    return Film(read, options, sink, count, options.withUndone ? nullptr : &kept, false).result;
  }
  if (options.withUndone) return Film(read, options, sink, count, nullptr, false).result;
  const FilmPass hoped = Film(read, options, sink, count, nullptr, true);
  if (!hoped.givenUp) return hoped.result;
  count.lines += lines;
  return Film(read, options, sink, count, &hoped.kept, false).result;
}

namespace {

// In the formats the painting's own pictures have, so that a frame of the
// picture's size is written byte for byte as the picture would be.
QImage ImageOf(const FrameBytes& frame) {
  const bool alpha = frame.channels == 4;
  return QImage(frame.bytes.data(), frame.width, frame.height,
                qsizetype(frame.width) * frame.channels,
                alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888)
      .convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// DIR/frame-00001.png ..., each frame once.
class PngFrames : public FrameSink {
 public:
  explicit PngFrames(std::string dir) : dir_(std::move(dir)) {}
  void Put(const FrameBytes& frame) override {
    SavePictureAtomically(ImageOf(frame), dir_ + Name(written_ + 1), "png");
    ++written_;
  }
  void Hold(const FrameBytes&, int) override {}
  void Restart() override {
    for (int i = 1; i <= written_; ++i) QFile::remove(QString::fromStdString(dir_ + Name(i)));
    written_ = 0;
  }

 private:
  static std::string Name(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05d.png", frame);
    return name;
  }

  std::string dir_;
  int written_ = 0;
};

}  // namespace

int WriteTimelapse(const JournalRead& read, const std::string& dir, TimelapseOptions options,
                   std::string& report) {
  if (!QDir().mkpath(QString::fromStdString(dir))) {
    report = "cannot make the folder " + dir;
    return 0;
  }
  options.evenSize = false;
  options.keepAlpha = true;
  PngFrames sink(dir);
  TimelapseResult result;
  std::string unwritten;
  try {
    result = MakeTimelapse(read, options, sink);
  } catch (const RunError& error) {
    unwritten = error.Text();
  }
  report = std::to_string(result.frames) + " frames of " + std::to_string(result.replayed) +
           " strokes in " + dir;
  if (!result.stopped.empty())
    report += "; the journal is damaged (" + result.stopped + "), replayed up to there";
  if (unwritten.empty()) return result.frames;
  report += "; the frames stop there (" + unwritten + ")";
  return 0;
}

}  // namespace tavik
