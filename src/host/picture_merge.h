#pragma once
// What a write-back puts in a picture file: the file's own pixels wherever
// the painting left them as they were, the painting's where it changed
// them. Untouched pixels keep their depth, alpha and exact values. A changed
// pixel takes the painting's alpha when the painting has an alpha plane, and
// is opaque when it has none (the screen showed it so); its 8-bit values are
// widened to 16 bits as value x 257 in a 16-bit picture; a grey picture
// stays grey while every changed pixel is grey and opaque.
#include <QImage>
#include <optional>

#include "core/plane.h"

namespace tavik {

// The picture to write, or nothing when the planes hold exactly the
// colours (and alpha, when given) of `source` (as QImage::Format_ARGB32
// gives them): then the file needs no write. The planes must have the
// source's size.
std::optional<QImage> MergePainting(const QImage& source, const Plane& red, const Plane& green,
                                    const Plane& blue, const Plane* alpha = nullptr);

}  // namespace tavik
