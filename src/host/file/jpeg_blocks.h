#pragma once
// Writing a painted JPEG back without generation loss outside the painting:
// the file's own DCT coefficients are kept for every block the painting did
// not touch, through libjpeg-turbo's coefficient interface (as lossless
// JPEG tools do).
#include <QByteArray>
#include <QImage>
#include <array>
#include <optional>
#include <string>

#include "core/plane.h"
#include "host/file/plane_cells.h"

namespace tavik {

// The JPEG `original`, whose decoded pixels are `before`, with the pixels of
// `after` (same size) where they differ from `before`. Every block group
// (MCU) holding a changed pixel is encoded anew from `after` with the
// original's quantisation tables and sampling; every other block's
// coefficients are copied untouched, and so are all its markers (EXIF,
// ICC, XMP, comments), its progressive or arithmetic coding and restart
// interval. Untouched blocks then decode exactly as before. A CMYK or YCCK
// JPEG's changed blocks are encoded in its own colour space: Adobe's
// inverted CMYK, as decoders read it, the file's own inks kept for every
// pixel left as it was. Nothing, with `why` told, where that cannot be
// done: another colour space, colours painted on a grey JPEG, a file
// libjpeg refuses.
std::optional<QByteArray> RewriteChangedBlocks(const QByteArray& original, const QImage& before,
                                               const QImage& after, std::string& why);

// The same for a JPEG in three colours (YCbCr or RGB) painted with the
// colour planes `planes` (red, green, blue; its size), whose cells `cells`
// marks where they differ from the picture's pixels: every MCU holding
// such a cell is encoded anew from the planes, and nothing but the file is
// decoded. Nothing, with `why` told, for another JPEG or one libjpeg refuses.
std::optional<QByteArray> RewriteChangedCells(const QByteArray& original,
                                              const std::array<const Plane*, 3>& planes,
                                              const CellMap& cells, std::string& why);

// The JPEG `encoded` with the metadata of the JPEG `original` in place of
// its own: every APPn and COM segment before the first scan of original,
// byte for byte and in order, but Adobe's APP14, which tells how the
// original's colours were coded. For a picture that had to be encoded whole.
QByteArray WithMetadataOf(const QByteArray& original, const QByteArray& encoded);

// Whether the JPEG's frame has four components (CMYK or YCCK): one a new
// encoding in YCbCr would not keep.
bool IsFourColourJpeg(const QByteArray& jpeg);

}  // namespace tavik
