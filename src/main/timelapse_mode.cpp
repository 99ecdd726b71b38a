/*
 * Turns a session journal into a time-lapse: either a film encoded by an ffmpeg process, or, with
 * the frames option, still frames written by WriteTimelapse. The journal is read and checked
 * first. For a film, ffmpeg must be found and able to write the chosen format before any output is
 * opened. MakeTimelapse then replays the journal into FfmpegFilm while a ProgressLine redraws its
 * estimate on standard error, and the summary is printed once the film is finished.
 */
#include "main/timelapse_mode.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "core/run_error.h"
#include "script/ffmpeg_film.h"
#include "script/timelapse.h"

namespace tavik {

namespace {

// The progress on one line of a terminal, drawn over itself; nothing when
// standard error is not a terminal. The one line not said through the
// message sink: it is no message, and it goes when the work is done.
class ProgressLine {
 public:
  // isatty returns 1 only for a terminal, so a piped or redirected standard error stays silent.
  ProgressLine() : shown_(isatty(STDERR_FILENO) == 1) { timer_.start(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() {
    // Blanks whatever the last Show drew and returns to the line's start, so later output begins
    // on a clean line.
    if (width_ > 0) std::cerr << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  }

  void Show(const TimelapseProgress& progress) {
    // done is the finished fraction; at zero the estimate below would divide by zero. With 30 s
    // elapsed and done 0.25, 30 × 0.75 / 0.25 gives 90 s left.
    if (!shown_ || progress.done <= 0) return;
    const double seconds = double(timer_.elapsed()) / 1000;
    const long left = std::lround(seconds * (1 - progress.done) / progress.done);
    std::string text = "Tavik: time-lapse frame " + std::to_string(progress.frames) + " of " +
                       std::to_string(progress.plannedFrames) + ", " + std::to_string(left) +
                       " s left";
    const size_t width = text.size();
    // Padding to the previous width covers a longer earlier line: "100 s left" followed by "9 s
    // left" leaves no stray character behind.
    text.resize(std::max(width, width_), ' ');
    width_ = width;
    std::cerr << '\r' << text << std::flush;
  }

 private:
  bool shown_;
  QElapsedTimer timer_;
  size_t width_ = 0;
};

std::string Lower(std::string text) {
  // Each char goes through unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// The format asked for, else the one OUT's suffix names, else MP4.
FilmFormat FormatOf(const CommandLine& line) {
  std::string format = line.format;
  if (format.empty()) {
    const std::string name = Lower(line.timelapseOut);
    const size_t dot = name.rfind('.');
    // A dot counts only when no slash follows it, so "out.d/film" has no suffix; any suffix other
    // than webm or gif, or none at all, gives MP4.
    if (dot != std::string::npos && name.find('/', dot) == std::string::npos)
      format = name.substr(dot + 1);
  }
  if (format == "webm") return FilmFormat::Webm;
  if (format == "gif") return FilmFormat::Gif;
  return FilmFormat::Mp4;
}

// OUT itself, or timelapse.SUFFIX in it when it is a folder.
std::string FilmPath(const std::string& out, FilmFormat format) {
  std::error_code error;
  // is_directory with an error code reports false for a missing path, so a new file name is used
  // as given.
  if (!std::filesystem::is_directory(out, error)) return out;
  // A trailing slash is not doubled: "out/" with WebM gives "out/timelapse." plus the WebM suffix.
  return out + (out.back() == '/' ? "" : "/") + "timelapse." + FilmSuffix(format);
}

TimelapseOptions OptionsOf(const CommandLine& line) {
  TimelapseOptions options;
  options.boxWidth = line.frameWidth;
  options.boxHeight = line.frameHeight;
  options.holdSeconds = line.hold;
  options.withUndone = line.withUndone;
  options.every = line.every;
  return options;
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

int MakeFilm(const JournalRead& read, const CommandLine& line, MessageSink& messages) {
  const std::string ffmpeg = FindFfmpeg();
  if (ffmpeg.empty()) {
    messages.Tell(kNoFfmpeg);
    return 1;
  }
  const FilmFormat format = FormatOf(line);
  if (const std::string why = WhyFfmpegCannot(ffmpeg, format); !why.empty()) {
    messages.Tell("No time-lapse of " + line.timelapse + ": " + why + ".");
    return 1;
  }
  // A video player that goes away mid-stream ends the write, not the run.
  std::signal(SIGPIPE, SIG_IGN);
  const TimelapseOptions options = OptionsOf(line);
  const std::string path = FilmPath(line.timelapseOut, format);
  TimelapseResult result;
  try {
    FfmpegFilm film(ffmpeg, format, path, options.framesPerSecond, HoldFrames(options) - 1);
    ProgressLine progress;
    std::function<void(const FrameBytes&)> palette;
    // Only a GIF gets a palette callback; the other formats leave it empty.
    if (format == FilmFormat::Gif) palette = [&film](const FrameBytes& f) { film.Palette(f); };
    result = MakeTimelapse(
        read, options, film, [&progress](const TimelapseProgress& p) { progress.Show(p); },
        palette);
    film.Finish();
  } catch (const RunError& error) {
    messages.Tell("No time-lapse of " + line.timelapse + ": " + error.Text());
    return 1;
  }
  // The film repeats the last frame HoldFrames - 1 more times: 120 frames with a hold of 48 at 24
  // frames per second shows 167 frames, "7.0 s".
  const int shown = result.frames + HoldFrames(options) - 1;
  std::cout << "Tavik: the time-lapse is " << path << ": " << result.size.width << " x "
            << result.size.height << ", " << Seconds(double(shown) / options.framesPerSecond)
            << ", " << result.frames << " frames of " << result.strokes << " strokes"
            << (result.every > 1 ? " (a frame per " + std::to_string(result.every) + ")" : "")
            << "\n";
  if (!result.stopped.empty())
    messages.Tell("The journal is damaged (" + result.stopped + "); it is filmed up to there.");
  return 0;
}

}  // namespace

int MakeTimelapseFromCommandLine(const CommandLine& line, MessageSink& messages) {
  const JournalRead read = ReadJournal(JournalFileOf(line.timelapse));
  // Nothing is written for a journal that cannot be replayed.
  if (const std::string why = WhyNothingReplays(read); !why.empty()) {
    messages.Tell(read.refused.empty() ? "No time-lapse of " + line.timelapse + ": " + why : why);
    return read.refused.empty() ? 1 : 2;
  }
  // Without the frames option a film is made; with it, still frames are written instead.
  if (!line.frames) return MakeFilm(read, line, messages);
  std::string report;
  const int frames = WriteTimelapse(read, line.timelapseOut, OptionsOf(line), report);
  std::cout << "Tavik: " << report << "\n";
  // A run that wrote no frame counts as failed.
  return frames == 0 ? 1 : 0;
}

}  // namespace tavik
