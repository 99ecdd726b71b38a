#include "script/script_file.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace tavik {

namespace {

// 65536 as "64 KiB", 67108864 as "64 MiB", other counts in bytes.
std::string SizeText(size_t bytes) {
  if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (size_t(1) << 10) && bytes % (size_t(1) << 10) == 0)
    return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string ReadWithinLimits(const std::string& path, std::string& text,
                             const ScriptFileLimits& limits) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored))
    return "cannot run " + path + ": it is a folder, not a script";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read " + path;
  std::vector<char> chunk(size_t(64) << 10);
  size_t lineBytes = 0, lineNumber = 1;
  while (in) {
    in.read(chunk.data(), std::streamsize(chunk.size()));
    const size_t got = size_t(in.gcount());
    if (text.size() + got > limits.maxBytes)
      return "cannot run " + path + ": a script is at most " + SizeText(limits.maxBytes) +
             " and this one is larger, or endless";
    for (size_t i = 0; i < got; ++i) {
      if (chunk[i] == '\n') {
        lineBytes = 0;
        ++lineNumber;
      } else if (++lineBytes > limits.maxLineBytes) {
        return "cannot run " + path + ": line " + std::to_string(lineNumber) + " is longer than " +
               SizeText(limits.maxLineBytes) + ", the most a line may hold";
      }
    }
    text.append(chunk.data(), got);
  }
  if (in.bad()) return "cannot read " + path;
  return "";
}

}  // namespace

std::string ReadScriptFile(const std::string& path, std::string& text,
                           const ScriptFileLimits& limits) {
  text.clear();
  std::string refusal = ReadWithinLimits(path, text, limits);
  if (!refusal.empty()) text.clear();
  return refusal;
}

}  // namespace tavik
