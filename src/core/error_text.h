#pragma once
// The one wording of an error report, wherever the run prints or shows it.
#include <exception>
#include <string>

namespace tavik {

// "run-time error NUMBER: TEXT" for the run's own errors, else
// "run-time error: TEXT".
std::string ErrorReportText(const std::exception& error);

// The report as one line of standard error: "Tavik: " and the text.
std::string ErrorReportLine(const std::exception& error);

}  // namespace tavik
