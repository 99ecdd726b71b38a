/*
 * Turns rows supplied by a PngRowFormat callback into one zlib stream. Each row is tried under all
 * five PNG filters, and the filter with the least sum of its bytes taken as signed is kept, its
 * type byte stored before the row. FilteredAndDeflated splits the rows between a second thread and
 * the calling one, each half writing its own slice of one shared buffer, then compresses the whole
 * buffer in one libdeflate call. Both threads call rowOf at the same time, so it must allow that.
 */
#include "host/file/png_rows.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace tavik {

namespace {

// libdeflate's level 6: within 5 % of ImageMagick's PNGs on photographs
// and flat artwork alike, at about zlib level 4's speed.
constexpr int kDeflateLevel = 6;

// The values are the PNG filter type bytes written before each row, so they must keep the order 0
// to 4.
enum Filter : uint8_t { kNone, kSub, kUp, kAverage, kPaeth, kFilterCount };

// Picks whichever of left, up and upper-left lies nearest to left + up - upLeft, ties going to
// left, then up. With left 10, up 20 and upLeft 15, the estimate is 15 and the distances are 5, 5
// and 0, so the result is 15.
uint8_t PaethPredictor(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
            toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// row filtered with `filter` against the row above into out; returns the
// sum of the filtered bytes taken as signed, by which libpng chooses.
template <Filter filter>
uint64_t FilterRow(const uint8_t* row, const uint8_t* above, int bytes, int bpp, uint8_t* out) {
  uint64_t sum = 0;
  for (int i = 0; i < bytes; ++i) {
    // Bytes of the first pixel have no left neighbour, so left and upper-left count as 0 there.
    const int left = i >= bpp ? row[i - bpp] : 0;
    const int upLeft = i >= bpp ? above[i - bpp] : 0;
    uint8_t value = row[i];
    if constexpr (filter == kSub) value = static_cast<uint8_t>(row[i] - left);
    if constexpr (filter == kUp) value = static_cast<uint8_t>(row[i] - above[i]);
    if constexpr (filter == kAverage)
      value = static_cast<uint8_t>(row[i] - ((left + above[i]) >> 1));
    if constexpr (filter == kPaeth)
      value = static_cast<uint8_t>(row[i] - PaethPredictor(left, above[i], upLeft));
    out[i] = value;
    // Taken as signed, 250 counts as 6, so small negative differences score as low as small
    // positive ones.
    sum += static_cast<uint64_t>(std::abs(static_cast<int>(static_cast<int8_t>(value))));
  }
  return sum;
}

using RowFilter = uint64_t (*)(const uint8_t*, const uint8_t*, int, int, uint8_t*);
// Indexed by Filter, so kFilters[f] applies filter f.
constexpr RowFilter kFilters[kFilterCount] = {FilterRow<kNone>, FilterRow<kSub>, FilterRow<kUp>,
                                              FilterRow<kAverage>, FilterRow<kPaeth>};

// Rows first to last (not included) into `filtered`, each after its filter
// byte.
void FilterRows(int first, int last, const PngRowFormat& format, uint8_t* filtered) {
  const auto bytes = static_cast<size_t>(format.rowBytes);
  // above starts as zeros because the first image row is filtered against an all-zero row.
  std::vector<uint8_t> above(bytes, 0), row(bytes), trial(bytes), best(bytes);
  // The lower half's first row is filtered against the real row before it, so splitting the work
  // changes no byte.
  if (first > 0) format.rowOf(first - 1, above.data());
  for (int y = first; y < last; ++y) {
    format.rowOf(y, row.data());
    uint64_t least = UINT64_MAX;
    Filter chosen = kNone;
    for (int f = kNone; f < kFilterCount; ++f) {
      const uint64_t sum = kFilters[f](row.data(), above.data(), format.rowBytes,
                                       format.bytesPerPixel, trial.data());
      // On ties the strictly-less test keeps the lower-numbered filter. Swapping keeps the winner
      // without copying, and the next filter overwrites the stale bytes left in trial.
      if (sum < least) {
        least = sum;
        chosen = static_cast<Filter>(f);
        best.swap(trial);
      }
    }
    // Each row takes rowBytes + 1 bytes at a fixed offset, so the two threads write disjoint parts
    // of the buffer.
    uint8_t* out = filtered + static_cast<size_t>(y) * (bytes + 1);
    out[0] = chosen;
    std::copy(best.begin(), best.end(), out + 1);
    // The unfiltered row becomes the next row's row above. The old above buffer is overwritten by
    // the next rowOf.
    above.swap(row);
  }
}

// c is null when libdeflate could not allocate. It is freed on every return, including early ones.
struct Compressor {
  libdeflate_compressor* c = libdeflate_alloc_compressor(kDeflateLevel);
  ~Compressor() {
    if (c) libdeflate_free_compressor(c);
  }
};

}  // namespace

QByteArray FilteredAndDeflated(int height, const PngRowFormat& format) {
  // With height 2 and rowBytes 6 this gives 14 bytes: a filter byte and 6 sample bytes per row.
  const size_t size = static_cast<size_t>(height) * (static_cast<size_t>(format.rowBytes) + 1);
  // nothrow gives null instead of throwing, and the caller then gets an empty array.
  std::unique_ptr<uint8_t[]> filtered(new (std::nothrow) uint8_t[size]);
  if (!filtered) return {};
  // With height 5 the calling thread filters rows 0 and 1 and the other thread rows 2 to 4. With
  // height 1 the other thread does the single row.
  const int half = height / 2;
  std::thread lower([&] { FilterRows(half, height, format, filtered.get()); });
  FilterRows(0, half, format, filtered.get());
  // The lambda captures by reference, so the join must come before compressing and before anything
  // leaves scope.
  lower.join();
  Compressor compressor;
  if (!compressor.c) return {};
  QByteArray stream;
  // The bound is the worst-case output size; a result of 0 means the stream did not fit.
  stream.resize(static_cast<qsizetype>(libdeflate_zlib_compress_bound(compressor.c, size)));
  const size_t written = libdeflate_zlib_compress(compressor.c, filtered.get(), size, stream.data(),
                                                  static_cast<size_t>(stream.size()));
  if (written == 0) return {};
  stream.resize(static_cast<qsizetype>(written));
  return stream;
}

}  // namespace tavik
