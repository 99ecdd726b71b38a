#include "main/interactive_run.h"

#include <QApplication>

#include "app/error_report.h"
#include "app/main_sequence.h"
#include "window/form1.h"

namespace tavik {

namespace {

// A platform that shows windows to a person (not offscreen or minimal).
bool ShowsWindows() {
  const QString platform = QGuiApplication::platformName();
  return platform != "offscreen" && platform != "minimal";
}

}  // namespace

int RunInteractiveOn(const HostFactory& makeHost) {
  ShowErrorsInMessageBox(ShowsWindows());
  Run run;
  Form1 form(run);
  form.settingsFile = UserSettingsPath();
  try {
    Main(run, makeHost(), form, form);
  } catch (const std::exception& error) {
    EndRunWithError(error);
  }
  const int status = QApplication::exec();
  return status != 0 ? status : run.PaintingNotSent ? 1 : 0;
}

}  // namespace tavik
