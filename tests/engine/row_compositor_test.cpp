/*
 * Tests RowCompositor against Model, a step-by-step rewrite of one pixel's compositing: paper
 * subtraction, brush-profile lookup, opacity scaling, blend-table mixing and gel shading.
 * Randomise sets one combination of settings and fills every plane from a fixed-seed generator. A
 * random span of one row is then composited and compared pixel by pixel, and pixels the model
 * leaves unwritten must keep their old preview. Further tests check which planes each target
 * writes, how a selection weights the paint, and that skipping runs of zero coverage loses no
 * covered pixel.
 */
#include "engine/row_compositor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/blend_modes.h"
#include "engine/segment_compositing.h"
#include "engine_fixture.h"

namespace tavik {

namespace {

constexpr int32_t kWidth = 37, kHeight = 23;
constexpr int32_t kPaperWidth = 7, kPaperHeight = 5;

void FillRandom(Plane& plane, std::mt19937& rng, int zeroPercent = 0) {
  std::uniform_int_distribution<int> byte(0, 255), percent(0, 99);
  for (uint8_t& b : plane.bytes) b = percent(rng) < zeroPercent ? 0 : uint8_t(byte(rng));
}

// The compositing steps of one pixel written out one by one, as a model of
// what the row compositor must give.
struct ModelPixel {
  bool written = false;
  int rgb[3] = {};
};

// Returns the coverage minus the paper term, floored at 0. The paper term is the tiled texture
// value scaled by PaperSetting / 255 in integer division. With no paper setting or a zero-sized
// texture, the coverage is returned as is.
int PaperTermless(const EngineFixture& f, int32_t x, int32_t y) {
  const CanvasPlanes& p = f.planes;
  int c = p.FXBuffer.At(x, y);
  if (f.tools.PaperSetting > 0 && p.PaperWidth > 0 && p.PaperHeight > 0)
    c -= p.PaperTexture.At(x % p.PaperWidth, y % p.PaperHeight) * f.tools.PaperSetting / 255;
  return std::max(c, 0);
}

ModelPixel Model(const EngineFixture& f, int32_t x, int32_t y) {
  const CanvasPlanes& p = f.planes;
  const ToolSettings& t = f.tools;
  const LookupTables& tables = BuiltTables();
  int c = PaperTermless(f, x, y);
  if (t.BrushProfile > 0) c = tables.ProfileTable[(t.BrushProfile - 1) * 256 + c];
  // Integer division by 255 truncates. Coverage 200 at opacity 128 gives 25600 / 255 = 100, and at
  // opacity 1 only coverage 255 reaches a = 1.
  const int a = int(std::nearbyint(c * double(t.OpacitySetting))) / 255;
  ModelPixel m;
  // A zero alpha leaves the pixel unwritten, and the test then expects its old preview value.
  if (a <= 0) return m;
  m.written = true;
  const float color[3] = {f.color.ColorR, f.color.ColorG, f.color.ColorB};
  const Plane* base[3] = {&p.RPlane, &p.GPlane, &p.BPlane};
  for (int ch = 0; ch < 3; ++ch) {
    // A negative pen altitude paints white. Otherwise the channel is rounded with nearbyint, which
    // in the default rounding mode sends halves to even.
    const int paint = f.PenAltitude < 0 ? 255 : int(std::nearbyint(color[ch]));
    const int b = base[ch]->At(x, y);
    const int s =
        t.BlendMode == 0 ? paint : tables.BlendTable[((t.BlendMode - 1) * 256 + b) * 256 + paint];
    int r = ((255 - a) * b + a * s) / 255;
    // Gel applies only where x and y are at least 2 and at most the size minus 3. It adds the
    // lower-right coverage minus the upper-left one, both without paper, and clamps the sum to
    // 0..255.
    if (t.GelShading > 0 && 1 < x && x < kWidth - 2 && 1 < y && y < kHeight - 2) {
      const int g = PaperTermless(f, x + 1, y + 1) - PaperTermless(f, x - 1, y - 1);
      r = std::max(std::min(r + g, 255), 0);
    }
    m.rgb[ch] = r;
  }
  return m;
}

struct Settings {
  int32_t mode, profile, gel, paper;
  float opacity;
};

// Crosses every blend mode with 3 profiles, 2 gel states, 3 paper strengths and 4 opacities,
// giving 72 combinations per mode.
std::vector<Settings> AllSettings() {
  std::vector<Settings> all;
  for (const BlendModeInfo& mode : kBlendModes)
    for (int32_t profile : {0, 1, 2})
      for (int32_t gel : {0, 1})
        for (int32_t paper : {0, 90, 255})
          for (float opacity : {255.0f, 128.0f, 37.5f, 1.0f})
            all.push_back({mode.number, profile, gel, paper, opacity});
  return all;
}

class RowCompositorTest : public ::testing::Test {
 protected:
  RowCompositorTest() : f(kWidth, kHeight), rng(7) {
    f.planes.PaperWidth = kPaperWidth;
    f.planes.PaperHeight = kPaperHeight;
    f.planes.PaperTexture = Plane(kPaperWidth, kPaperHeight);
  }
  void Randomise(const Settings& s) {
    f.tools.BlendMode = s.mode;
    f.tools.BrushProfile = s.profile;
    f.tools.GelShading = s.gel;
    f.tools.PaperSetting = s.paper;
    f.tools.OpacitySetting = s.opacity;
    std::uniform_real_distribution<float> channel(0, 255);
    std::uniform_int_distribution<int> whole(0, 254);
    // Blue is always a whole number plus a half, so rounding halves to even is exercised on every
    // run.
    f.SetColor(channel(rng), channel(rng), whole(rng) + 0.5f);  // halves round to even
    // About one run in five takes the negative, white-painting altitude.
    f.PenAltitude = rng() % 5 == 0 ? -1.0f : 0.5f;
    for (Plane* plane : {&f.planes.RPlane, &f.planes.GPlane, &f.planes.BPlane, &f.planes.RPreview,
                         &f.planes.GPreview, &f.planes.BPreview, &f.planes.PaperTexture})
      FillRandom(*plane, rng);
    // About 40 per cent of coverage bytes are zero, so unwritten pixels occur inside the span.
    FillRandom(f.planes.FXBuffer, rng, 40);
  }

