/*
 * Checks AreaScale, which fills interleaved frame bytes from separate colour planes by averaging
 * the picture pixels under each frame pixel, and FitFrame, which sizes a frame for a picture
 * inside a box. Picture builds the test planes, and WholeFrame remakes the entire frame as the
 * reference for partial remakes. Remake takes the planes, a frame rectangle with inclusive corners
 * and the frame to write, and returns whether any byte changed. FrameRectOf turns a changed
 * picture rectangle into the frame rectangle to remake.
 */
#include "gfx/area_scale.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// Planes of a picture whose every pixel differs from its neighbours.
struct Picture {
  Plane r, g, b, a;
  // The alpha plane stays default-constructed when alpha is false, and Planes then passes a null
  // alpha pointer, so Remake sees three planes.
  Picture(int32_t w, int32_t h, bool alpha) : r(w, h), g(w, h), b(w, h) {
    if (alpha) a = Plane(w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        r.At(x, y) = uint8_t(x * 7 + y * 3);
        g.At(x, y) = uint8_t(x * 13 + y * 29);
        b.At(x, y) = uint8_t((x ^ y) * 5);
        if (alpha) a.At(x, y) = uint8_t(x * 31 + y * 17);
      }
  }
  FramePlanes Planes() const { return {&r, &g, &b, a.Empty() ? nullptr : &a}; }
};

// Remakes the rectangle from 0,0 to w-1,h-1, corners inclusive, so w and h must be the frame's
// size, not the picture's.
FrameBytes WholeFrame(const AreaScale& scale, const Picture& p, int32_t w, int32_t h,
                      int channels) {
  FrameBytes frame(w, h, channels);
  scale.Remake(p.Planes(), {0, 0, w - 1, h - 1}, frame);
  return frame;
}

TEST(AreaScaleTest, SameSizeGivesThePictureItself) {
  for (const bool alpha : {false, true}) {
    const Picture p(9, 7, alpha);
    const AreaScale scale(9, 7, 9, 7);
    const FrameBytes frame = WholeFrame(scale, p, 9, 7, alpha ? 4 : 3);
    for (int32_t y = 0; y < 7; ++y)
      for (int32_t x = 0; x < 9; ++x) {
        const uint8_t* pixel = frame.Row(y) + x * frame.channels;
        EXPECT_EQ(pixel[0], p.r.At(x, y));
        EXPECT_EQ(pixel[1], p.g.At(x, y));
        EXPECT_EQ(pixel[2], p.b.At(x, y));
        if (alpha) {
          EXPECT_EQ(pixel[3], p.a.At(x, y));
        }
      }
  }
}

TEST(AreaScaleTest, AFramePixelIsTheMeanOfThePixelsUnderIt) {
  Plane r(4, 2, 0), g(4, 2, 0), b(4, 2, 0);
  r.At(0, 0) = 255;  // one of the four under the first frame pixel
  g.At(2, 0) = g.At(3, 0) = g.At(2, 1) = g.At(3, 1) = 200;
  const AreaScale scale(4, 2, 2, 1);
  FrameBytes frame(2, 1, 3);
  scale.Remake({&r, &g, &b, nullptr}, {0, 0, 1, 0}, frame);
  // Halving 4x2 to 2x1 puts a 2x2 block under each frame pixel: red 255, 0, 0, 0 averages 63.75
  // and is stored as 64, and four greens of 200 stay 200.
  EXPECT_EQ(frame.bytes, (std::vector<uint8_t>{64, 0, 0, 0, 200, 0}));
}

TEST(AreaScaleTest, ThreeChannelsLayAlphaOverWhite) {
  Plane r(1, 1, 0), g(1, 1, 0), b(1, 1, 0), clear(1, 1, 0), half(1, 1, 128);
  const AreaScale scale(1, 1, 1, 1);
  FrameBytes frame(1, 1, 3);
  // With three channels alpha is laid over white: alpha 0 leaves white 255, and black at alpha 128
  // keeps 255 x (1 - 128/255) = 127.
  scale.Remake({&r, &g, &b, &clear}, {0, 0, 0, 0}, frame);
  EXPECT_EQ(frame.bytes, (std::vector<uint8_t>{255, 255, 255}));
  scale.Remake({&r, &g, &b, &half}, {0, 0, 0, 0}, frame);
  EXPECT_EQ(frame.bytes, (std::vector<uint8_t>{127, 127, 127}));
}

