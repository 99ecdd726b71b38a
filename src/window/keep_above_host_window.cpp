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

namespace {

// The largest window shown within window, a few levels down, on the screen.
void LargestWithin(Display* x, Window window, int depth, QRect& largest, int64_t below) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (depth == 0 || !XQueryTree(x, window, &root, &parent, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes seen{};
    int sx = 0, sy = 0;
    Window child = 0;
    if (!XGetWindowAttributes(x, children[i], &seen) || seen.map_state != IsViewable ||
        !XTranslateCoordinates(x, children[i], root, 0, 0, &sx, &sy, &child))
      continue;
    const int64_t area = int64_t{seen.width} * seen.height;
    if (area < below && area > int64_t{largest.width()} * largest.height())
      largest = QRect(sx, sy, seen.width, seen.height);
    LargestWithin(x, children[i], depth - 1, largest, below);
  }
  if (children) XFree(children);
}

}  // namespace

std::optional<HostWindowParts> HostWindowPartsOf(uint64_t hostWindow) {
  if (hostWindow == 0) return std::nullopt;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return std::nullopt;
  Display* x = x11->display();
  const auto window = static_cast<Window>(hostWindow);
  XWindowAttributes seen{};
  int sx = 0, sy = 0;
  Window child = 0;
  if (!XGetWindowAttributes(x, window, &seen) ||
      !XTranslateCoordinates(x, window, seen.root, 0, 0, &sx, &sy, &child))
    return std::nullopt;
  HostWindowParts parts{QRect(sx, sy, seen.width, seen.height), QRect()};
  // A part that leaves a tenth of the window or more beside it; docks are
  // no larger than the canvas, so it holds a fifth of the window at least.
  const int64_t area = int64_t{seen.width} * seen.height;
  LargestWithin(x, window, 4, parts.canvas, area * 9 / 10);
  if (int64_t{parts.canvas.width()} * parts.canvas.height() < area / 5) parts.canvas = parts.window;
  return parts;
}
#else
// Built without Xlib: the window manager stacks the windows as it likes.
void KeepAboveHostWindow(QWidget& /*window*/, uint64_t /*hostWindow*/) {}
std::optional<HostWindowParts> HostWindowPartsOf(uint64_t /*hostWindow*/) { return std::nullopt; }
#endif

}  // namespace tavik
