// Write-back of a 4000 x 3000 picture through the file host, as Send image
// does it after a stroke: the pixels are compared, merged and encoded, and
// the file replaced atomically. The counter gives the file's size.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "host/file/file_host.h"

namespace tavik {

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// Smooth gradients with a little grain, as a photograph has.
QImage PhotoLike() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  std::mt19937 grain(7);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      const int n = int(grain() % 7) - 3;
      row[x] =
          qRgb(std::clamp(x * 255 / kWidth + n, 0, 255), std::clamp(y * 255 / kHeight + n, 0, 255),
               std::clamp((x + y) * 255 / (kWidth + kHeight) + n, 0, 255));
    }
  }
  return image;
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
    for (int y = 1000; y < 1040; ++y)  // a stroke's worth of changed pixels
      for (int x = 1000; x < 1400; ++x) red.At(x, y) = shade;
    ++shade;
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

}  // namespace

}  // namespace tavik
