#pragma once
// The run's error: a number and a text. A guarded step catches
// it where it happens; every other one reaches the top-level handler, which
// ends the run with an error report.
#include <new>
#include <stdexcept>
#include <string>

namespace tavik {

class RunError : public std::runtime_error {
 public:
  RunError(int number, const std::string& text) : std::runtime_error(text), number_(number) {}
  int Number() const { return number_; }
  std::string Text() const { return what(); }

 private:
  int number_;
};

// Error numbers in use.
namespace errors {
constexpr int InvalidCall = 5;  // an argument out of range
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int InternalError = 51;
constexpr int FileNotFound = 53;
constexpr int DeviceIOError = 57;
constexpr int ChangedByOthers = 58;  // a file someone else changed since we read it
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int BadFile = 75;  // not a regular file
constexpr int PathNotFound = 76;
constexpr int CannotCreateObject = 429;  // an outside component that is not there
constexpr int InvalidPicture = 481;
constexpr int HostCallFailed = 440;        // automation error raised by the host
constexpr int SurfaceOutOfMemory = 31001;  // display surface could not be made
}  // namespace errors

// What a guarded step caught, as the program's own error: a RunError as it
// is, a failed allocation as OutOfMemory, anything else by its text.
inline RunError AsRunError(const std::exception& error) {
  if (const auto* own = dynamic_cast<const RunError*>(&error)) return *own;
  if (dynamic_cast<const std::bad_alloc*>(&error))
    return RunError(errors::OutOfMemory, "Out of memory");
  return RunError(errors::InternalError, error.what());
}

}  // namespace tavik
