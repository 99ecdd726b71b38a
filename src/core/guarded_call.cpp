/*
 * Runs a step and passes any escaping exception to the replaceable top-level handler. When no
 * handler is set, or the handler itself throws, the report goes to standard error and the process
 * exits with status 1.
 */
#include "core/guarded_call.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "core/message_sink.h"
#include "core/run_error.h"

namespace tavik {

namespace {

[[noreturn]] void ReportAndExit(const std::exception& error) {
  StandardErrorLines().Report(error);
  std::exit(1);
}

// Held for the whole process and swapped only through SetTopLevelErrorHandler.
TopLevelErrorHandler topLevelHandler;  // empty: ReportAndExit

void HandOver(const std::exception& error) {
  if (!topLevelHandler) ReportAndExit(error);
  try {
    // If the handler returns normally, CallGuarded returns as well, and the run goes on.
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
    // Caught before std::exception so that it reaches the handler numbered as OutOfMemory, not as
    // an internal error.
    HandOver(AsRunError(error));  // out of memory is the program's own error
  } catch (const std::exception& error) {
    HandOver(error);
  } catch (...) {
    HandOver(std::runtime_error("Unknown error"));
  }
}

TopLevelErrorHandler SetTopLevelErrorHandler(TopLevelErrorHandler handler) {
  return std::exchange(topLevelHandler, std::move(handler));
}

}  // namespace tavik
