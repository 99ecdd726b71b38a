#include "app/error_report.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "core/error_text.h"

namespace tavik {

namespace {
bool g_showMessageBox = false;  // decided once at start
}

void ShowErrorsInMessageBox(bool show) { g_showMessageBox = show; }

void TellUser(const std::string& text) {
  std::fprintf(stderr, "Tavik: %s\n", text.c_str());
  std::fflush(stderr);
  if (g_showMessageBox) QMessageBox::warning(nullptr, "Tavik", QString::fromStdString(text));
}

void EndRunWithError(const std::exception& error) {
  std::fprintf(stderr, "%s\n", ErrorReportLine(error).c_str());
  std::fflush(stderr);
  if (g_showMessageBox)
    QMessageBox::critical(nullptr, "Tavik", QString::fromStdString(ErrorReportText(error)));
  std::exit(1);
}

}  // namespace tavik