  EngineFixture f;
  std::mt19937 rng;
};

TEST_F(RowCompositorTest, EveryModeProfileGelAndPaperFollowsThePixelSteps) {
  for (const Settings& s : AllSettings()) {
    Randomise(s);
    const CanvasPlanes before = f.planes;
    const int32_t y = int32_t(rng() % kHeight);
    const int32_t first = int32_t(rng() % kWidth);
    // last falls in first..kWidth - 1, so the span is never empty and never passes the row's end.
    const int32_t last = first + int32_t(rng() % (kWidth - first));
    RowCompositor(PreviewTarget, f.Ctx()).CompositeRow(y, first, last);
    const Plane* preview[3] = {&f.planes.RPreview, &f.planes.GPreview, &f.planes.BPreview};
    const Plane* previewBefore[3] = {&before.RPreview, &before.GPreview, &before.BPreview};
    for (int32_t x = 0; x < kWidth; ++x) {
      const bool inSpan = x >= first && x <= last;
      const ModelPixel m = inSpan ? Model(f, x, y) : ModelPixel{};
      for (int ch = 0; ch < 3; ++ch) {
        // Outside the span, or where alpha is zero, the preview must keep its value from before.
        const int expected = m.written ? m.rgb[ch] : previewBefore[ch]->At(x, y);
        ASSERT_EQ(preview[ch]->At(x, y), expected)
            << "mode " << s.mode << " profile " << s.profile << " gel " << s.gel << " paper "
            << s.paper << " opacity " << s.opacity << " at " << x << "," << y << " channel " << ch;
      }
    }
    // Compositing into the preview must leave the base planes untouched.
    ASSERT_EQ(f.planes.RPlane.bytes, before.RPlane.bytes);  // the base is only read
  }
}

TEST_F(RowCompositorTest, TargetsChooseThePlanesWritten) {
  // Uses blend mode 3, profile 1, gel on, paper 90 and full opacity.
  Randomise({3, 1, 1, 90, 255});
  const CanvasPlanes before = f.planes;
  RowCompositor(ImageTarget, f.Ctx()).CompositeRect({0, 0, kWidth - 1, kHeight - 1});
  EXPECT_EQ(f.planes.RPreview.bytes, before.RPreview.bytes);
  EXPECT_NE(f.planes.RPlane.bytes, before.RPlane.bytes);
  const CanvasPlanes image = f.planes;

  // After restoring the planes, compositing both targets must give the same image as the image
  // target alone.
  f.planes = before;
  RowCompositor(PreviewTarget | ImageTarget, f.Ctx())
      .CompositeRect({0, 0, kWidth - 1, kHeight - 1});
  for (const auto& [got, expected] :
       {std::pair{&f.planes.RPlane, &image.RPlane}, std::pair{&f.planes.BPlane, &image.BPlane}})
    EXPECT_EQ(got->bytes, expected->bytes);
  // Where the preview was written it shows the same result as the image.
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      // Pixels whose preview is unchanged are skipped, since a written value may equal the old one
      // by chance.
      if (f.planes.RPreview.At(x, y) == before.RPreview.At(x, y)) continue;
      ASSERT_EQ(f.planes.RPreview.At(x, y), image.RPlane.At(x, y));
    }
}

// A selection scales each pixel's weight by its value: nothing outside, the
// full weight inside, a share on a soft edge; the outline runs along the
// selected side of its border.
TEST_F(RowCompositorTest, ASelectionKeepsThePaintInsideItSoftEdgesInProportion) {
  // Default settings with white paint at full coverage on black make each red value equal the
  // selection weight there.
  f.tools = ToolSettings{};
  f.SetColor(255, 255, 255);
  f.FillWorking(0, 0, 0);
  std::fill(f.planes.FXBuffer.bytes.begin(), f.planes.FXBuffer.bytes.end(), 255);
  Plane selection(kWidth, kHeight);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) selection.At(x, y) = x < 10 ? 0 : x < 12 ? 100 : 255;
  SetSelection(f.planes, std::move(selection));
  RowCompositor(ImageTarget, f.Ctx()).CompositeRect({0, 0, kWidth - 1, kHeight - 1});
  for (int32_t x : {0, 9}) EXPECT_EQ(f.planes.RPlane.At(x, 4), 0) << x;
  for (int32_t x : {10, 11}) EXPECT_EQ(f.planes.RPlane.At(x, 4), 100) << x;
  for (int32_t x : {12, kWidth - 1}) EXPECT_EQ(f.planes.RPlane.At(x, 4), 255) << x;
  for (int32_t x = 0; x < kWidth; ++x)
    EXPECT_EQ(f.planes.SelectionEdge.At(x, 4), x == 12 ? 1 : 0) << x;

