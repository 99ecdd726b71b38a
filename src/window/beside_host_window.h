#pragma once
// Where the canvas opens inside a host program with a window of its own
// (GIMP's image window): where its frame covers the least of the host's
// canvas, then the least of the host's window (beside it where the screen
// has room, else over its docks rather than its canvas), the painter's
// last place first among equals; always wholly on the available area.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace tavik {

struct HostWindowParts {
  QRect window;  // the host's window, on the screen
  QRect canvas;  // the part of it that shows the picture (the window less its docks)
};

// The frame's top-left corner; kept is where the painter last put it.
QPoint CanvasFrameBesideHost(QSize frame, const HostWindowParts& host, const QRect& available,
                             std::optional<QPoint> kept = std::nullopt);

}  // namespace tavik
