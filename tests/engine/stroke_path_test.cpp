/*
 * Checks the stroke path: Distance, AALine's walk of one-pixel candidates with its spacing, and
 * DrawBrush's walk along a Catmull-Rom piece. The fixture's hooks record every stamp call, so
 * tests compare stamp positions, radii and strengths, as well as the coverage, the stroke
 * rectangle and the last drawn position. A parameterised suite draws random strokes twice, through
 * DrawBrush and through a reference that composites and shows after each line, and requires the
 * two to match after every point. DrawBrush needs at least four stroke points and a last position,
 * which StartPiece or StartStroke sets up first.
 */
#include "engine/stroke_path.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/blend_modes.h"
#include "engine/segment_compositing.h"
#include "engine/spline.h"
#include "engine_fixture.h"
#include "test_images.h"

namespace tavik {

namespace {

// A 64 x 24 fixture with one stroke state; each test sets up the tool settings it needs.
class StrokePathTest : public ::testing::Test {
 protected:
  // Tests write stroke points by index, so the point array is sized to its last index up front.
  StrokePathTest() : f(64, 24) { stroke.StrokePoints.resize(kLastStrokePointIndex + 1); }

  std::vector<float> StampXs() const {
    // Stamp x positions in call order, across every line drawn since the hooks were last cleared.
    std::vector<float> xs;
    for (const StampCall& s : f.hooks.stamps) xs.push_back(s.x);
    return xs;
  }
  void Line(float x1, float x2, float w1 = 1, float w2 = 1) {
    // Every line runs along row 5, with radius w1 at x1 and w2 at x2.
    AALine(x1, 5, x2, 5, w1, w2, stroke, f.Ctx());
  }
  // The first four points of a stroke, the last drawn position at point 0.
  void StartPiece(const std::array<StrokePoint, 4>& points) {
    // DrawBrush reads the four points ending at StrokePointCount, so a count of 3 makes these four
    // the current piece.
    for (int i = 0; i < 4; ++i) stroke.StrokePoints[i] = points[i];
    stroke.StrokePointCount = 3;
    // The line to the first spline position starts from points[0], with its pressure as the
    // starting radius share.
    stroke.LastX = points[0].x;
    stroke.LastY = points[0].y;
    stroke.LastPressure = points[0].pressure;
  }

