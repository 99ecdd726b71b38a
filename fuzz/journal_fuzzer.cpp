// Session journals as recovery, --replay and --timelapse read them: up to
// their first damage, unfinished strokes dropped, the pictures they name
// looked for beside them, finished strokes counted.
#include <string>

#include "fuzz_support.h"
#include "script/journal_replay.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavik::fuzz::StartQt(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const tavik::JournalRead read = tavik::ReadJournalText(text, tavik::fuzz::WorkFolder());
  tavik::StartPictureOf(read);
  return 0;
}
