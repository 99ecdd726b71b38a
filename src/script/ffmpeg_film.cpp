/*
 * Streams raw RGB frames into an ffmpeg child process and turns what it writes into the target
 * file. The first Put starts ffmpeg, taking the film's size from that frame, and each frame after
 * it is written to ffmpeg's standard input with at most two frames waiting. Hold sends only the
 * repeats beyond those the tpad filter adds, and Restart kills the process so that the next Put
 * starts a new one. Finish closes the input, waits for ffmpeg and copies the film from the
 * temporary folder through the AtomicFileWriter. Every failure goes through Failed, which quotes
 * ffmpeg's own error output.
 */
#include "script/ffmpeg_film.h"

#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include "core/run_error.h"

namespace tavik {

const char* const kNoFfmpeg =
    "A video needs ffmpeg, which is not installed (on Debian and Ubuntu: sudo apt install "
    "ffmpeg); --frames writes the frames as PNG pictures without it.";

namespace {

// At most this many frames wait in the pipe: ffmpeg sets the pace.
constexpr qint64 kFramesAhead = 2;

const char* EncoderOf(FilmFormat format) {
  switch (format) {
    case FilmFormat::Mp4: return "libx264";
    case FilmFormat::Webm: return "libvpx-vp9";
    case FilmFormat::Gif: return "gif";
  }
  return "";
}

// The encoder's arguments: H.264 quick enough to keep up with the frames,
// in the colours every player and site takes (4:2:0), its index at the
// start so that a video plays while it loads.
QStringList EncoderArguments(FilmFormat format, int heldFrames) {
  // The last frame cloned: ffmpeg shows the end as long as it is held.
  const QString hold = QString("tpad=stop_mode=clone:stop=%1").arg(heldFrames);
  // Every format begins with the tpad hold. For a GIF the hold runs inside a filter graph: its
  // second input ([1:v], the palette picture Start adds) gives palettegen its colours, and
  // paletteuse maps the held frames onto them. In WebM, -b:v 0 lets -crf alone set the quality.
  switch (format) {
    case FilmFormat::Mp4:
      return {"-vf", hold,       "-c:v",    "libx264",   "-preset",    "veryfast", "-crf",
              "20",  "-pix_fmt", "yuv420p", "-movflags", "+faststart", "-f",       "mp4"};
    case FilmFormat::Webm:
      return {"-vf",       hold, "-c:v",     "libvpx-vp9", "-deadline", "realtime",
              "-cpu-used", "8",  "-row-mt",  "1",          "-crf",      "32",
              "-b:v",      "0",  "-pix_fmt", "yuv420p",    "-f",        "webm"};
    case FilmFormat::Gif:
      return {"-filter_complex", "[0:v]" + hold + "[v];[1:v]palettegen[p];[v][p]paletteuse", "-f",
              "gif"};
  }
  return {};
}

}  // namespace

const char* FilmSuffix(FilmFormat format) {
  switch (format) {
    case FilmFormat::Mp4: return "mp4";
    case FilmFormat::Webm: return "webm";
    case FilmFormat::Gif: return "gif";
  }
  return "";
}

std::string FindFfmpeg() { return QStandardPaths::findExecutable("ffmpeg").toStdString(); }

// Runs ffmpeg's encoder listing with a 30-second limit. It looks for the encoder name with a space
// on each side, so the name must match a whole name in the listing and not part of a longer one.
std::string WhyFfmpegCannot(const std::string& ffmpeg, FilmFormat format) {
  QProcess list;
  list.start(QString::fromStdString(ffmpeg), {"-hide_banner", "-encoders"});
  if (!list.waitForFinished(30000) || list.exitCode() != 0)
    return ffmpeg + " does not run (" + list.errorString().toStdString() + ")";
  const QString encoder = QString(" ") + EncoderOf(format) + " ";
  if (QString::fromLocal8Bit(list.readAllStandardOutput()).contains(encoder)) return "";
  return "this ffmpeg cannot write " + std::string(FilmSuffix(format)) + " (it has no " +
         EncoderOf(format) + " encoder)";
}

FfmpegFilm::FfmpegFilm(std::string ffmpeg, FilmFormat format, const std::string& target,
                       int framesPerSecond, int heldFrames)
    : ffmpeg_(std::move(ffmpeg)),
      format_(format),
      framesPerSecond_(framesPerSecond),
      heldFrames_(heldFrames),
      writer_(target) {
  if (!work_.isValid())
    throw RunError(errors::PathNotFound, "Cannot make a temporary folder for the video: " +
                                             work_.errorString().toStdString());
}

// A running ffmpeg is killed and reaped so that no child outlives the object.
FfmpegFilm::~FfmpegFilm() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  process_.waitForFinished();
}

