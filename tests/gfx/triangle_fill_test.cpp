#include "gfx/triangle_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "core/run_error.h"

namespace tavik {

namespace {

constexpr uint32_t kUntouched = 0x12345678;  // never a value the fill writes (alpha 0x12)

// A buffer with spare pixels at the end of every row, so that a write past
// the width shows.
struct Canvas {
  int32_t width, height, stride;
  std::vector<uint32_t> pixels;

  Canvas(int32_t w, int32_t h, int32_t padding = 3)
      : width(w), height(h), stride(w + padding), pixels(size_t(stride) * h, kUntouched) {}

  void Fill(const TriVertex& v0, const TriVertex& v1, const TriVertex& v2) {
    GradientFillTriangle({pixels.data(), width, height, stride}, v0, v1, v2);
  }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * stride + x]; }
  bool Written(int x, int y) const { return At(x, y) != kUntouched; }
  int Red(int x, int y) const { return (At(x, y) >> 16) & 0xFF; }
  int Green(int x, int y) const { return (At(x, y) >> 8) & 0xFF; }
  int Blue(int x, int y) const { return At(x, y) & 0xFF; }
  int RowCount(int y) const {
    int n = 0;
    for (int x = 0; x < width; ++x) n += Written(x, y);
    return n;
  }
  bool PaddingUntouched() const {
    for (int y = 0; y < height; ++y)
      for (int x = width; x < stride; ++x)
        if (At(x, y) != kUntouched) return false;
    return true;
  }
};

TriVertex Vertex(int32_t x, int32_t y, uint16_t r = 65025, uint16_t g = 65025, uint16_t b = 65025) {
  return {x, y, r, g, b};
}

// The colour triangle of an 81 x 81 picker for hue 0 (red).
constexpr int kPicker = 81;
const TriVertex kWhiteCorner = Vertex(0, 0);
const TriVertex kBlackCorner = Vertex(0, kPicker, 0, 0, 0);
const TriVertex kHueCorner = Vertex(kPicker, kPicker / 2, 65025, 0, 0);

// Independent coverage rule: the pixel centre, nudged by (e, e^2) for an
// infinitesimal e, lies strictly inside. The nudge settles centres on an edge
// as the top-left rule does. Exact in doubled integer coordinates.
bool CentreInside(const std::array<TriVertex, 3>& v, int64_t x, int64_t y) {
  const int64_t px = 2 * x + 1, py = 2 * y + 1;
  const int64_t area = (int64_t(v[1].x) - v[0].x) * (int64_t(v[2].y) - v[0].y) -
                       (int64_t(v[2].x) - v[0].x) * (int64_t(v[1].y) - v[0].y);
  if (area == 0) return false;
  const int64_t orient = area > 0 ? 1 : -1;
  for (int i = 0; i < 3; ++i) {
    const TriVertex& a = v[i];
    const TriVertex& b = v[(i + 1) % 3];
    const int64_t ex = orient * (int64_t(b.x) - a.x), ey = orient * (int64_t(b.y) - a.y);
    // Edge function w(p) = ex (p.y - a.y) - ey (p.x - a.x), with its slopes.
    const int64_t w = ex * (py - 2 * a.y) - ey * (px - 2 * a.x);
    const int64_t dwdx = -ey, dwdy = ex;
    const int64_t first = w != 0 ? w : dwdx != 0 ? dwdx : dwdy;
    if (first <= 0) return false;
  }
  return true;
}

struct CoverageCase {
  const char* name;
  std::array<TriVertex, 3> v;
};

