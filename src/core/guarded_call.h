#pragma once
// The one door through which Qt calls our code. An exception must never
// unwind into Qt: every event override and slot runs its handler through
// CallGuarded, which hands an escaping error to the top-level handler.
#include <exception>
#include <functional>

namespace tavik {

using TopLevelErrorHandler = std::function<void(const std::exception&)>;

// Runs step. An exception leaving it goes to the top-level handler; one not
// derived from std::exception arrives as a std::runtime_error. Should the
// handler itself throw, nothing escapes either: the default report ends the
// run.
void CallGuarded(const std::function<void()>& step);

// Installs the top-level handler and returns the one it replaces. An empty
// one restores the default: the error's report as a line on standard error
// and the end of the run with status 1.
TopLevelErrorHandler SetTopLevelErrorHandler(TopLevelErrorHandler handler);

}  // namespace tavik
