#include "host/gimp_window_stacking.h"

#include <QGuiApplication>
#include <libgimp/gimp.h>

// Xlib's macros (None, Status, Bool) would break Qt's headers: it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tavik {

void KeepAboveGimpDisplay(QWidget& window, int32_t display) {
  if (QGuiApplication::platformName() != "xcb" || display <= 0) return;
  const Window gimpWindow = static_cast<Window>(gimp_display_get_window_handle(display));
  if (gimpWindow == 0) return;
  Display* x = XOpenDisplay(nullptr);
  if (!x) return;
  XSetTransientForHint(x, static_cast<Window>(window.winId()), gimpWindow);
  XFlush(x);
  XCloseDisplay(x);
}

}  // namespace tavik
