#include "core/guarded_call.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "core/error_text.h"
#include "core/run_error.h"

namespace tavik {

namespace {

[[noreturn]] void ReportAndExit(const std::exception& error) {
  std::fprintf(stderr, "%s\n", ErrorReportLine(error).c_str());
  std::exit(1);
}

TopLevelErrorHandler topLevelHandler = nullptr;  // nullptr: ReportAndExit

void HandOver(const std::exception& error) {
  if (topLevelHandler == nullptr) ReportAndExit(error);
  try {
    topLevelHandler(error);
  } catch (const std::exception& failure) {
    ReportAndExit(failure);
  } catch (...) {
    ReportAndExit(std::runtime_error("Unknown error in the error handler"));
  }
}

}  // namespace

void CallGuarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::bad_alloc& error) {
    HandOver(AsRunError(error));  // out of memory is the program's own error
  } catch (const std::exception& error) {
    HandOver(error);
  } catch (...) {
    HandOver(std::runtime_error("Unknown error"));
  }
}

TopLevelErrorHandler SetTopLevelErrorHandler(TopLevelErrorHandler handler) {
  const TopLevelErrorHandler previous = topLevelHandler;
  topLevelHandler = handler;
  return previous;
}

}  // namespace tavik