// A change remade only over its frame rectangle gives the frame a whole
// remake gives, at sizes that split picture pixels between frame pixels.
TEST(AreaScaleTest, RemakingTheChangedRectangleEqualsRemakingAll) {
  struct Case {
    int32_t pictureW, pictureH, frameW, frameH;
  };
  // These ratios shrink unevenly, keep the size, enlarge, squeeze one side hard, and shrink by one
  // pixel, so picture pixels fall partly under two frame pixels.
  const Case cases[] = {{40, 30, 16, 12}, {41, 29, 10, 8}, {40, 30, 40, 30},
                        {13, 11, 26, 20}, {100, 3, 7, 2},  {37, 53, 36, 52}};
  const PixelRect changes[] = {{5, 6, 5, 6}, {0, 0, 2, 2}, {9, 1, 12, 2}};
  for (const Case& c : cases) {
    for (const bool alpha : {false, true}) {
      Picture p(c.pictureW, c.pictureH, alpha);
      const AreaScale scale(c.pictureW, c.pictureH, c.frameW, c.frameH);
      const int channels = alpha ? 4 : 3;
      FrameBytes kept = WholeFrame(scale, p, c.frameW, c.frameH, channels);
      for (const PixelRect& change : changes) {
        // For the 100x3 picture the first change lies wholly below it, so nothing flips and Remake
        // must report no change.
        const PixelRect inside = change.Intersected({0, 0, c.pictureW - 1, c.pictureH - 1});
        for (int32_t y = inside.top; y <= inside.bottom; ++y)
          for (int32_t x = inside.left; x <= inside.right; ++x) p.g.At(x, y) ^= 0xA5;
        const std::vector<uint8_t> before = kept.bytes;
        // Only the frame rectangle found for this change is remade, yet the result must match a
        // fresh whole remake.
        const bool shown = scale.Remake(p.Planes(), scale.FrameRectOf(inside), kept);
        const FrameBytes whole = WholeFrame(scale, p, c.frameW, c.frameH, channels);
        EXPECT_EQ(kept.bytes, whole.bytes) << c.pictureW << "x" << c.pictureH << " to " << c.frameW
                                           << "x" << c.frameH << " alpha " << alpha;
        EXPECT_EQ(shown, kept.bytes != before);
        // The same rectangle again changes nothing.
        EXPECT_FALSE(scale.Remake(p.Planes(), scale.FrameRectOf(inside), kept));
      }
    }
  }
}

TEST(AreaScaleTest, FrameRectanglesStayInsideTheFrame) {
  const AreaScale scale(400, 300, 40, 30);
  EXPECT_EQ(scale.FrameRectOf({0, 0, 399, 299}), (PixelRect{0, 0, 39, 29}));
  // At a tenth of the size, picture pixels 200..209 and 100..109 fall in frame column 20 and row
  // 10, yet the expected rectangle reaches one pixel before them and two after.
  EXPECT_EQ(scale.FrameRectOf({200, 100, 209, 109}), (PixelRect{19, 9, 22, 12}));
  EXPECT_TRUE(scale.FrameRectOf({}).Empty());
}

TEST(AreaScaleTest, FitFrameKeepsTheShapeAndNeverEnlarges) {
  struct Case {
    int32_t w, h, boxW, boxH;
    bool even;
    FrameSize want;
  };
  const Case cases[] = {
      {4000, 3000, 1920, 1080, true, {1440, 1080}},  // height bound
      {4000, 1000, 1920, 1080, true, {1920, 480}},   // width bound
      {800, 600, 1920, 1080, true, {800, 600}},      // small: its own size
      {801, 601, 1920, 1080, true, {800, 600}},      // odd sides rounded down
      {801, 601, 1920, 1080, false, {801, 601}},
      {1, 1, 1920, 1080, true, {2, 2}},             // a video's smallest
      {3000, 4000, 1920, 1080, true, {810, 1080}},  // upright
      {64, 48, 32, 32, true, {32, 24}},
  };
  for (const Case& c : cases) {
    // The scale is the smaller of the box's ratios, capped at 1: 4000x3000 in 1920x1080 takes
    // 1080/3000 = 0.36, giving 1440x1080. With even set, odd sides round down and 1x1 grows to
    // 2x2.
    const FrameSize got = FitFrame(c.w, c.h, c.boxW, c.boxH, c.even);
    EXPECT_EQ(got.width, c.want.width) << c.w << "x" << c.h;
    EXPECT_EQ(got.height, c.want.height) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace tavik
