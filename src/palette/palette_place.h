#pragma once
// Where the palette stands: beside its owner, the canvas window, on the side
// with room, its top at the owner's top, all of it on the screen.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tavik {

// The gap between the two windows' frames, in pixels.
constexpr int kPaletteGap = 8;

// The palette frame's top-left corner beside the owner's frame, on the
// screen's available area. Right of the owner where there is room, else
// left of it, else on the side with more room, kept on the screen.
QPoint PaletteBeside(const QRect& ownerFrame, QSize paletteFrame, const QRect& screen);

// The palette frame's top-left corner after its owner's frame went from
// `ownerBefore` to `ownerAfter` (a move or a resize): a palette right of the
// owner keeps its gap to the owner's right edge, any other to its left
// edge, and its height to its top; then it is kept on the screen, and where
// that would lay it over the owner, it goes beside the owner again.
QPoint PaletteAfterOwnerChange(const QRect& paletteFrame, const QRect& ownerBefore,
                               const QRect& ownerAfter, const QRect& screen);

// A place kept from an earlier run, moved onto the screen.
QPoint KeptOnScreen(QPoint topLeft, QSize paletteFrame, const QRect& screen);

}  // namespace tavik
