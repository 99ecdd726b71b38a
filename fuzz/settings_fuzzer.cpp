// The painter's settings file, read at every interactive start.
#include <string>

#include "app/settings_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Qt is brought up once for the whole fuzzing process, before the first input.
  tavik::fuzz::StartQt(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = tavik::fuzz::WorkFolder() + "/tavik.conf";
  // Each input becomes the whole of tavik.conf in the work folder; an input that cannot be written
  // is skipped.
  if (!tavik::fuzz::WriteBytes(path, tavik::fuzz::BytesOf(data, size))) return 0;
  tavik::ReadPainterSettings(path);
  return 0;
}
