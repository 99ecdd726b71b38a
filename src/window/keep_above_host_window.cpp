#include "window/keep_above_host_window.h"

#ifdef TAVIK_HAS_X11
#include <QApplication>
#include <QWindow>

// Xlib's macros (None, Status, Bool) would break Qt's headers: it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace tavik {

#ifdef TAVIK_HAS_X11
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
void KeepAboveHostWindow(QWidget& window, uint64_t hostWindow) {
  if (hostWindow == 0) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return;  // not on X11
  XSetTransientForHint(x11->display(), static_cast<Window>(window.winId()),
                       static_cast<Window>(hostWindow));
  RenewTransientsOf(x11->display(), window);
  XFlush(x11->display());
}
#else
// Built without Xlib: the window manager stacks the windows as it likes.
void KeepAboveHostWindow(QWidget& /*window*/, uint64_t /*hostWindow*/) {}
#endif

}  // namespace tavik
