// Session scripts as the runner reads them before any line runs: split into
// lines and words, every line checked.
#include <string>

#include "fuzz_support.h"
#include "script/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  bool started = false;
  for (const tavik::ScriptLine& line : tavik::SplitScript(text)) {
    if (!tavik::CheckLine(line, started).empty()) break;
    started = started || line.words[0] == "start";
  }
  return 0;
}
