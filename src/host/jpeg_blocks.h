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

// The number of MCUs across and down a JPEG's pixels, and their size in
// pixels, as its header gives them; nothing when it cannot be read.
struct McuGrid {
  int across = 0, down = 0;
  int width = 0, height = 0;  // pixels of one MCU
};
std::optional<McuGrid> McuGridOf(const QByteArray& jpeg);

}  // namespace tavik
