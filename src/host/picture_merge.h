#pragma once
// What a write-back puts in a picture file: the file's own pixels wherever
// the painting left them as they were, the painting's colours where it
// changed them. Untouched pixels keep their depth, alpha and exact values;
// a changed pixel is opaque (the screen showed it so), its 8-bit colour
// widened to 16 bits as value x 257 in a 16-bit picture; a grey picture
// stays grey while every changed pixel is grey.
#include <QImage>
#include <optional>

#include "core/plane.h"

namespace tavik {

// The picture to write, or nothing when the planes hold exactly the
// colours of `source` (as QImage::Format_ARGB32 gives them): then the file
// needs no write. The planes must have the source's size.
std::optional<QImage> MergePainting(const QImage& source, const Plane& red, const Plane& green,
                                    const Plane& blue);

}  // namespace tavik
