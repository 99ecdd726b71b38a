// PNM files as a run reads and writes them back: Qt's decode of the 8-bit
// kinds, our own of the 16-bit PGM and PPM, and their write at the
// original's largest value with its header kept.
#include <QImage>

#include "core/run_error.h"
#include "fuzz_support.h"
#include "host/file/pnm_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavik::fuzz::StartQt(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = tavik::fuzz::BytesOf(data, size);
  tavik::fuzz::ReadPaintWriteBack(bytes, {"pbm", "pgm", "ppm"});
  if (!tavik::IsDeepPnm(bytes)) return 0;
  // Our own decoder and the header the writer copies, whatever Qt says of
  // the file.
  try {
    tavik::DecodeDeepPnm(bytes, "fuzz-input");
  } catch (const tavik::RunError&) {
  }
  QImage small(3, 2, QImage::Format_RGBX64);
  small.fill(QColor(200, 30, 30));
  try {
    tavik::EncodeDeepPnm(small, bytes);
  } catch (const tavik::RunError&) {
  }
  return 0;
}
