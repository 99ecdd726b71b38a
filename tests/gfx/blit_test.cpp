#include "gfx/blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/canvas_planes.h"

namespace tavik {

namespace {

constexpr uint32_t kUntouched = 0x12345678;

struct Planes {
  Plane r, g, b;
  Planes(int w, int h) : r(w, h), g(w, h), b(w, h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        r.At(x, y) = uint8_t(x * 7 + y);
        g.At(x, y) = uint8_t(y * 11 + x);
        b.At(x, y) = uint8_t(x ^ (y * 3));
      }
  }
  uint32_t Expected(int x, int y) const {
    return 0xFF000000u | uint32_t(r.At(x, y)) << 16 | uint32_t(g.At(x, y)) << 8 | b.At(x, y);
  }
};

struct BlitCase {
  int width, height;
  float zoom;
  int x1, y1, x2, y2;  // x2, y2 exclusive
};

class BlitTest : public ::testing::TestWithParam<BlitCase> {};

// Every surface pixel of the scaled rectangle shows the image pixel it
// covers, and nothing outside the rectangle's columns and rows is written.
TEST_P(BlitTest, FillsTheScaledRectangleFromTheNearestPixel) {
  const BlitCase c = GetParam();
  const Planes planes(c.width, c.height);
  const int zw = int(std::floor(c.width * double(c.zoom)));
  const int zh = int(std::floor(c.height * double(c.zoom)));
  const int stride = (zw + 3) / 4 * 4;
  std::vector<uint32_t> surface(size_t(stride) * zh, kUntouched);
  t_smoothblit(planes.r.Data(), planes.g.Data(), planes.b.Data(), surface.data(), c.x1, c.y1, c.x2,
               c.y2, c.width + 1, c.height + 1, zw, zh, stride, c.zoom);

  const int firstX = int(std::floor(c.x1 * double(c.zoom)));
  const int firstY = int(std::floor(c.y1 * double(c.zoom)));
  const int wantW = int(std::floor((c.x2 - c.x1) * double(c.zoom)));
  const int wantH = int(std::floor((c.y2 - c.y1) * double(c.zoom)));
  for (int sy = 0; sy < zh; ++sy)
    for (int sx = 0; sx < stride; ++sx) {
      const uint32_t got = surface[size_t(sy) * stride + sx];
      const bool required =
          sx >= firstX && sx < firstX + wantW && sy >= firstY && sy < firstY + wantH;
      const int ix = int(std::floor(sx / double(c.zoom))),
                iy = int(std::floor(sy / double(c.zoom)));
      const bool inSpan = sx < std::ceil(c.x2 * double(c.zoom)) &&
                          sy < std::ceil(c.y2 * double(c.zoom)) && sx >= firstX && sy >= firstY &&
                          sx < zw;
      if (required) {
        ASSERT_EQ(got, planes.Expected(ix, iy)) << "surface " << sx << "," << sy;
      } else if (got != kUntouched) {
        ASSERT_TRUE(inSpan) << "wrote outside the rectangle at " << sx << "," << sy;
        ASSERT_EQ(got, planes.Expected(ix, iy));
      }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, BlitTest,
    ::testing::Values(BlitCase{37, 5, 1, 0, 0, 37, 5},    // whole, wide rows
                      BlitCase{37, 5, 1, 3, 1, 21, 4},    // part of it
                      BlitCase{101, 3, 1, 0, 0, 101, 3},  // width not a multiple of 4
                      BlitCase{9, 7, 2, 0, 0, 9, 7}, BlitCase{9, 7, 4, 2, 3, 5, 6},
                      BlitCase{9, 7, 1.25f, 1, 1, 8, 6}, BlitCase{10, 8, 0.5f, 0, 0, 10, 8},
                      BlitCase{10, 8, 0.25f, 3, 2, 9, 7}, BlitCase{11, 9, 0.3f, 0, 0, 11, 9}));

TEST(Blit, NonPositiveZoomWritesNothing) {
  const Planes planes(4, 4);
  std::vector<uint32_t> surface(16, kUntouched);
  for (float zoom : {0.0f, -1.0f, NAN}) {
    t_smoothblit(planes.r.Data(), planes.g.Data(), planes.b.Data(), surface.data(), 0, 0, 4, 4, 5,
                 5, 4, 4, 4, zoom);
    for (uint32_t v : surface) ASSERT_EQ(v, kUntouched);
  }
}

// The outline of an ellipse, one image pixel wide: selected pixels with an
// unselected one beside them.
Plane EllipseOutline(int w, int h) {
  const auto inside = [w, h](int x, int y) {
    const double dx = (x + 0.5 - w / 2.0) / (w * 0.45), dy = (y + 0.5 - h / 2.0) / (h * 0.45);
    return dx * dx + dy * dy <= 1;
  };
  Plane edge(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      edge.At(x, y) = inside(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) ||
                                       !inside(x, y - 1) || !inside(x, y + 1));
  return edge;
}

// The image pixels screen position s stands for at a zoom below 1.
std::pair<int, int> Block(int s, double zoom, int limit) {
  const int first = std::min(int(std::floor(s / zoom)), limit - 1);
  return {first, std::clamp(int(std::floor((s + 1) / zoom)), first + 1, limit)};
}

// Zoomed out, a screen pixel shows the outline wherever the outline passes
// through the image pixels it stands for: no gap where the nearest sample
// misses a one-pixel line, and no dash where none passes.
TEST(BlitOutline, IsWholeAtEveryZoom) {
  const int w = 600, h = 400;
  Plane grey(w, h, 128);
  const Plane edge = EllipseOutline(w, h);
  for (float zoom : {1.0f, 0.81f, 0.66f, 0.5f, 0.333f, 0.29f, 0.1f, 0.03f}) {
    const int zw = int(std::floor(w * double(zoom))), zh = int(std::floor(h * double(zoom)));
    std::vector<uint32_t> surface(size_t(zw) * zh, kUntouched);
    BlitZoomedPart(grey.Data(), grey.Data(), grey.Data(), 0, 0, w, h, w, h, zw, zh, zoom,
                   {surface.data(), zw, zw, zh, 0, 0}, {nullptr, edge.Data()});
    int wrong = 0;
    for (int sy = 0; sy < zh; ++sy)
      for (int sx = 0; sx < zw; ++sx) {
        const auto [left, right] = Block(sx, zoom, w);
        const auto [top, bottom] = Block(sy, zoom, h);
        bool passes = false;
        for (int y = top; y < bottom; ++y)
          for (int x = left; x < right; ++x) passes = passes || edge.At(x, y);
        const bool dashed = surface[size_t(sy) * zw + sx] != 0xFF808080u;
        wrong += passes != dashed;
      }
    EXPECT_EQ(wrong, 0) << "zoom " << zoom;
  }
}

}  // namespace

}  // namespace tavik
