#pragma once
// The red, green and blue planes of a decoded picture, made in one pass.
#include <QImage>
#include <array>

#include "core/plane.h"

namespace tavik {

// The three colour planes of image (any format; Format_RGB32 and
// Format_ARGB32 are read as they are, others converted first). An empty
// image gives empty planes; memory that runs out is an OutOfMemory error.
std::array<Plane, 3> SplitColours(const QImage& image);

}  // namespace tavik
