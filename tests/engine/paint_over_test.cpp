// Painting over a pixel with alpha: the whole-number arithmetic against the
// exact formula, and the compositor's pixels against a slow reference of
// every step, for transparent, half-transparent and opaque pixels.
#include "engine/paint_over.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/blend_modes.h"
#include "engine/row_compositor.h"
#include "engine_fixture.h"

namespace tavik {

namespace {

// The exact result, rounded as PaintOver says: alpha to nearest, colour to
// nearest with halves up.
struct Exact {
  int color, alpha;
};
// A is the pixel's alpha and W the weight of the laid paint. R is the colour the pixel would take
// if it were opaque, and P is the paint alone. The alpha after is a + w(1 - a), and the colour
// weighs R by a and P by the rest. So A = 255 gives R, and A = 0 gives P with alpha W. The 1e-9
// makes a half computed a hair low still round up.
Exact ExactOver(int A, int W, int R, int P) {
  const double a = A / 255.0, w = W / 255.0;
  const double after = a + w * (1 - a);
  const double color = (a * R + w * (1 - a) * P) / after;
  return {int(std::floor(color + 0.5 + 1e-9)), int(std::lround(after * 255))};
}

TEST(PaintOverTest, WholeNumbersGiveTheExactFormulaRounded) {
  constexpr int kValues[] = {0, 1, 2, 127, 128, 200, 254, 255};
  // W starts at 1 because with A = 0 and W = 0 the alpha after is 0, and the colour formula
  // divides by it.
  for (int A = 0; A <= 255; ++A)
    for (int W = 1; W <= 255; ++W) {
      const PaintOver over(A, W);
      for (int R : kValues)
        for (int P : kValues) {
          const Exact e = ExactOver(A, W, R, P);
          ASSERT_EQ(over.Color(R, P), e.color)
              << "A " << A << " W " << W << " R " << R << " P " << P;
          ASSERT_EQ(over.Alpha(), e.alpha) << "A " << A << " W " << W;
        }
    }
}

TEST(PaintOverTest, AnOpaquePixelTakesTheOpaqueResultAndAnEmptyOneThePaint) {
  for (int W = 1; W <= 255; ++W)
    for (int v = 0; v <= 255; ++v) {
      // R = v and P = 255 - v differ for most v, so the result shows which one was taken.
      ASSERT_EQ(PaintOver(255, W).Color(v, 255 - v), v);
      ASSERT_EQ(PaintOver(0, W).Color(255 - v, v), v);  // nothing of the hidden colour
    }
  for (int W = 1; W <= 255; ++W) {
    EXPECT_EQ(PaintOver(255, W).Alpha(), 255);
    EXPECT_EQ(PaintOver(0, W).Alpha(), W);
  }
}

// One pixel of a 5 x 5 picture, painted at its centre (the gel needs two
// pixels of room): hidden colour (40, 90, 200), paint (250, 20, 60).
struct PixelCase {
  const char* name;
  int32_t mode;
  uint8_t alpha;
  // The coverage laid at the centre pixel only.
  uint8_t coverage;
  // Opacity runs from 0 to 255. At full coverage, 128 gives W = 128, so a transparent pixel ends
  // with alpha 128.
  float opacity;
  int rgb[3];  // -1: the pixel keeps its colour and alpha
  int alphaAfter;
};

// Worked out apart from the program, from the formula and the blend
// tables' own formulas (Multiply b p div 255, Screen rounded).
constexpr PixelCase kPixelCases[] = {
    {"nothing laid on a transparent pixel", 0, 0, 0, 255, {-1, -1, -1}, 0},
    {"full paint on a transparent pixel", 0, 0, 255, 255, {250, 20, 60}, 255},
    {"partial paint on a transparent pixel", 0, 0, 100, 255, {250, 20, 60}, 100},
    {"half opacity on a transparent pixel", 0, 0, 255, 128, {250, 20, 60}, 128},
    {"full paint on a half-transparent pixel", 0, 128, 255, 255, {250, 20, 60}, 255},
    // a' = 128 + 100 * 127 / 255 = 177.8; colour (128 R + 12700/255 P) / a',
    // R the opaque mix (122, 62, 145) of the next case.
    {"partial paint on a half-transparent pixel", 0, 128, 100, 255, {158, 50, 121}, 178},
    {"partial paint on an opaque pixel", 0, 255, 100, 255, {122, 62, 145}, 255},
    {"Multiply on a transparent pixel lays the paint", 3, 0, 200, 255, {250, 20, 60}, 200},
    {"Multiply on an opaque pixel", 3, 255, 255, 255, {39, 7, 47}, 255},
    {"Screen on a half-transparent pixel", 5, 128, 255, 255, {251, 62, 137}, 255},
};

class PaintOverPixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PaintOverPixelTest, GivesTheWorkedResult) {
  const PixelCase& c = GetParam();
  EngineFixture f(5, 5);
  f.FillWorking(40, 90, 200);
  // Starts the alpha plane at c.alpha, which the check at (1, 1) relies on.
  AllocateAlpha(f.planes, c.alpha);
  CopyToPreview(f.planes);
  f.SetColor(250, 20, 60);
  f.tools.BlendMode = c.mode;
  f.tools.OpacitySetting = c.opacity;
  f.planes.FXBuffer.At(2, 2) = c.coverage;
  // The corners are inclusive, so {0, 0, 4, 4} is the whole 5 x 5 picture, and ImageTarget writes
  // the result into the working planes.
  RowCompositor(ImageTarget, f.Ctx()).CompositeRect({0, 0, 4, 4});
  const Plane* planes[3] = {&f.planes.RPlane, &f.planes.GPlane, &f.planes.BPlane};
  const int hidden[3] = {40, 90, 200};
  // For partial paint on an opaque pixel, W = 100 and the result is the whole-number mix (155 * b
  // + 100 * paint) / 255. For green that is (155 * 90 + 100 * 20) / 255 = 15950 / 255 = 62. For
  // Screen on a half-transparent pixel, full coverage still weighs the Screen result for green,
  // 103, against the plain paint 20 by alpha 128, which also gives 62.
  for (int ch = 0; ch < 3; ++ch)
    EXPECT_EQ(planes[ch]->At(2, 2), c.rgb[ch] < 0 ? hidden[ch] : c.rgb[ch]) << "channel " << ch;
  EXPECT_EQ(f.planes.APlane.At(2, 2), c.rgb[0] < 0 ? c.alpha : c.alphaAfter);
  EXPECT_EQ(f.planes.APlane.At(1, 1), c.alpha) << "a pixel without coverage is left alone";
}

INSTANTIATE_TEST_SUITE_P(Cases, PaintOverPixelTest, ::testing::ValuesIn(kPixelCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// Random pictures, coverage and alpha under every mode, profile, gel and
// paper: each pixel is the opaque model's result laid over its alpha.
constexpr int32_t kWidth = 29, kHeight = 17;

// A blend mode with its profile row (0 for none), gel (on when above 0), paper strength from 0 to
// 255, and opacity.
struct Settings {
  int32_t mode, profile, gel, paper;
  float opacity;
};

class PaintOverModelTest : public ::testing::Test {
 protected:
  // The fixed seed makes each run draw the same pictures with a given standard library. The 7 x 5
  // paper texture tiles the 29 x 17 picture unevenly, so the wrap-around on both axes comes into
  // play.
  PaintOverModelTest() : f(kWidth, kHeight), rng(11) {
    f.planes.PaperWidth = 7;
    f.planes.PaperHeight = 5;
    f.planes.PaperTexture = Plane(7, 5);
    AllocateAlpha(f.planes);
  }
  // Each byte is 0 with a chance of zeroPercent in 100, and otherwise uniform over 0 to 255.
  void Fill(Plane& plane, int zeroPercent = 0) {
    std::uniform_int_distribution<int> byte(0, 255), percent(0, 99);
    for (uint8_t& b : plane.bytes) {
      const int p = percent(rng);
      b = p < zeroPercent ? 0 : uint8_t(byte(rng));
    }
  }
  void Randomise(const Settings& s) {
    f.tools.BlendMode = s.mode;
    f.tools.BrushProfile = s.profile;
    f.tools.GelShading = s.gel;
    f.tools.PaperSetting = s.paper;
    f.tools.OpacitySetting = s.opacity;
    std::uniform_real_distribution<float> channel(0, 255);
    f.SetColor(channel(rng), channel(rng), channel(rng));
    // One time in five the pen is below zero altitude, which the model below treats as paint of
    // 255 on every channel.
    f.PenAltitude = rng() % 5 == 0 ? -1.0f : 0.5f;
    for (Plane* plane :
         {&f.planes.RPlane, &f.planes.GPlane, &f.planes.BPlane, &f.planes.PaperTexture})
      Fill(*plane);
    Fill(f.planes.APlane, 30);  // many transparent pixels, and some opaque
    // Raising values above 230 to 255 gives a share of fully opaque pixels alongside the
    // transparent ones.
    for (uint8_t& a : f.planes.APlane.bytes)
      if (a > 230) a = 255;
    Fill(f.planes.FXBuffer, 30);
    CopyToPreview(f.planes);
  }

  // Subtracts the tiled texture value, scaled by the paper setting over 255, and holds the result
  // at 0 or more. For example, coverage 200, texture 100 and paper 90 give 200 - 9000 / 255 = 200
  // - 35 = 165.
  int Coverage(int32_t x, int32_t y) const {
    const CanvasPlanes& p = f.planes;
    int c = p.FXBuffer.At(x, y);
    if (f.tools.PaperSetting > 0)
      c -= p.PaperTexture.At(x % p.PaperWidth, y % p.PaperHeight) * f.tools.PaperSetting / 255;
    return std::max(c, 0);
  }

  EngineFixture f;
  std::mt19937 rng;
};

TEST_F(PaintOverModelTest, EveryModeIsTheOpaqueResultLaidOverTheAlpha) {
  const LookupTables& tables = BuiltTables();
  for (const BlendModeInfo& mode : kBlendModes)
    for (const Settings s :
         {Settings{mode.number, 0, 0, 0, 255}, Settings{mode.number, 1, 1, 90, 128},
          Settings{mode.number, 2, 0, 255, 37.5f}, Settings{mode.number, 0, 1, 0, 200}}) {
      Randomise(s);
      // Copied before compositing, so the model starts from the base colours and alpha.
      const CanvasPlanes before = f.planes;
      RowCompositor(ImageTarget, f.Ctx()).CompositeRect({0, 0, kWidth - 1, kHeight - 1});
      const float color[3] = {f.color.ColorR, f.color.ColorG, f.color.ColorB};
      const Plane* base[3] = {&before.RPlane, &before.GPlane, &before.BPlane};
      const Plane* after[3] = {&f.planes.RPlane, &f.planes.GPlane, &f.planes.BPlane};
      for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
          int c = Coverage(x, y);
          if (s.profile > 0) c = tables.ProfileTable[(s.profile - 1) * 256 + c];
          // W is the coverage times opacity, rounded and then divided by 255 in whole numbers:
          // coverage 200 at opacity 37.5 gives 7500 / 255 = 29.
          const int W = int(std::nearbyint(c * double(s.opacity))) / 255;
          const int A = before.APlane.At(x, y);
          // Gel applies only for x from 2 to width - 3 and y from 2 to height - 3. It adds the
          // coverage of the lower-right neighbour minus that of the upper-left.
          const bool gel = s.gel > 0 && 1 < x && x < kWidth - 2 && 1 < y && y < kHeight - 2;
          const int g = gel ? Coverage(x + 1, y + 1) - Coverage(x - 1, y - 1) : 0;
          for (int ch = 0; ch < 3; ++ch) {
            const int b = base[ch]->At(x, y);
            int want = b;
            if (W > 0) {
              const int paint = f.PenAltitude < 0 ? 255 : int(std::nearbyint(color[ch]));
              const int src =
                  s.mode == 0 ? paint : tables.BlendTable[((s.mode - 1) * 256 + b) * 256 + paint];
              // R is the opaque mix of the base and the blend source, and P is the paint alone;
              // both are shifted by the gel and clamped to 0..255.
              const int R = std::clamp(((255 - W) * b + W * src) / 255 + g, 0, 255);
              const int P = std::clamp(paint + g, 0, 255);
              want = ExactOver(A, W, R, P).color;
            }
            ASSERT_EQ(after[ch]->At(x, y), want) << "mode " << s.mode << " at " << x << "," << y
                                                 << " channel " << ch << " alpha " << A;
          }
          // A pixel with zero weight keeps its alpha; otherwise the alpha depends only on A and W.
          ASSERT_EQ(f.planes.APlane.At(x, y), W > 0 ? ExactOver(A, W, 0, 0).alpha : A);
        }
    }
}

// A picture with alpha whose pixels are all opaque paints exactly as one
// without alpha: same colours, pixel for pixel, and it stays opaque.
TEST_F(PaintOverModelTest, OpaquePixelsPaintAsWithoutAlpha) {
  for (const BlendModeInfo& mode : kBlendModes) {
    Randomise({mode.number, 1, 1, 90, 200});
    std::fill(f.planes.APlane.bytes.begin(), f.planes.APlane.bytes.end(), 255);
    CopyToPreview(f.planes);
    // The same pixels, with the alpha plane emptied, are composited through a second context that
    // shares the tools, colour and hooks, as a picture without alpha.
    CanvasPlanes opaque = f.planes;
    opaque.APlane = Plane();
    CopyToPreview(opaque);
    // Both targets are written so that the working and preview planes of the two pictures can be
    // compared.
    RowCompositor(PreviewTarget | ImageTarget, f.Ctx())
        .CompositeRect({0, 0, kWidth - 1, kHeight - 1});
    EngineContext plain{opaque, BuiltTables(), f.tools, f.color, f.PenAltitude, f.Zoom, f.hooks};
    RowCompositor(PreviewTarget | ImageTarget, plain)
        .CompositeRect({0, 0, kWidth - 1, kHeight - 1});
    EXPECT_EQ(f.planes.RPlane.bytes, opaque.RPlane.bytes) << "mode " << mode.number;
    EXPECT_EQ(f.planes.GPreview.bytes, opaque.GPreview.bytes) << "mode " << mode.number;
    EXPECT_EQ(f.planes.BPlane.bytes, opaque.BPlane.bytes) << "mode " << mode.number;
    EXPECT_TRUE(std::all_of(f.planes.APlane.bytes.begin(), f.planes.APlane.bytes.end(),
                            [](uint8_t a) { return a == 255; }));
    EXPECT_EQ(f.planes.APreview.bytes, f.planes.APlane.bytes);
  }
}

}  // namespace

}  // namespace tavik
