#pragma once
// BMP pictures with alpha, which Qt writes without it: 32 bits a pixel with
// an alpha mask (a version 4 header), as other programs read them.
#include <QByteArray>
#include <QImage>
#include <optional>

namespace tavik {

// image (its alpha kept) as a 32-bit BMP, the pixels-per-metre of the BMP
// `original` kept when it has them.
QByteArray EncodeBmpWithAlpha(const QImage& image, const QByteArray& original);

// image written into the 32-bit BI_RGB BMP `original` of its size: the
// headers and whatever follows the pixels byte for byte, and each pixel's
// fourth byte, which many programs take for alpha, as it was there (or the
// image's alpha, when it has one). Nothing when original is not such a BMP.
std::optional<QByteArray> EncodeBmpKeeping32(const QImage& image, const QByteArray& original);

}  // namespace tavik
