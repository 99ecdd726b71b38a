#pragma once
// A PNG's pixel data (the zlib stream its IDAT chunks carry): each row in
// the file's byte order, filtered with the filter libpng's heuristic picks
// for it (the least sum of the filtered bytes taken as signed), the rows
// shared between two threads, then compressed by libdeflate, smaller than
// zlib at its default level in the time of zlib's level 4.
#include <QByteArray>
#include <QImage>
#include <functional>

namespace tavik {

struct PngRowFormat {
  int bytesPerPixel = 0;  // of a row in the file, 1 to 8
  int rowBytes = 0;       // of a row in the file, without its filter byte
  // Writes row y of the picture in the file's byte order to `out`.
  std::function<void(int y, uint8_t* out)> rowOf;
};

// The zlib stream of `height` rows; empty when there is no memory for it.
QByteArray FilteredAndDeflated(int height, const PngRowFormat& format);

}  // namespace tavik
