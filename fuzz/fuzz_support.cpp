/*
 * Gives the fuzz targets a quiet offscreen Qt application, a temporary folder per process, and the
 * path a run takes over a picture. ReadPaintWriteBack asks SmallEnoughToDecode whether the
 * header's size fits a cap of 2^20 pixels or is refused anyway, then decodes, paints a small block
 * through Painted, and encodes only when the merge returns a picture and the format loses nothing
 * of it. A RunError from decoding or encoding ends that input quietly.
 */
#include "fuzz_support.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/run_error.h"
#include "host/file/picture_encoding.h"
#include "host/file/picture_file.h"
#include "host/file/png_file.h"
#include "host/image_planes.h"
#include "host/picture_budget.h"
#include "host/picture_merge.h"

namespace tavik::fuzz {

namespace {

// 1 << 20 is 1,048,576 pixels: 1024 x 1024 passes, 1025 x 1024 does not.
constexpr int64_t kMaxDecodedPixels = int64_t{1} << 20;

void DropAllButFatal(QtMsgType type, const QMessageLogContext&, const QString& text) {
  // Every message but a fatal one is dropped; a fatal one aborts so the fuzzer records a crash.
  if (type != QtFatalMsg) return;
  std::fprintf(stderr, "Qt fatal: %s\n", text.toLocal8Bit().constData());
  std::abort();
}

// Swallows everything the encoder reports, so an input prints nothing.
class NoNotes : public MessageSink {
 public:
  void Note(const std::string&) override {}
  void Tell(const std::string&) override {}
  void Report(const std::exception&) override {}
};

// The painting a run would write: the picture's planes with a small block
// painted in a colour the picture rarely holds, merged back as a write-back
// merges it; none when the merge finds nothing changed.
std::optional<QImage> Painted(const QImage& image) {
  std::array<Plane, 4> planes = SplitChannels(image);
  const uint8_t paint[] = {200, 30, 30, 180};
  // The min with 5 and 9 keeps the block inside pictures smaller than it.
  for (size_t c = 0; c < planes.size(); ++c)
    for (int32_t y = 0; y < std::min(planes[c].height, 5); ++y)
      for (int32_t x = 0; x < std::min(planes[c].width, 9); ++x) planes[c].At(x, y) = paint[c];
  // Alpha is passed only when the split gave a non-empty fourth plane.
  const Plane* alpha = planes[3].Empty() ? nullptr : &planes[3];
  return MergePainting(image, planes[0], planes[1], planes[2], alpha);
}

}  // namespace

void StartQt(bool widgets) {
  // Static, since Qt keeps using argc and argv for the application's whole life.
  static int argc = 1;
  static char name[] = "tavik-fuzz";
  static char* argv[] = {name, nullptr};
  // A second call returns here, so a process makes one application.
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(DropAllButFatal);
  if (widgets) new QApplication(argc, argv);
  else new QGuiApplication(argc, argv);
}

const std::string& WorkFolder() {
  // Heap-held and deleted by the atexit handler registered once through the static bool, so the
  // folder is removed at exit.
  static QTemporaryDir* folder = new QTemporaryDir(QDir::tempPath() + "/tavik-fuzz-XXXXXX");
  static const std::string path = folder->path().toStdString();
  static const bool removed = std::atexit([] { delete folder; }) == 0;
  (void)removed;
  return path;
}

bool WriteBytes(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

namespace {

QSize HeaderSize(const QByteArray& bytes) {
  QBuffer device;
  device.setData(bytes);
  device.open(QIODevice::ReadOnly);
  return QImageReader(&device).size();
}

}  // namespace

bool KnownSmallSize(const QByteArray& bytes) {
  if (PngChunkRunsPastEnd(bytes)) return false;  // Qt's header read alone would take seconds
  const QSize size = HeaderSize(bytes);
  // The product is taken in 64 bits: 50000 x 50000 is 2.5e9, past int's range.
  return size.isValid() && int64_t{size.width()} * size.height() <= kMaxDecodedPixels;
}

bool SmallEnoughToDecode(const QByteArray& bytes) {
  if (PngChunkRunsPastEnd(bytes)) return true;  // refused by the reader before Qt looks
  const QSize size = HeaderSize(bytes);
  // A size over the budget is refused before any pixel is decoded.
  return !size.isValid() || !PictureSizeAllowed(size.width(), size.height()) ||
         int64_t{size.width()} * size.height() <= kMaxDecodedPixels;
}

void ReadPaintWriteBack(const QByteArray& bytes, const QByteArrayList& formats) {
  if (!SmallEnoughToDecode(bytes)) return;
  Picture picture;
  try {
    picture = DecodePicture(bytes, "fuzz-input");
  } catch (const RunError&) {
    return;
  }
  if (!formats.contains(picture.format) || picture.image.isNull()) return;
  NoNotes notes;
  try {
    const std::optional<QImage> after = Painted(picture.image);
    if (after && WhyFormatLosesImage(picture.format, *after).empty())
      EncodeKeeping(*after, picture.format, &picture, "fuzz-input", notes);
  } catch (const RunError&) {
  }
}

}  // namespace tavik::fuzz
