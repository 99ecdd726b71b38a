// Write-back of a 4000 x 3000 picture through the file host, as Send image
// does it after a stroke: the pixels are compared, merged and encoded, and
// the file replaced atomically. The counter gives the file's size.
//
// Beside it, each figure next to its reference, measured in the same run
// (medians of several, the machine's load shared alike):
// - a JPEG's write-back in whole runs of `tavik --script` (open, stroke,
//   close; less the same run without the stroke) against `jpegtran -copy
//   all` of the same file, and the runs' peak memory against each other;
// - a PNG's size and write time against ImageMagick's `convert` writing
//   the same pixels, on flat artwork (gradients and bands) and a photograph.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/percentile.h"
#include "host/file/file_host.h"

extern char** environ;

namespace tavik {

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// Smooth gradients with grain of about `grain` levels, as a photograph has.
QImage PhotoLike(int width = kWidth, int height = kHeight, int grain = 7) {
  QImage image(width, height, QImage::Format_RGB32);
  std::mt19937 noise(7);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int n = int(noise() % unsigned(grain)) - grain / 2;
      row[x] =
          qRgb(std::clamp(x * 255 / width + n, 0, 255), std::clamp(y * 255 / height + n, 0, 255),
               std::clamp((x + y) * 255 / (width + height) + n, 0, 255));
    }
  }
  return image;
}

// Flat artwork: soft gradients behind bands of flat colour and a few
// circles, no grain.
QImage FlatArtwork(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int band = (y * 7 / height + x * 3 / width) % 4;
      if (band == 1) row[x] = qRgb(230, 80, 40);
      else if (band == 3) row[x] = qRgb(30, 90, 160);
      else row[x] = qRgb(x * 255 / width, 120 + y * 100 / height, 255 - x * 200 / width);
      const int dx = x - width / 2, dy = y - height / 2;
      if (dx * dx + dy * dy < (height / 5) * (height / 5)) row[x] = qRgb(250, 220, 60);
    }
  }
  return image;
}

void PaintStroke(Plane& red, uint8_t shade) {
  for (int y = 1000; y < 1040; ++y)  // a stroke's worth of changed pixels
    for (int x = 1000; x < 1400; ++x) red.At(x, y) = shade;
}

void BM_WriteBack(benchmark::State& state, const char* name) {
  QTemporaryDir folder;
  const QString path = folder.filePath(name);
  PhotoLike().save(path);
  FileHost host;
  host.BindToFile(path.toStdString());
  Plane red = host.Qrv_GetRBuffer(), green = host.Qrv_GetGBuffer(), blue = host.Qrv_GetBBuffer();
  uint8_t shade = 0;
  for (auto _ : state) {
    PaintStroke(red, shade++);
    host.Qrv_SaveUndo();
    host.Qrv_SetRbuffer(red);
    host.Qrv_SetGbuffer(green);
    host.Qrv_SetBbuffer(blue);
    host.qrv_Refresh();
  }
  state.counters["file_bytes"] = double(QFileInfo(path).size());
}

BENCHMARK_CAPTURE(BM_WriteBack, Png, "photo.png")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_WriteBack, Jpeg, "photo.jpg")->Unit(benchmark::kMillisecond)->Iterations(5);

// --- Child processes --------------------------------------------------------

struct ChildRun {
  double ms = 0;      // wall time
  double peakMB = 0;  // largest resident size
  bool ok = false;
};

// Runs argv[0] (found on PATH) with its output sent to /dev/null.
ChildRun RunChild(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ChildRun run;
  const auto begin = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      run.peakMB = double(usage.ru_maxrss) / 1024;
    }
  }
  run.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// The tavik program built beside this benchmark (build/bench/tavik).