// Both orientations, flat tops and bottoms, centres exactly on edges and
// vertices, thin slivers, and triangles reaching outside a 24 x 20 buffer.
const CoverageCase kCoverageCases[] = {
    {"picker triangle shrunk", {Vertex(0, 0), Vertex(0, 20), Vertex(20, 10)}},
    {"clockwise", {Vertex(2, 3), Vertex(20, 7), Vertex(9, 18)}},
    {"counter-clockwise", {Vertex(2, 3), Vertex(9, 18), Vertex(20, 7)}},
    {"flat top", {Vertex(3, 2), Vertex(19, 2), Vertex(11, 17)}},
    {"flat bottom", {Vertex(11, 1), Vertex(3, 17), Vertex(19, 17)}},
    {"centres on edges", {Vertex(1, 1), Vertex(21, 1), Vertex(1, 11)}},
    {"right angle on the right", {Vertex(20, 2), Vertex(20, 18), Vertex(4, 18)}},
    {"sliver", {Vertex(0, 0), Vertex(23, 19), Vertex(22, 19)}},
    {"one pixel", {Vertex(5, 5), Vertex(6, 5), Vertex(5, 6)}},
    {"reaching outside", {Vertex(-15, -9), Vertex(40, 6), Vertex(5, 33)}},
    {"covering the buffer", {Vertex(-100, -100), Vertex(200, -100), Vertex(-100, 200)}},
};

TEST(GradientFillTriangle, CoversExactlyThePixelsWhoseCentresAreInside) {
  for (const CoverageCase& c : kCoverageCases) {
    Canvas canvas(24, 20);
    canvas.Fill(c.v[0], c.v[1], c.v[2]);
    for (int y = 0; y < canvas.height; ++y)
      for (int x = 0; x < canvas.width; ++x)
        ASSERT_EQ(canvas.Written(x, y), CentreInside(c.v, x, y))
            << c.name << " at (" << x << ", " << y << ")";
    EXPECT_TRUE(canvas.PaddingUntouched()) << c.name;
  }
}

// A 20 x 20 square split along either diagonal, whose pixel centres lie
// exactly on the shared edge: every pixel of the square is covered once.
TEST(GradientFillTriangle, NeighboursNeitherOverlapNorLeaveGaps) {
  const TriVertex a = Vertex(0, 0), b = Vertex(20, 0), c = Vertex(0, 20), d = Vertex(20, 20);
  const std::array<std::array<TriVertex, 3>, 2> splits[] = {
      {{{a, b, c}, {b, d, c}}},
      {{{a, b, d}, {a, d, c}}},
  };
  for (const auto& halves : splits) {
    std::vector<int> hits(24 * 20, 0);
    for (const auto& tri : halves) {
      Canvas canvas(24, 20);
      canvas.Fill(tri[0], tri[1], tri[2]);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) hits[y * 24 + x] += canvas.Written(x, y);
    }
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 24; ++x)
        ASSERT_EQ(hits[y * 24 + x], x < 20 ? 1 : 0) << "(" << x << ", " << y << ")";
  }
}

TEST(GradientFillTriangle, MaskAndColoredFillCoverTheSamePixels) {
  Canvas mask(kPicker, kPicker), fill(kPicker, kPicker);
  mask.Fill(Vertex(0, 0), Vertex(0, kPicker), Vertex(kPicker, kPicker / 2));
  for (uint16_t green : {0, 32640, 65025}) {
    std::fill(fill.pixels.begin(), fill.pixels.end(), kUntouched);
    fill.Fill(kWhiteCorner, kBlackCorner, Vertex(kPicker, kPicker / 2, 65025, green, 0));
    for (int y = 0; y < kPicker; ++y)
      for (int x = 0; x < kPicker; ++x)
        ASSERT_EQ(fill.Written(x, y), mask.Written(x, y)) << "(" << x << ", " << y << ")";
  }
  for (int y = 0; y < kPicker; ++y)
    for (int x = 0; x < kPicker; ++x)
      if (mask.Written(x, y)) {
        ASSERT_EQ(mask.At(x, y), 0xFFFEFEFEu);
      }
}

TEST(GradientFillTriangle, PickerTriangleColors) {
  Canvas canvas(kPicker, kPicker);
  canvas.Fill(kWhiteCorner, kBlackCorner, kHueCorner);
  // The white corner shows the high byte of 65025.
  EXPECT_EQ(canvas.At(0, 0), 0xFFFEFEFEu);
  // The left edge runs from white through mid grey to black.
  const int y = kPicker / 2;
  EXPECT_EQ(canvas.Red(0, y), canvas.Green(0, y));
  EXPECT_EQ(canvas.Green(0, y), canvas.Blue(0, y));
  EXPECT_NEAR(canvas.Red(0, y), 128, 1);
  EXPECT_LE(canvas.Red(0, kPicker - 1), 3);
  // Toward the hue corner the colour turns red.
  const int tip = canvas.RowCount(y) - 1;
  EXPECT_GE(canvas.Red(tip, y), 250);
  EXPECT_LE(canvas.Green(tip, y), 3);
  EXPECT_LE(canvas.Blue(tip, y), 3);
}

