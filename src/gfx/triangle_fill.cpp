#include "gfx/triangle_fill.h"

#include <algorithm>
#include <utility>

#include "core/run_error.h"

namespace tavik {

namespace {

// Wide enough for exact arithmetic on any int32 positions and 16-bit channels.
__extension__ typedef __int128 Wide;

Wide FloorDiv(Wide numerator, Wide positiveDenominator) {
  const Wide q = numerator / positiveDenominator;  // truncates toward zero
  return (numerator % positiveDenominator != 0 && numerator < 0) ? q - 1 : q;
}

Wide CeilDiv(Wide numerator, Wide positiveDenominator) {
  return -FloorDiv(-numerator, positiveDenominator);
}

// The first column whose pixel centre lies at or right of the edge a -> b
// (a.y < b.y) on row y: ceil(edgeX(y + 0.5) - 0.5), computed exactly. The row
// lies between a.y and b.y, so the result lies between a.x and b.x.
int64_t FirstColumnRightOf(const TriVertex& a, const TriVertex& b, int64_t y) {
  // edgeX(y + 0.5) = n / d
  const Wide d = 2 * (Wide(b.y) - a.y);
  const Wide n = Wide(a.x) * d + (Wide(b.x) - a.x) * (2 * Wide(y) + 1 - 2 * Wide(a.y));
  return static_cast<int64_t>(CeilDiv(2 * n - d, 2 * d));
}

// One channel over the image, exactly:
//   value(x, y) = (base + perX (x - v0.x) + perY (y - v0.y)) / den,
// and the step along a row, perX / den, as stepWhole + stepRest / den.
struct ChannelPlane {
  Wide base, perX, perY;
  int64_t stepWhole;
  Wide stepRest;
  int64_t lo, hi;  // the vertices' range
};

struct Gradient {
  Wide den;  // twice the triangle's area, > 0
  int32_t x0, y0;
  ChannelPlane r, g, b;
};

ChannelPlane PlaneOf(uint16_t TriVertex::*channel, const TriVertex& v0, const TriVertex& v1,
                     const TriVertex& v2, Wide signedArea2) {
  const Wide c0 = v0.*channel, dc1 = Wide(v1.*channel) - c0, dc2 = Wide(v2.*channel) - c0;
  const Wide dx1 = Wide(v1.x) - v0.x, dy1 = Wide(v1.y) - v0.y;
  const Wide dx2 = Wide(v2.x) - v0.x, dy2 = Wide(v2.y) - v0.y;
  const Wide sign = signedArea2 < 0 ? -1 : 1;
  const Wide den = sign * signedArea2;
  ChannelPlane plane;
  plane.base = c0 * den;
  plane.perX = sign * (dc1 * dy2 - dc2 * dy1);
  plane.perY = sign * (dc2 * dx1 - dc1 * dx2);
  const Wide whole = FloorDiv(plane.perX, den);
  plane.stepWhole = static_cast<int64_t>(whole);
  plane.stepRest = plane.perX - whole * den;
  plane.lo = std::min({v0.*channel, v1.*channel, v2.*channel});
  plane.hi = std::max({v0.*channel, v1.*channel, v2.*channel});
  return plane;
}

// A channel's value at one pixel of a row: whole + rest / den, 0 <= rest < den.
struct ChannelCursor {
  int64_t whole;
  Wide rest;
};

ChannelCursor StartAt(const ChannelPlane& plane, Wide den, Wide fromX, Wide fromY) {
  const Wide n = plane.base + plane.perX * fromX + plane.perY * fromY;
  const Wide whole = FloorDiv(n, den);
  return {static_cast<int64_t>(whole), n - whole * den};
}

void StepRight(ChannelCursor& cursor, const ChannelPlane& plane, Wide den) {
  cursor.whole += plane.stepWhole;
  cursor.rest += plane.stepRest;
  if (cursor.rest >= den) {
    cursor.rest -= den;
    ++cursor.whole;
  }
}

uint32_t HighByte(const ChannelCursor& cursor, const ChannelPlane& plane) {
  return static_cast<uint32_t>(std::clamp(cursor.whole, plane.lo, plane.hi)) >> 8;
}

// Writes columns [begin, end) of row y.
void FillRow(const PixelBuffer32& target, const Gradient& grad, int64_t y, int64_t begin,
             int64_t end) {
  if (begin >= end) return;
  const Wide fromX = Wide(begin) - grad.x0, fromY = Wide(y) - grad.y0;
  ChannelCursor r = StartAt(grad.r, grad.den, fromX, fromY);
  ChannelCursor g = StartAt(grad.g, grad.den, fromX, fromY);
  ChannelCursor b = StartAt(grad.b, grad.den, fromX, fromY);
  uint32_t* pixel = target.pixels + y * int64_t(target.stride) + begin;
  for (int64_t x = begin; x < end; ++x) {
    *pixel++ =
        0xFF000000u | HighByte(r, grad.r) << 16 | HighByte(g, grad.g) << 8 | HighByte(b, grad.b);
    StepRight(r, grad.r, grad.den);
    StepRight(g, grad.g, grad.den);
    StepRight(b, grad.b, grad.den);
  }
}

}  // namespace

void GradientFillTriangle(const PixelBuffer32& target, const TriVertex& v0, const TriVertex& v1,
                          const TriVertex& v2) {
  if (target.pixels == nullptr || target.width <= 0 || target.height <= 0) return;
  const Wide area2 =
      (Wide(v1.x) - v0.x) * (Wide(v2.y) - v0.y) - (Wide(v2.x) - v0.x) * (Wide(v1.y) - v0.y);
  if (area2 == 0) return;
  const Gradient grad{area2 < 0 ? -area2 : area2,
                      v0.x,
                      v0.y,
                      PlaneOf(&TriVertex::r, v0, v1, v2, area2),
                      PlaneOf(&TriVertex::g, v0, v1, v2, area2),
                      PlaneOf(&TriVertex::b, v0, v1, v2, area2)};

  const TriVertex* top = &v0;
  const TriVertex* mid = &v1;
  const TriVertex* bottom = &v2;
  if (mid->y < top->y) std::swap(mid, top);
  if (bottom->y < top->y) std::swap(bottom, top);
  if (bottom->y < mid->y) std::swap(bottom, mid);

  // Rows whose centre y + 0.5 lies in [top.y, bottom.y): top.y .. bottom.y - 1.
  // Each row's span runs between the long edge and the short edge beside it.
  const int64_t firstRow = std::max<int64_t>(top->y, 0);
  const int64_t endRow = std::min<int64_t>(bottom->y, target.height);
  for (int64_t y = firstRow; y < endRow; ++y) {
    const int64_t alongLong = FirstColumnRightOf(*top, *bottom, y);
    const int64_t alongShort =
        y < mid->y ? FirstColumnRightOf(*top, *mid, y) : FirstColumnRightOf(*mid, *bottom, y);
    const int64_t begin = std::clamp<int64_t>(std::min(alongLong, alongShort), 0, target.width);
    const int64_t end = std::clamp<int64_t>(std::max(alongLong, alongShort), 0, target.width);
    FillRow(target, grad, y, begin, end);
  }
}

uint16_t ToColor16(int32_t value) {
  if (value < 0 || value > 65535) throw RunError(errors::Overflow, "Overflow");
  return static_cast<uint16_t>(value);
}

}  // namespace tavik