std::string TavikProgram() {
  char self[4096] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return "tavik";
  const std::string path(self, size_t(length));
  return path.substr(0, path.rfind('/')) + "/../tavik";
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteText(const QString& path, const std::string& text) {
  std::ofstream(path.toStdString()) << text;
}

// --- JPEG write-back against jpegtran ---------------------------------------

// A run that opens the picture, paints a short stroke and closes, which
// sends the painting back. The picture is zoomed to fit (0.25, panned by
// -190, -10): a stroke from x 300 lands on it, one from x 1300 lies past its
// right edge and changes nothing, so that the send writes nothing.
std::string CloseScript(const QString& picture, bool onPicture) {
  const int x = onPicture ? 300 : 1300;
  std::string s = "host image " + picture.toStdString() + "\nstart\nclient 1920 1080\n";
  s += "slider HProp1 32\ndown " + std::to_string(x) + " 300\n";
  for (int i = 1; i <= 40; ++i) s += "move " + std::to_string(x + i * 5) + " 300\n";
  s += "up " + std::to_string(x + 200) + " 300\n";
  return s + "close\n";
}

void BM_JpegWriteBackAgainstJpegtran(benchmark::State& state) {
  QTemporaryDir folder;
  const QString original = folder.filePath("original.jpg");
  PhotoLike(kWidth, kHeight, 24).save(original, "JPEG", 90);
  const QString picture = folder.filePath("photo.jpg"), copy = folder.filePath("copy.jpg");
  const QString painted = folder.filePath("painted.tavik"),
                unpainted = folder.filePath("still.tavik");
  WriteText(painted, CloseScript(picture, true));
  WriteText(unpainted, CloseScript(picture, false));
  const std::string tavik = TavikProgram();
  std::vector<double> paintedMs, unpaintedMs, jpegtranMs, paintedMB, unpaintedMB;
  for (auto _ : state) {
    for (const bool stroke : {true, false}) {
      QFile::remove(picture);
      QFile::copy(original, picture);
      const ChildRun run =
          RunChild({tavik, "--script", (stroke ? painted : unpainted).toStdString()});
      if (!run.ok || (ReadAll(picture) != ReadAll(original)) != stroke) {
        state.SkipWithError("the tavik run failed, or wrote when it should not or the reverse");
        return;
      }
      (stroke ? paintedMs : unpaintedMs).push_back(run.ms);
      (stroke ? paintedMB : unpaintedMB).push_back(run.peakMB);
    }
    const ChildRun jpegtran = RunChild(
        {"jpegtran", "-copy", "all", "-outfile", copy.toStdString(), original.toStdString()});
    if (!jpegtran.ok) {
      state.SkipWithError("jpegtran (libjpeg-turbo-progs) did not run");
      return;
    }
    jpegtranMs.push_back(jpegtran.ms);
  }
  const double writeBack = Percentile(paintedMs, 0.5) - Percentile(unpaintedMs, 0.5);
  state.counters["write_back_ms"] = writeBack;
  state.counters["jpegtran_ms"] = Percentile(jpegtranMs, 0.5);
  state.counters["per_jpegtran"] = writeBack / Percentile(jpegtranMs, 0.5);  // aim <= 1.5
  state.counters["file_MB"] = double(QFileInfo(original).size()) / (1 << 20);
  state.counters["peak_MB"] = Percentile(paintedMB, 0.5);
  state.counters["unpainted_peak_MB"] = Percentile(unpaintedMB, 0.5);
  state.counters["peak_per_unpainted"] =
      Percentile(paintedMB, 0.5) / Percentile(unpaintedMB, 0.5);  // aim <= 1.3
}
BENCHMARK(BM_JpegWriteBackAgainstJpegtran)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- PNG size and time against convert ---------------------------------------

// A PNG of the image written back through the file host after a stroke,
// against `convert` writing the same pixels (read from a PPM) as a PNG.
void BM_PngAgainstConvert(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  const bool flat = state.range(2) != 0;
  QTemporaryDir folder;
  const QString path = folder.filePath("picture.png"), ppm = folder.filePath("picture.ppm");
  const QString converted = folder.filePath("converted.png");
  QImage image = flat ? FlatArtwork(width, height) : PhotoLike(width, height);
  image.save(path);
  FileHost host;
  host.BindToFile(path.toStdString());
  Plane red = host.Qrv_GetRBuffer(), green = host.Qrv_GetGBuffer(), blue = host.Qrv_GetBBuffer();
  for (int y = 0; y < height; ++y)  // the stroke in the image convert is given too
    for (int x = 0; x < width / 10; ++x)
      image.setPixel(x + width / 4, y,
                     qRgb(0, green.At(x + width / 4, y), blue.At(x + width / 4, y)));
  image.save(ppm);
  std::vector<double> ours, theirs;
  uint8_t shade = 1;  // an even count of rounds ends on 0
  for (auto _ : state) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width / 10; ++x) red.At(x + width / 4, y) = shade;
    shade = shade ? 0 : 1;  // every other round the stroke itself changes
    const auto begin = std::chrono::steady_clock::now();
    host.Qrv_SetRbuffer(red);
    host.Qrv_SetGbuffer(green);
    host.Qrv_SetBbuffer(blue);
    host.qrv_Refresh();
    ours.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
            .count());
    const ChildRun convert = RunChild({"convert", ppm.toStdString(), converted.toStdString()});
    if (!convert.ok) {
      state.SkipWithError("convert (ImageMagick) did not run");
      return;
    }
    theirs.push_back(convert.ms);
  }
  // The last round painted 0, as the PPM holds.
  const double size = double(QFileInfo(path).size()),
               convertSize = double(QFileInfo(converted).size());
  state.counters["png_bytes"] = size;
  state.counters["convert_bytes"] = convertSize;
  state.counters["size_per_convert"] = size / convertSize;  // aim <= 1.05
  state.counters["write_ms"] = Percentile(ours, 0.5);
  state.counters["convert_ms"] = Percentile(theirs, 0.5);
  state.counters["time_per_convert"] = Percentile(ours, 0.5) / Percentile(theirs, 0.5);  // aim <= 1
}
BENCHMARK(BM_PngAgainstConvert)
    ->ArgNames({"width", "height", "flat"})
    ->Args({4000, 3000, 1})
    ->Args({800, 600, 1})
    ->Args({4000, 3000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

}  // namespace

}  // namespace tavik
