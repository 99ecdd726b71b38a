#pragma once
// Reading a session script's file, within limits: a folder, an endless
// device or a huge file is refused before any of it runs, instead of
// running nothing or reading until memory runs out.
#include <cstddef>
#include <string>

namespace tavik {

struct ScriptFileLimits {
  size_t maxBytes = size_t(64) << 20;      // the whole file
  size_t maxLineBytes = size_t(64) << 10;  // one line, without its end
  bool regularOnly = false;                // a FIFO or device is refused, not read
};

// Reads the file at path into text. Returns the empty string, or the one
// line that says why the file cannot be a script (and text is then empty).
std::string ReadScriptFile(const std::string& path, std::string& text,
                           const ScriptFileLimits& limits = {});

}  // namespace tavik
