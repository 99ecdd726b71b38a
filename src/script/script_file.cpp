#include "script/script_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "core/run_error.h"
#include "host/file/regular_file.h"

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

// Opens path for reading; "" or why it cannot be read. Where only a regular
// file is taken, it is looked at before it is opened and opened without
// waiting: a FIFO or device is refused at once, never waited on or read.
std::string Open(const std::string& path, const ScriptFileLimits& limits, UniqueFd& fd) {
  if (!limits.regularOnly) {
    fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    return fd.Valid() ? "" : "cannot read " + path;
  }
  try {
    fd = OpenRegularFile(path);
    return "";
  } catch (const RunError& error) {
    std::string why = error.Text();  // "Cannot read PATH: ..."
    if (!why.empty()) why[0] = 'c';
    return why;
  }
}

std::string ReadWithinLimits(const std::string& path, std::string& text,
                             const ScriptFileLimits& limits) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored))
    return "cannot run " + path + ": it is a folder, not a script";
  UniqueFd fd;
  std::string refused = Open(path, limits, fd);
  if (!refused.empty()) return refused;
  std::vector<char> chunk(size_t(64) << 10);
  size_t lineBytes = 0, lineNumber = 1;
  for (;;) {
    const ssize_t read = ::read(fd.Get(), chunk.data(), chunk.size());
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return "cannot read " + path;
    if (read == 0) break;
    const size_t got = size_t(read);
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
