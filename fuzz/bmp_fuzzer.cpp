// BMP files as a run reads and writes them back: Qt's decode, then the
// 32-bit write with alpha that keeps the original's pixels per metre.
#include <QImage>

#include "fuzz_support.h"
#include "host/file/bmp_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavik::fuzz::StartQt(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = tavik::fuzz::BytesOf(data, size);
  tavik::fuzz::ReadPaintWriteBack(bytes, {"bmp"});
  // The pixels per metre are taken from any original.
  QImage small(3, 2, QImage::Format_ARGB32);
  small.fill(0x80c01020);
  tavik::EncodeBmpWithAlpha(small, bytes);
  return 0;
}
