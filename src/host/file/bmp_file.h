#pragma once
// BMP pictures with alpha, which Qt writes without it: 32 bits a pixel with
// an alpha mask (a version 4 header), as other programs read them.
#include <QByteArray>
#include <QImage>

namespace tavik {

// image (its alpha kept) as a 32-bit BMP, the pixels-per-metre of the BMP
// `original` kept when it has them.
QByteArray EncodeBmpWithAlpha(const QImage& image, const QByteArray& original);

}  // namespace tavik
