#pragma once
// PNG files made with a filter chosen per row and libdeflate (png_rows.h),
// as small as other tools write them, and, over an older PNG, its
// metadata chunks copied byte for byte.
#include <QByteArray>
#include <QImage>

namespace tavik {

// image as a PNG: grey, RGB or RGBA, 8 or 16 bits a sample as the image's
// format holds them (another format is written as 8-bit RGB or RGBA).
// Raises OutOfMemory when there is no memory for it.
QByteArray EncodePng(const QImage& image);

// The same, carrying over the chunks of the PNG `original` that describe
// the picture rather than its pixels: text, EXIF, colour profile and
// space, gamma, physical size, time, and any other chunk marked safe to
// copy; the background colour and significant bits only when the colour
// type and depth are unchanged. Palette and transparency chunks stay
// behind (the pixels carry their colours and alpha now).
QByteArray EncodePngKeeping(const QImage& image, const QByteArray& original);

// Whether `bytes` are a PNG with a chunk that claims more bytes than the
// file has left: libpng would ask for all of them before it fails (a
// 64-byte file can claim a gigabyte), so such a file is damaged, not read.
bool PngChunkRunsPastEnd(const QByteArray& bytes);

}  // namespace tavik