TEST(GradientFillTriangle, PickerRowsAreSymmetricAsTheGeometryAllows) {
  Canvas canvas(kPicker, kPicker);
  canvas.Fill(kWhiteCorner, kBlackCorner, kHueCorner);
  int total = 0;
  for (int y = 0; y < kPicker; ++y) {
    const int count = canvas.RowCount(y);
    total += count;
    // Every row is one run from the left edge.
    for (int x = 0; x < kPicker; ++x) ASSERT_EQ(canvas.Written(x, y), x < count);
    // The tip sits at row 40, half a row above the middle of rows 0..80, so a
    // row and its mirror differ by less than the tip's two-pixel slope.
    EXPECT_LE(std::abs(count - canvas.RowCount(kPicker - 1 - y)), 2) << "row " << y;
  }
  EXPECT_NEAR(total, kPicker * kPicker / 2.0, kPicker / 2.0);
}

TEST(GradientFillTriangle, SymmetricTriangleCoversMirroredPixels) {
  Canvas canvas(81, 80);
  canvas.Fill(Vertex(0, 0), Vertex(0, 80), Vertex(80, 40));
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 81; ++x)
      ASSERT_EQ(canvas.Written(x, y), canvas.Written(x, 79 - y)) << "(" << x << ", " << y << ")";
}

// red = 255 x at point (x, y): the high byte is floor(255 x / 256), which
// differs from rounding and from reading at the pixel centre.
TEST(GradientFillTriangle, ChannelIsTheHighByteOfTheValueAtThePixelPoint) {
  Canvas canvas(256, 4);
  canvas.Fill(Vertex(0, 0, 0, 0, 0), Vertex(256, 0, 65280, 0, 0), Vertex(0, 256, 0, 0, 0));
  for (int x = 0; x < 250; ++x) ASSERT_EQ(canvas.Red(x, 1), 255 * x / 256) << "x " << x;
}

TEST(GradientFillTriangle, DegenerateTrianglesWriteNothing) {
  const CoverageCase cases[] = {
      {"one point", {Vertex(5, 5), Vertex(5, 5), Vertex(5, 5)}},
      {"collinear", {Vertex(0, 0), Vertex(10, 5), Vertex(20, 10)}},
      {"horizontal line", {Vertex(0, 4), Vertex(23, 4), Vertex(9, 4)}},
  };
  for (const CoverageCase& c : cases) {
    Canvas canvas(24, 20);
    canvas.Fill(c.v[0], c.v[1], c.v[2]);
    EXPECT_TRUE(std::all_of(canvas.pixels.begin(), canvas.pixels.end(), [](uint32_t p) {
      return p == kUntouched;
    })) << c.name;
  }
}

TEST(GradientFillTriangle, ExtremePositionsAreClippedSafely) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  Canvas canvas(24, 20);
  canvas.Fill(Vertex(kMin, kMin, 0, 0, 0), Vertex(kMax, 0, 65535, 0, 0), Vertex(0, kMax));
  EXPECT_TRUE(canvas.PaddingUntouched());
  Canvas outside(24, 20);
  outside.Fill(Vertex(30, 0), Vertex(60, 5), Vertex(40, 19));
  outside.Fill(Vertex(0, -20), Vertex(20, -20), Vertex(10, -1));
  EXPECT_TRUE(std::all_of(outside.pixels.begin(), outside.pixels.end(),
                          [](uint32_t p) { return p == kUntouched; }));
}

TEST(ToColor16, PassesTheChannelRangeAndRefusesTheRest) {
  for (int32_t ok : {0, 1, 65025, 65535}) EXPECT_EQ(ToColor16(ok), ok);
  for (int32_t bad :
       {-1, 65536, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    try {
      ToColor16(bad);
      ADD_FAILURE() << bad << " passed";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number(), errors::Overflow);
    }
  }
}

}  // namespace

}  // namespace tavik
