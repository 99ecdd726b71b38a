#pragma once
// Keeps a window of ours above the host's own window (GIMP's image window),
// as a transient window of it, so the window manager never lets the host's
// window cover it.
#include <QWidget>
#include <cstdint>

namespace tavik {

// Makes window, once shown, transient for the X11 window hostWindow. Only
// on X11 (Qt's xcb platform); elsewhere, or for a handle of 0, nothing happens.
void KeepAboveHostWindow(QWidget& window, uint64_t hostWindow);

}  // namespace tavik
