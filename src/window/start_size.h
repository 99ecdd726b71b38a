#pragma once
// The canvas window's size at start: the client area is the picture's size,
// as long as that fits in the room the screen leaves; a larger picture gets
// a client area as large as the room and is fitted into it.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

namespace tavik {

// What the frame and the menu bar around the client area take: the frame is
// not known before the window is first shown, so this is a generous guess.
constexpr QMargins kFrameAllowance(10, 40, 10, 10);

struct StartSize {
  int32_t width, height;   // client area, pixels
  bool wholePictureAt100;  // false: fit the picture into the window
};

// The room for the client area on a screen whose available area is given.
QSize ClientRoom(const QRect& available, QMargins frame, int32_t menuHeight);

StartSize StartClientSize(int32_t imageWidth, int32_t imageHeight, QSize room);

// A canvas window's place and client size (kept from an earlier run, or
// after 1:1) brought wholly onto the available area: the client no larger
// than the room there, the window moved in so that its frame, as the
// margins guess it, stays on the area. The rectangle is the window's
// top-left corner and its client size.
QRect CanvasOnScreen(const QRect& canvas, QMargins frame, int32_t menuHeight,
                     const QRect& available);

// The canvas frame's top-left corner when no place is kept: the canvas and
// the palette beside it, gap between, centred as a pair on the available
// area with their tops level, so that the taller of the two fits whole.
QPoint CanvasStart(QSize canvasFrame, QSize paletteFrame, int32_t gap, const QRect& available);

}  // namespace tavik
