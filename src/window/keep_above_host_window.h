#pragma once
// Keeps a window of ours above the host's own window (GIMP's image window),
// as a transient window of it, so the window manager never lets the host's
// window cover it.
#include <QWidget>
#include <cstdint>
#include <optional>

#include "window/beside_host_window.h"

namespace tavik {

// Makes window, once shown, transient for the X11 window hostWindow. Only
// on X11 (Qt's xcb platform); elsewhere, or for a handle of 0, nothing happens.
void KeepAboveHostWindow(QWidget& window, uint64_t hostWindow);

// The host's X11 window on the screen and the part of it that shows the
// picture: its largest window within, where there is one that leaves room
// for docks, else all of it. None off X11 or for a handle of 0.
std::optional<HostWindowParts> HostWindowPartsOf(uint64_t hostWindow);

}  // namespace tavik
