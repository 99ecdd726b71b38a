/*
 * Builds the single wording of an error report: numbered for the run's own errors, plain text for
 * any other, and a prefixed line form.
 */
#include "core/error_text.h"

#include "core/run_error.h"

namespace tavik {

std::string ErrorReportText(const std::exception& error) {
  if (const auto* runError = dynamic_cast<const RunError*>(&error))
    return "run-time error " + std::to_string(runError->Number()) + ": " + runError->Text();
  return std::string("run-time error: ") + error.what();
}

std::string ErrorReportLine(const std::exception& error) {
  return "Tavik: " + ErrorReportText(error);
}

}  // namespace tavik
