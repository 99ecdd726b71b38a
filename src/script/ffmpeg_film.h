#pragma once
// A film made by ffmpeg from frames streamed to its standard input as raw
// video: an MP4 (H.264) a painter can post, a WebM (VP9) or a GIF. ffmpeg
// runs as a program with its arguments, never through a shell, and writes
// into a private temporary folder; the finished film is then written to
// its target as every file here is: only over a regular file or nothing,
// whole or not at all.
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "host/file/atomic_file.h"
#include "script/timelapse.h"

namespace tavik {

enum class FilmFormat { Mp4, Webm, Gif };

// "mp4", "webm", "gif".
const char* FilmSuffix(FilmFormat format);

// The ffmpeg program on the PATH, or "" when there is none.
std::string FindFfmpeg();

// What to do without ffmpeg.
extern const char* const kNoFfmpeg;

// "" when `ffmpeg` has the encoder the format needs, else why not.
std::string WhyFfmpegCannot(const std::string& ffmpeg, FilmFormat format);

class FfmpegFilm : public FrameSink {
 public:
  // Refuses a target that is not a regular file or nothing (a RunError)
  // before any frame is made. ffmpeg itself shows the last frame
  // `heldFrames` times more: the hold is not sent.
  FfmpegFilm(std::string ffmpeg, FilmFormat format, const std::string& target, int framesPerSecond,
             int heldFrames);
  ~FfmpegFilm() override;
  FfmpegFilm(const FfmpegFilm&) = delete;
  FfmpegFilm& operator=(const FfmpegFilm&) = delete;

  // A GIF's colours: those of the finished painting.
  void Palette(const FrameBytes& finished);
  void Put(const FrameBytes& frame) override;
  void Hold(const FrameBytes& frame, int times) override;
  void Restart() override;
  // Ends the stream, waits for ffmpeg and writes the film to its target.
  void Finish();

 private:
  void Start(const FrameBytes& first);
  void Send(const FrameBytes& frame);
  [[noreturn]] void Failed(const std::string& what);

  std::string ffmpeg_;
  FilmFormat format_;
  int framesPerSecond_;
  int heldFrames_;
  AtomicFileWriter writer_;
  QTemporaryDir work_;
  QProcess process_;
  bool started_ = false;
};

}  // namespace tavik
