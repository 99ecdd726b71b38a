// JPEG files as a run reads and writes them back: Qt's decode, then
// libjpeg's coefficient path that keeps the untouched blocks (from decoded
// pixels and from changed cells of the planes), and the copy
// of the original's markers into a picture encoded whole.
#include <QBuffer>
#include <QImage>
#include <string>

#include "core/run_error.h"
#include "fuzz_support.h"
#include "host/file/jpeg_blocks.h"

namespace {

QByteArray SmallJpeg() {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(0xff3080c0);
  QByteArray bytes;
  QBuffer device(&bytes);
  device.open(QIODevice::WriteOnly);
  image.save(&device, "jpeg");
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavik::fuzz::StartQt(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QByteArray encoded = SmallJpeg();
  const QByteArray bytes = tavik::fuzz::BytesOf(data, size);
  tavik::fuzz::ReadPaintWriteBack(bytes, {"jpeg", "jpg"});
  tavik::WithMetadataOf(bytes, encoded);
  tavik::WithMetadataOf(encoded, bytes);
  // The coefficients are read whole from an original of any content before
  // its size is compared with the painting's.
  if (!tavik::fuzz::KnownSmallSize(bytes)) return 0;
  QImage before(8, 8, QImage::Format_RGB32);
  before.fill(0xff000000);
  QImage after = before.copy();
  after.setPixel(1, 1, 0xffffffff);
  std::string why;
  try {
    tavik::RewriteChangedBlocks(bytes, before, after, why);
  } catch (const tavik::RunError&) {
  }
  // The same painting told by its planes and their changed cell.
  const tavik::Plane red(8, 8, 255), green(8, 8), blue(8, 8);
  tavik::CellMap cells;
  cells.across = cells.down = 1;
  cells.changed = {1};
  try {
    tavik::RewriteChangedCells(bytes, {&red, &green, &blue}, cells, why);
  } catch (const tavik::RunError&) {
  }
  return 0;
}
