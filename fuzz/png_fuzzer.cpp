// PNG files as a run reads and writes them back: Qt's decode, then libpng's
// copy of the original's chunks into the painted picture's file.
#include <QImage>

#include "core/run_error.h"
#include "fuzz_support.h"
#include "host/file/png_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavik::fuzz::StartQt(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = tavik::fuzz::BytesOf(data, size);
  tavik::fuzz::ReadPaintWriteBack(bytes, {"png"});
  // The chunks are copied from any original, whether Qt could decode it or not.
  QImage small(3, 2, QImage::Format_ARGB32);
  small.fill(0x80c01020);
  try {
    tavik::EncodePngKeeping(small, bytes);
  } catch (const tavik::RunError&) {
  }
  return 0;
}