  EngineFixture f;
  StrokeState stroke;
};

TEST_F(StrokePathTest, DistanceIsEuclidean) {
  EXPECT_EQ(Distance(1, 2, 4, 6), 5.0f);
  EXPECT_EQ(Distance(4, 6, 1, 2), 5.0f);
  EXPECT_EQ(Distance(0, 0, 0, 0), 0.0f);
  // Taken in double: the float difference of these two would be 0.
  EXPECT_EQ(Distance(16777216.0f, 0, 16777218.0f, 0), 2.0f);
}

// With points -1, 0, 1, 2 along x the spline value is t itself, and with
// Step 0 and lines shorter than half a pixel every line stamps its start
// once: the stamps after the first and the last position give the walk.
TEST_F(StrokePathTest, ParameterWalksFollowTheDistanceToTheNewestPoint) {
  struct Case {
    float d;
    std::vector<float> walk;
  };
  // d = 4 gives t steps of 1/4 that reach t = 1 exactly. d = 10 and d = 25 both step by 0.1, whose
  // float sum passes 1 after 0.9000001, so t = 1 is never drawn. d = 0.5 gives a step of 2 and
  // stops after t = 0.
  const Case cases[] = {
      {4, {0, 0.25f, 0.5f, 0.75f, 1}},
      {10, {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.70000005f, 0.8000001f, 0.9000001f}},
      {25, {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.70000005f, 0.8000001f, 0.9000001f}},
      {0.5f, {0}},
  };
  // Step 0 stamps every candidate, so each line's start appears in the record.
  f.tools.StepSetting = 0;
  for (const Case& c : cases) {
    f.hooks.stamps.clear();
    StartPiece({{{-1, 0, 1}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}}});
    // The spline is at x = 0 when t = 0, so the first line has zero length and only adds the stamp
    // that the erase below removes.
    stroke.LastX = 0;
    // The distance from the last position (0, 0) to (d, 0) is d itself, and d alone picks the
    // step.
    DrawBrush(c.d, 0, stroke, f.Ctx());
    std::vector<float> walk = StampXs();
    ASSERT_FALSE(walk.empty());
    walk.erase(walk.begin());
    // The final position is never a line start, so it is taken from LastX to complete the walk.
    walk.push_back(stroke.LastX);
    EXPECT_EQ(walk, c.walk) << "d = " << c.d;
  }
}

TEST_F(StrokePathTest, CandidatesLieOnePixelApart) {
  f.tools.StepSetting = 0;
  struct Case {
    float length;
    std::vector<float> xs;
  };
  // Candidates sit at the start plus whole pixels up to the length: 3.2 gives 10 to 13, while 0.4
  // and 0 give only the start.
  for (const Case& c :
       {Case{3.2f, {10, 11, 12, 13}}, Case{2.5f, {10, 11, 12}}, Case{0.4f, {10}}, Case{0, {10}}}) {
    f.hooks.stamps.clear();
    Line(10, 10 + c.length);
    EXPECT_EQ(StampXs(), c.xs) << "length " << c.length;
  }
}

TEST_F(StrokePathTest, EachCandidateAddsOnePixelOfTravelUnlessTheLineIsEmpty) {
  // With the threshold out of reach, StampTravel simply counts candidates and nothing is stamped.
  f.tools.StepSetting = 1000;  // never reached
  Line(10, 10.4f);
  EXPECT_EQ(stroke.StampTravel, 1);
  // A zero-length line adds no travel, although it still has one candidate.
  Line(10, 10);
  EXPECT_EQ(stroke.StampTravel, 1);
  // Four candidates, 10 to 13, on top of the 1 already held give 5.
  Line(10, 13.2f);
  EXPECT_EQ(stroke.StampTravel, 5);
  EXPECT_TRUE(f.hooks.stamps.empty());
}

TEST_F(StrokePathTest, StepSpacesStampsByAShareOfTheStartRadius) {
  // Size 32, Step 15: the threshold is 4.8, so every fifth candidate.
  Line(10, 30, 32, 32);
  // From travel 0 the fifth candidate, 14, reaches 5 of 4.8 and stamps, which resets travel to 0.
  // The same happens at 19, 24 and 29, and 30 leaves travel at 1.
  EXPECT_EQ(StampXs(), (std::vector<float>{14, 19, 24, 29}));
  EXPECT_EQ(stroke.StampTravel, 1);
}

TEST_F(StrokePathTest, RadiusMovesLinearlyAlongTheLine) {
  f.tools.StepSetting = 0;
  // Five candidates from radius 2 to 6 over 4 pixels: one unit of radius per pixel.
  Line(10, 14, 2, 6);
  std::vector<float> radii;
  for (const StampCall& s : f.hooks.stamps) radii.push_back(s.w);
  EXPECT_EQ(radii, (std::vector<float>{2, 3, 4, 5, 6}));
}

TEST_F(StrokePathTest, StepZeroStampsASharedEndTwice) {
  f.tools.StepSetting = 0;
  Line(0, 3);
  Line(3, 6);
  // Each line stamps its own start, so 3 is stamped once as the end of the first line and again as
  // the start of the second.
  EXPECT_EQ(StampXs(), (std::vector<float>{0, 1, 2, 3, 3, 4, 5, 6}));
}

// A line out to a far coordinate lays the stamps near the picture that a
// walk of every candidate lays, carries the spacing on as that walk would,
// and ends at once where a walk would never end.
TEST_F(StrokePathTest, CandidatesFarOutsideThePictureAreSkippedAsIfWalked) {
  // Replays the spacing one candidate at a time, in double, as a reference for the travel left
  // after a long line.
  const auto walked = [](float travel, double count) {  // the walk's spacing, step by step
    for (double i = 0; i < count; ++i) {
      travel = static_cast<float>(double(travel) + 1.0);
      if (travel >= 4.8f) travel = 0;
    }
    return travel;
  };
  // Lines reaching far off the 64-pixel picture on either side, one from far left to far left, and
  // one too long ever to be walked.
  const struct { float from, to; } cases[] = {{10, 5000}, {-4000, 30}, {-7000, -3000}, {20, 1e9f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    f.hooks.stamps.clear();
    // Travel starts at 2, so the third candidate (from + 2) reaches 5 and stamps first, and every
    // fifth one after it stamps too.
    stroke.StampTravel = 2;
    Line(c.from, c.to, 32, 32);
    std::vector<float> inside;
    for (float x : StampXs())
      if (x > -100 && x < 164) inside.push_back(x);
    std::vector<float> want;  // every fifth candidate after the first three
    for (double x = c.from + 2; x <= c.to && x < 164; x += 5)
      if (x > -100) want.push_back(static_cast<float>(x));
    EXPECT_EQ(inside, want);
    // The reference walk is run only where it stays short: the 1e9 case is checked just for its
    // stamps near the picture.
    if (c.to - c.from < 1e6f) {
      // The endpoints are whole numbers, so there are to - from + 1 candidates.
      EXPECT_EQ(stroke.StampTravel, walked(2, c.to - c.from + 1));
    }
  }
}

TEST_F(StrokePathTest, SpacingRunsOnIntoTheNextStroke) {
  Line(10, 12, 32, 32);  // three candidates: travel 3 of 4.8
  EXPECT_TRUE(f.hooks.stamps.empty());
  // StampTravel lives in the stroke state and no call resets it, so a line drawn anywhere carries
  // on the count.
  Line(40, 50, 32, 32);  // a new stroke elsewhere: 4 at its start, 5 one pixel on
  EXPECT_EQ(StampXs(), (std::vector<float>{41, 46}));
}

TEST_F(StrokePathTest, PressGivesTheStrengthAndTheValueIsFull) {
  f.tools.StepSetting = 0;
  for (float press : {255.0f, 1.0f, 128.0f}) {
    f.hooks.stamps.clear();
    f.tools.PressSetting = press;
    Line(10, 10);
    ASSERT_EQ(f.hooks.stamps.size(), 1u);
    // Full pressure gives exactly 1. Any other pressure is divided by 255 in double, then rounded
    // to float.
    EXPECT_EQ(f.hooks.stamps[0].s, press == 255 ? 1.0f : static_cast<float>(press / 255.0))
        << press;
    EXPECT_EQ(f.hooks.stamps[0].v, 255.0f);
  }
}

TEST_F(StrokePathTest, StampsLandInTheCoverage) {
  f.tools.StepSetting = 0;
  Line(10, 20, 3, 3);
  // A radius of 3 along row 5 fills (15, 5) fully and leaves (15, 12), seven rows down, untouched.
  EXPECT_EQ(f.planes.FXBuffer.At(15, 5), 255);
  EXPECT_EQ(f.planes.FXBuffer.At(15, 12), 0);
}

TEST_F(StrokePathTest, NothingIsDrawnBeforeTheFourthPoint) {
  // With fewer than four points DrawBrush returns at once: LastX stays put, and nothing is stamped
  // or shown.
  for (int32_t count : {0, 1, 2}) {
    stroke.StrokePointCount = count;
    stroke.LastX = 5;
    DrawBrush(30, 10, stroke, f.Ctx());
    EXPECT_EQ(stroke.LastX, 5);
  }
  EXPECT_TRUE(f.hooks.stamps.empty());
  EXPECT_TRUE(f.hooks.shown.empty());
}

TEST_F(StrokePathTest, TheFirstPieceRunsStraightFromThePressPointToPointOne) {
  f.tools.StepSetting = 0;
  f.tools.SizeSetting = 1;
  // Evenly spaced points make the spline straight, x = 14 + 4t, so stamp positions can be read off
  // directly.
  StartPiece({{{10, 10, 1}, {14, 10, 1}, {18, 10, 1}, {22, 10, 1}}});
  stroke.StrokeMinX = stroke.StrokeMaxX = 10;
  stroke.StrokeMinY = stroke.StrokeMaxY = 10;
  // The distance from (10, 10) to (22, 10) is 12, which is over 10, so t steps by 0.1.
  DrawBrush(22, 10, stroke, f.Ctx());
  const std::vector<float> xs = StampXs();
  ASSERT_GE(xs.size(), 6u);
  // The first line runs from LastX 10 to the spline's start at 14, stamping 10 to 14. The next
  // line starts again at 14.
  EXPECT_EQ(std::vector<float>(xs.begin(), xs.begin() + 6),
            (std::vector<float>{10, 11, 12, 13, 14, 14}));
  // d = 12 gives ten steps: the piece ends short of point 2, at t = 0.9000001.
  EXPECT_EQ(stroke.LastX, t_Catmull(0.9000001f, 10, 14, 18, 22));
  // The rectangle grows by the size (1) around each spline position. MinX keeps the press point's
  // 10 because every spline position minus 1 is still at least 13.
  EXPECT_EQ(stroke.StrokeMaxX, stroke.LastX + 1);
  EXPECT_EQ(stroke.StrokeMinX, 10);
  EXPECT_EQ(stroke.StrokeMinY, 9);
  EXPECT_EQ(stroke.StrokeMaxY, 11);
}

TEST_F(StrokePathTest, AnOvershootingPressureGivesRadiiAtOrBelowZeroUnchanged) {
  f.tools.StepSetting = 0;
  f.tools.SizeSetting = 10;
  // Pressures 0.2 then 0, between neighbours of 1, make the spline dip below 0 between points 1
  // and 2.
  StartPiece({{{10, 10, 1}, {14, 10, 0.2f}, {18, 10, 0}, {22, 10, 1}}});
  DrawBrush(14, 10, stroke, f.Ctx());  // d = 4: the walk reaches t = 1
  // The piece is unchanged, so the second call walks the same four points again, from where the
  // first call ended.
  DrawBrush(14, 10, stroke, f.Ctx());
  bool sawNegative = false;
  for (const StampCall& s : f.hooks.stamps) sawNegative |= s.w < 0;
  EXPECT_TRUE(sawNegative);
}

// DrawBrush step by step: each line's stamps, then its composite and show.
void StepByStepDrawBrush(float x, float y, StrokeState& s, const EngineContext& ctx) {
  if (s.StrokePointCount < 3) return;
  const float d = Distance(x, y, s.LastX, s.LastY);
  // d <= 0 gives a single step at t = 0. Up to 10 pixels the step is 1/d, taken in double, and
  // beyond that it is fixed at 0.1.
  const float step = d <= 0 ? 1.0f : d <= 10 ? float(1.0 / d) : 0.1f;
  const float size = ctx.tools.SizeSetting;
  // The newest four points: the piece runs from p[1] to p[2], with p[0] and p[3] shaping it.
  const StrokePoint* p = &s.StrokePoints[s.StrokePointCount - 3];
  for (float t = 0; t <= 1; t += step) {
    const float cx = t_Catmull(t, p[0].x, p[1].x, p[2].x, p[3].x);
    const float cy = t_Catmull(t, p[0].y, p[1].y, p[2].y, p[3].y);
    const float cp = t_Catmull(t, p[0].pressure, p[1].pressure, p[2].pressure, p[3].pressure);
    if (cx + size > s.StrokeMaxX) s.StrokeMaxX = cx + size;
    if (cx - size < s.StrokeMinX) s.StrokeMinX = cx - size;
    if (cy + size > s.StrokeMaxY) s.StrokeMaxY = cy + size;
    if (cy - size < s.StrokeMinY) s.StrokeMinY = cy - size;
    // The radius moves from the last pressure's share of the size to this position's share, so an
    // overshooting pressure can pass 0.
    AALine(s.LastX, s.LastY, cx, cy, size * s.LastPressure, cp * size, s, ctx);
    RenderSegment(PreviewTarget, s.LastX, s.LastY, cx, cy, ctx);
    s.LastX = cx;
    s.LastY = cy;
    s.LastPressure = cp;
  }
}

struct Scenario {
  // A blend mode number, with gel shading and paper each switched off (0) or on (1).
  int32_t mode, gel, paper;
};

// One random stroke drawn twice, by DrawBrush and step by step, on equal
// fixtures: coverage, preview, screen, stamps and stroke state must agree
// after every call.
class DrawBrushMatchesStepByStep : public ::testing::TestWithParam<Scenario> {};

// Everything comes from rng, so two fixtures that copy one randomised fixture start out identical.
void Randomise(EngineFixture& f, std::mt19937& rng, const Scenario& s) {
  std::uniform_int_distribution<int> byte(0, 255);
  for (Plane* plane : {&f.planes.RPlane, &f.planes.GPlane, &f.planes.BPlane})
    for (uint8_t& b : plane->bytes) b = uint8_t(byte(rng));
  CopyToPreview(f.planes);
  f.planes.PaperWidth = 5;
  f.planes.PaperHeight = 3;
  f.planes.PaperTexture = Plane(5, 3);
  for (uint8_t& b : f.planes.PaperTexture.bytes) b = uint8_t(byte(rng));
  const float sizes[] = {1, 2, 3.5f, 8, 16, 32};
  // Step 15 is listed twice, so it is drawn more often than the others.
  const float steps[] = {0, 5, 15, 15, 50};
  const float zooms[] = {1, 1, 0.25f, 3};
  f.tools.SizeSetting = sizes[rng() % std::size(sizes)];
  f.tools.StepSetting = steps[rng() % std::size(steps)];
  // A third of strokes get a pressure setting from 1 to 254 or 255. The rest get full pressure.
  f.tools.PressSetting = rng() % 3 == 0 ? float(1 + rng() % 255) : 255;
  // Opacities of a few units make the profiles' weights fall back to 0.
  const float opacities[] = {255, 255, 1, 2, 3, float(1 + rng() % 255)};
  f.tools.OpacitySetting = opacities[rng() % std::size(opacities)];
  f.tools.BlendMode = s.mode;
  f.tools.GelShading = s.gel;
  // With paper on, its strength is drawn from 1 to 255. Off means 0.
  f.tools.PaperSetting = s.paper ? 1 + int32_t(rng() % 255) : 0;
  f.tools.BrushProfile = int32_t(rng() % 3);
  f.Zoom = zooms[rng() % std::size(zooms)];
  f.SetColor(float(byte(rng)), float(byte(rng)), float(byte(rng)));
  // Every other stroke on a picture with alpha, under a soft selection:
  // selected shares of falling weights reach 0 sooner.
  if (rng() % 2 == 0) return;
  AllocateAlpha(f.planes);
  // A third of the alpha bytes are 0, so wholly transparent pixels turn up often.
  for (uint8_t& a : f.planes.APlane.bytes) a = uint8_t(rng() % 3 == 0 ? 0 : byte(rng));
  Plane selection(f.planes.ImageWidth, f.planes.ImageHeight);
  for (int32_t y = 0; y < selection.height; ++y)
    for (int32_t x = 0; x < selection.width; ++x)
      selection.At(x, y) = uint8_t(x < 8 ? 0 : x < 20 ? byte(rng) : 255);
  SetSelection(f.planes, std::move(selection));
  // The preview is copied again so that it includes the alpha plane just filled in.
  CopyToPreview(f.planes);
}

std::vector<StrokePoint> RandomStroke(std::mt19937& rng, int32_t width, int32_t height) {
  std::uniform_real_distribution<float> jump(-9, 9), slow(-1.5f, 1.5f), unit(0, 1);
  std::vector<StrokePoint> points;
  // Starts anywhere in the picture. The walk may leave it, which exercises clipping.
  StrokePoint at{unit(rng) * width, unit(rng) * height, 1};
  for (int i = 0; i < 40; ++i) {
    // A third of the steps jump up to 18 pixels in x and 9 in y, which passes DrawBrush's 10-pixel
    // distance limit. The rest creep.
    const bool fast = rng() % 3 == 0;
    at.x += fast ? jump(rng) * 2 : slow(rng);
    at.y += fast ? jump(rng) : slow(rng);
    // Pressure leaps make the spline overshoot beyond 0 and 1.
    at.pressure = rng() % 4 == 0 ? float(rng() % 2) : unit(rng);
    points.push_back(at);
  }
  return points;
}

TEST_P(DrawBrushMatchesStepByStep, OnRandomStrokes) {
  const Scenario scenario = GetParam();
  // Each scenario gets its own fixed seed, so failures repeat.
  std::mt19937 rng(1000 + scenario.mode * 4 + scenario.gel * 2 + scenario.paper);
  for (int strokeNumber = 0; strokeNumber < 6; ++strokeNumber) {
    EngineFixture batched(48, 36), stepped(48, 36);
    std::mt19937 settingsRng(rng());
    Randomise(batched, settingsRng, scenario);
    settingsRng.seed(settingsRng.default_seed);
    // The stepped fixture takes the batched one's planes and settings, so both draw from the same
    // start.
    stepped.planes = batched.planes;
    stepped.tools = batched.tools;
    stepped.color = batched.color;
    stepped.Zoom = batched.Zoom;
    batched.hooks.ResetScreen();
    stepped.hooks.ResetScreen();
    StrokeState a, b;
    a.StrokePoints.resize(kLastStrokePointIndex + 1);
    // Same point storage, same press point and size: the two states differ only in which drawing
    // routine runs.
    b.StrokePoints = a.StrokePoints;
    const std::vector<StrokePoint> points = RandomStroke(rng, 48, 36);
    StartStroke(a, points[0], batched.tools.SizeSetting);
    StartStroke(b, points[0], batched.tools.SizeSetting);
    for (size_t i = 1; i < points.size(); ++i) {
      // Both states take the same point before either draws.
      for (StrokeState* s : {&a, &b}) s->StrokePoints[++s->StrokePointCount] = points[i];
      DrawBrush(points[i].x, points[i].y, a, batched.Ctx());
      StepByStepDrawBrush(points[i].x, points[i].y, b, stepped.Ctx());
      const std::string where =
          "stroke " + std::to_string(strokeNumber) + " point " + std::to_string(i);
      ASSERT_EQ(batched.hooks.stamps, stepped.hooks.stamps) << where;
      ASSERT_EQ(a.StampTravel, b.StampTravel) << where;
      ASSERT_EQ(a.LastX, b.LastX) << where;
      ASSERT_EQ(a.StrokeMaxX, b.StrokeMaxX) << where;
      ASSERT_EQ(a.StrokeMinY, b.StrokeMinY) << where;
      ASSERT_EQ(CountDifferences(batched.planes.FXBuffer, stepped.planes.FXBuffer, 0, "fx"), 0)
          << where;
      ASSERT_EQ(batched.planes.APreview.bytes, stepped.planes.APreview.bytes) << where;
      // Each of the three preview colours and screen channels is compared separately.
      const Plane* previews[2][3] = {
          {&batched.planes.RPreview, &batched.planes.GPreview, &batched.planes.BPreview},
          {&stepped.planes.RPreview, &stepped.planes.GPreview, &stepped.planes.BPreview}};
      for (int ch = 0; ch < 3; ++ch) {
        ASSERT_EQ(CountDifferences(*previews[0][ch], *previews[1][ch], 0, "preview"), 0) << where;
        ASSERT_EQ(CountDifferences(batched.hooks.screen[ch], stepped.hooks.screen[ch], 0, "screen"),
                  0)
            << where;
      }
    }
  }
}

std::vector<Scenario> AllScenarios() {
  // Four scenarios per blend mode: gel and paper each off and on.
  std::vector<Scenario> all;
  for (const BlendModeInfo& mode : kBlendModes)
    for (int32_t gel : {0, 1})
      for (int32_t paper : {0, 1}) all.push_back({mode.number, gel, paper});
  return all;
}

INSTANTIATE_TEST_SUITE_P(EveryModeGelAndPaper, DrawBrushMatchesStepByStep,
                         ::testing::ValuesIn(AllScenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           // Names read like mode3_gel_paper, with the suffixes left out when a
                           // feature is off.
                           return "mode" + std::to_string(info.param.mode) +
                                  (info.param.gel ? "_gel" : "") +
                                  (info.param.paper ? "_paper" : "");
                         });

}  // namespace

}  // namespace tavik
