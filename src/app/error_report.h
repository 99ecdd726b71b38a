#pragma once
// The run's top-level error handler: an error that no step catches ends the
// run with an error report and status 1.
#include <exception>
#include <string>

namespace tavik {

// Also show the report in a message box (an interactive run with a screen).
void ShowErrorsInMessageBox(bool show);

[[noreturn]] void EndRunWithError(const std::exception& error);

// Tells the user something the run goes on after, or ends with: on standard
// error, and in a message box where the report would show one.
void TellUser(const std::string& text);

}  // namespace tavik
