#pragma once
// Writing a painted JPEG back without generation loss outside the painting:
// the file's own DCT coefficients are kept for every block the painting did
// not touch, through libjpeg-turbo's coefficient interface (as lossless
// JPEG tools do).
#include <QByteArray>
#include <QImage>
#include <optional>
#include <string>

namespace tavik {

// The JPEG `original`, whose decoded pixels are `before`, with the pixels of
// `after` (same size) where they differ from `before`. Every block group
// (MCU) holding a changed pixel is encoded anew from `after` with the
// original's quantisation tables and sampling; every other block's
// coefficients are copied untouched, and so are all its markers (EXIF,
// ICC, XMP, comments), its progressive or arithmetic coding and restart
// interval. Untouched blocks then decode exactly as before. Nothing, with
// `why` told, where that cannot be done: a colour space other than grey,
// YCbCr or RGB, colours painted on a grey JPEG, a file libjpeg refuses.
std::optional<QByteArray> RewriteChangedBlocks(const QByteArray& original, const QImage& before,
                                               const QImage& after, std::string& why);

// The JPEG `encoded` with the metadata of the JPEG `original` in place of
// its own: every APPn and COM segment before the first scan of original,
// byte for byte and in order. For a picture that had to be encoded whole.
QByteArray WithMetadataOf(const QByteArray& original, const QByteArray& encoded);

}  // namespace tavik
