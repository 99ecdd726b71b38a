#pragma once
// Where a send writes: the boxes around the painted pixels, found by GIMP's
// 64-pixel tiles, so that the undo step GIMP keeps for the send holds about
// the tiles the painting touched, not the box around all of it.
#include <QPoint>
#include <QRect>
#include <vector>

#include "core/plane.h"

namespace tavik {

// GIMP's tiles are 64 pixels square, counted from the layer's top left.
constexpr int kGimpTileSide = 64;

// Past this many boxes a send writes the one box around them all: each box
// is a write and an undo item of its own.
constexpr size_t kMostSendBoxes = 16;

// painted marks (non-zero) the pixels the send changes, over the rectangle
// of the layer whose top left is at. Each group of touching changed tiles
// gives one box: the bounds of its painted pixels, in layer coordinates.
// None when nothing is marked.
std::vector<QRect> GimpSendBoxes(const Plane& painted, QPoint at);

}  // namespace tavik
