#include "main/quiet_platform_notices.h"

#include <QString>
#include <QtGlobal>

namespace tavik {

namespace {

QtMessageHandler passOn = nullptr;

// "This plugin does not support raise()", "... grabbing the keyboard" and
// the like: what a platform without real windows leaves undone.
bool IsPlatformNotice(const QString& message) {
  return message.startsWith(QLatin1String("This plugin does not support ")) ||
         message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void DropPlatformNotices(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
  if (type != QtFatalMsg && IsPlatformNotice(message)) return;
  // Qt hands back its default handler when none was installed before.
  if (passOn) passOn(type, context, message);
}

}  // namespace

void QuietPlatformNotices() {
  if (passOn) return;  // installed already: once is enough
  passOn = qInstallMessageHandler(DropPlatformNotices);
}

}  // namespace tavik