// Saved as palette.png in the work folder, where Start points a GIF's second input, so it must be
// written before the first Put.
void FfmpegFilm::Palette(const FrameBytes& finished) {
  const QImage image(finished.bytes.data(), finished.width, finished.height,
                     qsizetype(finished.width) * finished.channels, QImage::Format_RGB888);
  if (!image.save(work_.filePath("palette.png"), "png"))
    Failed("its colours could not be kept in " + work_.path().toStdString());
}

// The film goes into the temporary folder under a name of ours; "file:"
// keeps ffmpeg from reading it as anything but a file.
void FfmpegFilm::Start(const FrameBytes& first) {
  // ffmpeg reads rgb24 frames at the first frame's width and height, so every later frame must
  // have that size. -loglevel error and -nostats keep standard error down to the errors that
  // Failed quotes.
  QStringList arguments = {"-hide_banner", "-loglevel",
                           "error",        "-nostats",
                           "-f",           "rawvideo",
                           "-pix_fmt",     "rgb24",
                           "-s",           QString("%1x%2").arg(first.width).arg(first.height),
                           "-framerate",   QString::number(framesPerSecond_),
                           "-i",           "pipe:0"};
  if (format_ == FilmFormat::Gif)
    arguments << "-i"
              << "file:" + work_.filePath("palette.png");
  arguments << EncoderArguments(format_, heldFrames_) << "-y"
            << "file:" + work_.filePath("film");
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  // Standard output is discarded so that its pipe never fills and stalls ffmpeg.
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.start(QString::fromStdString(ffmpeg_), arguments);
  if (!process_.waitForStarted(-1))
    Failed("it did not start (" + process_.errorString().toStdString() + ")");
  started_ = true;
}

void FfmpegFilm::Send(const FrameBytes& frame) {
  const qint64 size = qint64(frame.bytes.size());
  process_.write(reinterpret_cast<const char*>(frame.bytes.data()), size);
  // Example: a 1920 by 1080 frame is 6,220,800 bytes, so Send returns once at most 12,441,600
  // bytes are still pending. An exited process or a failed wait ends the run instead of looping.
  while (process_.bytesToWrite() > kFramesAhead * size) {
    if (process_.state() != QProcess::Running || !process_.waitForBytesWritten(-1))
      Failed("it stopped taking frames");
  }
}

void FfmpegFilm::Put(const FrameBytes& frame) {
  if (!started_) Start(frame);
  Send(frame);
}

void FfmpegFilm::Hold(const FrameBytes& frame, int times) {
  // ffmpeg already repeats the last frame heldFrames_ times, so only the rest are sent. Asked to
  // hold a frame 30 times with heldFrames_ at 24, six copies go down the pipe; with times at or
  // below heldFrames_, none do.
  for (int i = heldFrames_; i < times; ++i) Put(frame);
}

// The next Put starts a new process, and its -y overwrites the film the killed one left behind.
void FfmpegFilm::Restart() {
  if (!started_) return;
  process_.kill();
  process_.waitForFinished(-1);
  started_ = false;
}

void FfmpegFilm::Finish() {
  if (!started_) Failed("it was given no frame");
  while (process_.bytesToWrite() > 0)
    if (process_.state() != QProcess::Running || !process_.waitForBytesWritten(-1))
      Failed("it stopped taking frames");
  // Closing the input is ffmpeg's end of stream; only after it does ffmpeg finish the file and
  // exit.
  process_.closeWriteChannel();
  process_.waitForFinished(-1);
  if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0)
    Failed("status " + std::to_string(process_.exitCode()));
  QFile film(work_.filePath("film"));
  if (!film.open(QIODevice::ReadOnly)) Failed("it left no film");
  // The film is copied in 1 MiB pieces. An empty read before the end fails rather than looping,
  // and Commit runs only after the whole film has been written.
  constexpr qint64 kChunk = qint64(1) << 20;
  while (!film.atEnd()) {
    const QByteArray bytes = film.read(kChunk);
    if (bytes.isEmpty()) Failed("its film could not be read back");
    writer_.Write(std::string_view(bytes.constData(), size_t(bytes.size())));
  }
  writer_.Commit();
}

void FfmpegFilm::Failed(const std::string& what) {
  std::string said =
      QString::fromLocal8Bit(process_.readAllStandardError()).trimmed().toStdString();
  // Standard error was kept separate, so it holds only ffmpeg's messages; anything over 400
  // characters is cut to the first 400 plus "...".
  if (said.size() > 400) said = said.substr(0, 400) + "...";
  throw RunError(errors::CannotCreateObject,
                 "ffmpeg could not make the video: " + what + (said.empty() ? "" : ": " + said));
}

}  // namespace tavik
