#include "palette/tri_picker.h"

#include <cstdlib>

#include "core/rounding.h"
#include "core/run_error.h"
#include "gfx/hsv.h"
#include "gfx/triangle_fill.h"
#include "palette/picture_box.h"
#include "widgets/color_number.h"

namespace tavik {

namespace {

constexpr int32_t kWhite16 = 255 * 255;  // 16-bit channels are 255 times the 8-bit value
constexpr int32_t kWhite = 0xFFFFFF;

// The triangle's size in Picker: W and H, and the right corner's row, taken
// from the fractional height before it is rounded (81 gives 40).
struct Corners {
  int32_t W, H, middle;
};

Corners CornersOf(const PictureBox& Picker) {
  return {ToLong(Picker.ScaleWidth()), ToLong(Picker.ScaleHeight()),
          ToLong(Picker.ScaleHeight() / 2.0)};
}

// The 16-bit channels of one vertex.
struct Channels16 {
  int32_t r, g, b;
};
constexpr Channels16 kWhite16Channels{kWhite16, kWhite16, kWhite16};
constexpr Channels16 kBlack16Channels{0, 0, 0};

TriVertex Vertex(int32_t x, int32_t y, const Channels16& c) {
  return {x, y, ToColor16(c.r), ToColor16(c.g), ToColor16(c.b)};
}

// V0 top left, V1 bottom left, V2 right middle, each in its own colour.
void FillTriangle(PictureBox& box, const Corners& c, const Channels16& top,
                  const Channels16& bottom, const Channels16& right) {
  GradientFillTriangle(box.Pixels(), Vertex(0, 0, top), Vertex(0, c.H, bottom),
                       Vertex(c.W, c.middle, right));
  box.Touched();
}

// The rows of the triangle for the per-pixel drawing: x from 0 to
// W - |2y - H|, nothing when that is negative.
template <typename Draw>
void ForEachTrianglePixel(const Corners& c, Draw draw) {
  for (int32_t y = 0; y <= c.H; ++y)
    for (int32_t x = 0; x <= c.W - std::abs(2 * y - c.H); ++x) draw(x, y);
}

}  // namespace

void DrawTriangle(int32_t ColorH, PictureBox& Picker) {
  try {
    float r, g, b;
    HSV_To_RGB(r, g, b, float(ColorH), 1, 1);
    const int32_t r8 = ToLong(r * 255), g8 = ToLong(g * 255), b8 = ToLong(b * 255);
    FillTriangle(Picker, CornersOf(Picker), kWhite16Channels, kBlack16Channels,
                 {r8 * 255, g8 * 255, b8 * 255});
  } catch (const RunError&) {
    DrawTrianglePixelByPixel(ColorH, Picker);
  }
}

void DrawTrianglePixelByPixel(int32_t ColorH, PictureBox& Picker) {
  const Corners c = CornersOf(Picker);
  ForEachTrianglePixel(c, [&](int32_t x, int32_t y) {
    float s = float(double(y) / c.H + double(x) / c.W);
    if (s < 0.0001f) s = 0.0001f;
    const float v = float(double(c.H - y) * (double(x) / c.W + 1) / c.H);
    float r, g, b;
    HSV_To_RGB(r, g, b, float(ColorH), s, v);
    Picker.SetPixel(x, y, ColorNumber(ToLong(r * 255), ToLong(g * 255), ToLong(b * 255)));
  });
}

void DrawTriangleMask(const PictureBox& Picker, PictureBox& Picture2) {
  const Corners c = CornersOf(Picker);
  try {
    FillTriangle(Picture2, c, kWhite16Channels, kWhite16Channels, kWhite16Channels);
  } catch (const RunError&) {
    ForEachTrianglePixel(c, [&](int32_t x, int32_t y) { Picture2.SetPixel(x, y, kWhite); });
  }
}

}  // namespace tavik