  SetSelection(f.planes, Plane());  // none: all of the image is painted again
  EXPECT_TRUE(f.planes.SelectionEdge.Empty());
  RowCompositor(ImageTarget, f.Ctx()).CompositeRect({0, 0, kWidth - 1, kHeight - 1});
  EXPECT_EQ(f.planes.RPlane.At(0, 4), 255);
}

TEST_F(RowCompositorTest, LongUncoveredRunsAreSkippedWithoutLosingCoveredPixels) {
  // Single covered pixels at every offset around the eight-byte skips.
  f.tools = ToolSettings{};
  f.SetColor(200, 100, 50);
  f.FillWorking(0, 0, 0);
  std::fill(f.planes.FXBuffer.bytes.begin(), f.planes.FXBuffer.bytes.end(), 0);
  // Covered pixels sit at both ends of the row and on either side of eight-byte boundaries; 36 is
  // the last column.
  for (int32_t x : {0, 8, 9, 17, 24, 31, 36}) f.planes.FXBuffer.At(x, 3) = 255;
  RowCompositor(PreviewTarget, f.Ctx()).CompositeRow(3, 0, kWidth - 1);
  for (int32_t x = 0; x < kWidth; ++x)
    EXPECT_EQ(f.planes.RPreview.At(x, 3), f.planes.FXBuffer.At(x, 3) ? 200 : 0) << x;
}

}  // namespace

}  // namespace tavik
