#include "app/error_report.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "core/run_error.h"

namespace tavik {

namespace {
bool g_showMessageBox = false;  // decided once at start
}

std::string ErrorReportText(const std::exception& error) {
  if (const auto* runError = dynamic_cast<const RunError*>(&error))
    return "run-time error " + std::to_string(runError->number()) + ": " + runError->text();
  return std::string("run-time error: ") + error.what();
}

void ShowErrorsInMessageBox(bool show) { g_showMessageBox = show; }

void TellUser(const std::string& text) {
  std::fprintf(stderr, "Tavik: %s\n", text.c_str());
  std::fflush(stderr);
  if (g_showMessageBox) QMessageBox::warning(nullptr, "Tavik", QString::fromStdString(text));
}

void EndRunWithError(const std::exception& error) {
  const std::string text = ErrorReportText(error);
  std::fprintf(stderr, "Tavik: %s\n", text.c_str());
  std::fflush(stderr);
  if (g_showMessageBox)
    QMessageBox::critical(nullptr, "Tavik", QString::fromStdString(text));
  std::exit(1);
}

}  // namespace tavik
