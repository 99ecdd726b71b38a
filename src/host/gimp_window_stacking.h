#pragma once
// Keeps a window of ours above GIMP's image window, as a transient window of
// it, so the window manager never lets the image window cover it.
#include <QWidget>

namespace tavik {

// Makes window, once shown, transient for the window of GIMP's display. Only
// on X11 (Qt's xcb platform); elsewhere, or without a display, nothing happens.
void KeepAboveGimpDisplay(QWidget& window, int32_t display);

}  // namespace tavik
