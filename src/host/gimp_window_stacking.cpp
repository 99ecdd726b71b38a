#include "host/gimp_window_stacking.h"

#include <QApplication>
#include <QWindow>
#include <libgimp/gimp.h>

// Xlib's macros (None, Status, Bool) would break Qt's headers: it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tavik {

namespace {

// The shown windows Qt keeps above window (the palette). The window manager
// placed them while window had no owner of its own; writing their hint again
// makes it place them anew, so they rise with GIMP's window too.
void RenewTransientsOf(Display* x, const QWidget& window) {
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    const QWindow* handle = other->windowHandle();
    if (other->isVisible() && handle && handle->transientParent() == window.windowHandle())
      XSetTransientForHint(x, static_cast<Window>(other->winId()),
                           static_cast<Window>(window.winId()));
  }
}

}  // namespace

// Qt clears WM_TRANSIENT_FOR of a plain window each time it shows it, so the
// hint goes after the show, on Qt's own X connection: queued behind Qt's
// requests, not beside them.
void KeepAboveGimpDisplay(QWidget& window, int32_t display) {
  if (display <= 0) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return;  // not on X11
  const Window gimpWindow = static_cast<Window>(gimp_display_get_window_handle(display));
  if (gimpWindow == 0) return;
  XSetTransientForHint(x11->display(), static_cast<Window>(window.winId()), gimpWindow);
  RenewTransientsOf(x11->display(), window);
  XFlush(x11->display());
}

}  // namespace tavik
