#include "app/stroke_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "app/run_owners.h"
#include "engine/blend_modes.h"
#include "test_images.h"
#include "view/fake_canvas_window.h"
#include "view/view_transform.h"

namespace tavik {

namespace {

struct CaptureFixture {
  Run run;
  FakeCanvasWindow window;
  StrokeCapture capture{CaptureOwnersOf(run), nullptr};

  CaptureFixture(int32_t w, int32_t h) {
    run.planes.ImageWidth = w;
    run.planes.ImageHeight = h;
    AllocatePlanes(run.planes);
    for (size_t i = 0; i < run.planes.RPlane.bytes.size(); ++i) {
      run.planes.RPlane.bytes[i] = uint8_t(i * 7);
      run.planes.GPlane.bytes[i] = uint8_t(i * 13 + 5);
      run.planes.BPlane.bytes[i] = uint8_t(200 - i % 90);
    }
    CopyToPreview(run.planes);
    BuildProfileTable(run.tables);
    BuildBlendTable(run.tables);
    run.planes.PaperWidth = run.planes.PaperHeight = 16;
    run.planes.PaperTexture = Plane(16, 16);
    for (size_t i = 0; i < 256; ++i) run.planes.PaperTexture.bytes[i] = uint8_t(i * 37);
    run.stroke.StrokePoints.assign(kLastStrokePointIndex + 1, StrokePoint{});
    run.WindowCaption = "Tavik";
    run.display = std::make_unique<CanvasDisplay>(run.view, run.planes, window, run.WindowCaption);
    run.display->CreateDisplaySurface();
  }

  // A wavy stroke that leaves the image on the right.
  void Stroke(float size) {
    run.tools.SizeSetting = size;
    capture.Form_MouseDown(1, 0, 5, 30);
    for (int i = 1; i < 40; ++i)
      capture.Form_MouseMove(1, 0, 5 + i * 2.7f, 30 + 12 * std::sin(i / 4.0f));
    capture.Form_MouseUp(1, 0, 120, 28);
  }
};

struct ToolCase {
  int32_t blendMode, brushProfile, gelShading, paper;
};

class CommitTest : public ::testing::TestWithParam<ToolCase> {};

// The release recomposites the whole stroke from the working planes and the
// coverage, so the committed image is exactly what the preview showed.
TEST_P(CommitTest, CommittedImageEqualsThePreview) {
  const ToolCase c = GetParam();
  CaptureFixture f(100, 60);
  f.run.tools.BlendMode = c.blendMode;
  f.run.tools.BrushProfile = c.brushProfile;
  f.run.tools.GelShading = c.gelShading;
  f.run.tools.PaperSetting = c.paper;
  f.run.color = {40, 180, 90};
  const CanvasPlanes before = f.run.planes;
  f.Stroke(6);
  const CanvasPlanes& p = f.run.planes;
  const std::string name = "commit_mode" + std::to_string(c.blendMode);
  EXPECT_EQ(CountDifferences(p.RPlane, p.RPreview, 0, name + "_red"), 0);
  EXPECT_EQ(CountDifferences(p.GPlane, p.GPreview, 0, name + "_green"), 0);
  EXPECT_EQ(CountDifferences(p.BPlane, p.BPreview, 0, name + "_blue"), 0);
  EXPECT_GT(CountDifferences(p.RPlane, before.RPlane, 0, name + "_unchanged") +
                CountDifferences(p.GPlane, before.GPlane, 0, name + "_unchanged_g"),
            0)
      << "the stroke painted something";
  for (uint8_t coverage : p.FXBuffer.bytes) ASSERT_EQ(coverage, 0) << "coverage cleared";

  ASSERT_TRUE(PopUndo(f.run.undo, f.run.planes));
  EXPECT_EQ(p.RPlane.bytes, before.RPlane.bytes) << "undo restores exactly";
  EXPECT_EQ(p.BPlane.bytes, before.BPlane.bytes);
}

std::vector<ToolCase> AllModes() {
  std::vector<ToolCase> cases;
  for (const BlendModeInfo& mode : kBlendModes) cases.push_back({mode.number, 0, 0, 0});
  cases.push_back({3, 1, 0, 0});    // water brush
  cases.push_back({3, 2, 0, 0});    // ink
  cases.push_back({0, 1, 1, 0});    // gel
  cases.push_back({0, 1, 1, 128});  // gel on paper
  cases.push_back({0, 0, 0, 255});  // pen on paper
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Tools, CommitTest, ::testing::ValuesIn(AllModes()));

TEST(StrokeCapture, ThePointListWrapsAfterItsLastIndex) {
  CaptureFixture f(20, 20);
  f.capture.Form_MouseDown(1, 0, 5, 5);
  for (int i = 1; i <= kLastStrokePointIndex; ++i) f.capture.Form_MouseMove(0, 0, 5, 5);
  EXPECT_EQ(f.run.stroke.StrokePointCount, kLastStrokePointIndex);
  f.capture.Form_MouseMove(0, 0, 6, 6);
  EXPECT_EQ(f.run.stroke.StrokePointCount, 0);
  EXPECT_EQ(f.run.stroke.StrokePoints[0].x, 6);
}

TEST(StrokeCapture, ThePenTakesOverThePointerWhileInProximity) {
  CaptureFixture f(40, 40);
  f.run.pen = {true, true, 12.5f, 7.25f, 0.5f, 0, 2000, 1500};
  f.capture.Form_MouseDown(1, 0, 30, 30);
  EXPECT_EQ(f.run.stroke.StrokePoints[0].x, 12.5f);
  EXPECT_EQ(f.run.stroke.StrokePoints[0].y, 7.25f);
  EXPECT_EQ(f.run.stroke.StrokePoints[0].pressure, 0.5f);
  f.run.pen.PenInProximity = false;
  f.capture.Form_MouseDown(1, 0, 30, 30);
  EXPECT_EQ(f.run.stroke.StrokePoints[0].x, 30);
  EXPECT_EQ(f.run.pen.PenPressure, 1) << "a press with the pen away paints at pressure 1";
}

// --- The stabiliser and the pressure curve --------------------------------

struct Stamp {
  float x, y, w;
};

// A canvas whose stamps are read back from the trace.
struct TracedCanvas : CaptureFixture {
  std::stringstream trace;
  TracedCanvas(int32_t w, int32_t h) : CaptureFixture(w, h) { run.trace = &trace; }

  std::vector<Stamp> Stamps() {
    std::vector<Stamp> stamps;
    std::string word;
    float x, y, w, v, s;
    std::istringstream lines(trace.str());
    while (lines >> word >> x >> y >> w >> v >> s) stamps.push_back({x, y, w});
    trace.str("");
    return stamps;
  }
  // A press at the first point, moves through the others, the release at
  // the last.
  std::vector<Stamp> Draw(const std::vector<std::pair<float, float>>& pen) {
    capture.Form_MouseDown(1, 0, pen.front().first, pen.front().second);
    for (size_t i = 1; i < pen.size(); ++i)
      capture.Form_MouseMove(1, 0, pen[i].first, pen[i].second);
    capture.Form_MouseUp(1, 0, pen.back().first, pen.back().second);
    return Stamps();
  }
};

// A hand drawing along y = 30 from x = 10 to 292, a point every 3 pixels,
// shaking up to 3 pixels across the line.
std::vector<std::pair<float, float>> ShakyLine() {
  std::mt19937 random(22);
  std::uniform_real_distribution<float> shake(-3, 3);
  std::vector<std::pair<float, float>> pen;
  for (int i = 0; i <= 94; ++i) pen.push_back({10.0f + 3 * i, 30 + shake(random)});
  return pen;
}

// The stamps' mean distance from y = 30 along the middle of the line, away
// from its ends (where even the longest string is taut, and before the
// release draws on to the pen).
double MeanDeviation(const std::vector<Stamp>& stamps) {
  double sum = 0;
  int count = 0;
  for (const Stamp& s : stamps)
    if (s.x >= 80 && s.x <= 220) {
      sum += std::fabs(s.y - 30);
      ++count;
    }
  return count ? sum / count : INFINITY;
}

TEST(Stabiliser, TheShakeFallsAsTheStrengthRises) {
  // Strength: the most the deviation may be, as a share of that with it off.
  const struct {
    int32_t strength;
    double share;
  } cases[] = {{25, 0.7}, {50, 0.4}, {75, 0.3}, {100, 0.2}};
  TracedCanvas off(300, 60);
  const double shake = MeanDeviation(off.Draw(ShakyLine()));
  EXPECT_GT(shake, 1.0) << "the stroke with the stabiliser off follows the shake";
  double weaker = shake;
  for (const auto& c : cases) {
    TracedCanvas f(300, 60);
    f.run.feel.stabiliser.Strength = c.strength;
    const double deviation = MeanDeviation(f.Draw(ShakyLine()));
    EXPECT_LT(deviation, shake * c.share)
        << "strength " << c.strength << ": " << deviation << " against " << shake << " off";
    EXPECT_LT(deviation, weaker) << "strength " << c.strength;
    weaker = deviation;
  }
}

// However far the tip trails, the stroke runs from the press to the release
// point, and lays nothing outside the box of the pen's own positions.
TEST(Stabiliser, TheStrokeEndsWhereThePenLeftThePaperAndStaysWhereItWent) {
  const std::vector<std::pair<float, float>> pen = ShakyLine();
  float top = pen[0].second, bottom = top;
  for (const auto& [x, y] : pen) {
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  for (int32_t strength : {10, 25, 50, 75, 100}) {
    TracedCanvas f(300, 60);
    f.run.feel.stabiliser.Strength = strength;
    const std::vector<Stamp> stamps = f.Draw(pen);
    ASSERT_FALSE(stamps.empty()) << strength;
    EXPECT_LE(Distance(stamps.front().x, stamps.front().y, pen.front().first, pen.front().second),
              1.0f)
        << "starts at the press, strength " << strength;
    EXPECT_LE(Distance(stamps.back().x, stamps.back().y, pen.back().first, pen.back().second), 0.5f)
        << "ends at the release, strength " << strength;
    for (const Stamp& s : stamps) {
      ASSERT_GE(s.x, pen.front().first - 0.5f) << strength;
      ASSERT_LE(s.x, pen.back().first + 0.5f) << strength;
      ASSERT_GE(s.y, top - 0.5f) << strength;
      ASSERT_LE(s.y, bottom + 0.5f) << strength;
    }
  }
}

// Six moves of 47 pixels, each far beyond what the strongest string holds
// back: the stamps still run the whole way, along the line, as far as
// without the stabiliser (whose last piece stops a little short) and on to
// the release point.
TEST(Stabiliser, AFastStraightStrokeIsNotShortened) {
  const std::vector<std::pair<float, float>> pen = {{10, 30},  {57, 30},  {104, 30}, {151, 30},
                                                    {198, 30}, {245, 30}, {292, 30}};
  float offReach = 0;
  for (int32_t strength : {0, 25, 50, 100}) {
    TracedCanvas f(300, 60);
    f.run.feel.stabiliser.Strength = strength;
    const std::vector<Stamp> stamps = f.Draw(pen);
    ASSERT_FALSE(stamps.empty());
    float first = stamps[0].x, last = stamps[0].x;
    for (const Stamp& s : stamps) {
      first = std::min(first, s.x);
      last = std::max(last, s.x);
      EXPECT_NEAR(s.y, 30, 1e-4) << strength;
    }
    EXPECT_LE(first, 10.5f) << strength;
    if (strength == 0) {
      offReach = last;
      continue;
    }
    EXPECT_GE(last, offReach) << strength;
    EXPECT_GE(last, 291.5f) << strength;
  }
}

TEST(Stabiliser, AClickStillPaintsNothing) {
  TracedCanvas f(40, 40);
  f.run.feel.stabiliser.Strength = 100;
  EXPECT_TRUE(f.Draw({{20, 20}, {20, 20}}).empty());
  EXPECT_EQ(f.run.undo.Records(), 1u) << "the click's rectangle is still recorded";
}

// The string is as long on the screen at every zoom: 16 window pixels at
// strength 50. The tip is where paint goes, until the release.
TEST(Stabiliser, TheTipTrailsThePointerByTheStringOnTheScreen) {
  for (float zoom : {1.0f, 2.0f}) {
    TracedCanvas f(100, 60);
    f.run.view.Zoom = zoom;
    f.run.feel.stabiliser.Strength = 50;
    EXPECT_EQ(f.capture.StabilisedTip(), std::nullopt) << "no stroke, no tip";
    f.capture.Form_MouseDown(1, 0, 20, 20);
    f.capture.Form_MouseMove(1, 0, 30, 20);
    EXPECT_EQ(f.capture.StabilisedTip(), (std::pair{20.0f, 20.0f})) << "the string is slack";
    f.capture.Form_MouseMove(1, 0, 100, 20);
    EXPECT_EQ(f.capture.StabilisedTip(), (std::pair{84.0f, 20.0f})) << "zoom " << zoom;
    f.capture.Form_MouseUp(1, 0, 100, 20);
    EXPECT_EQ(f.capture.StabilisedTip(), std::nullopt);
  }
}

TEST(Stabiliser, AViewDragHasNoTip) {
  TracedCanvas f(100, 60);
  f.run.feel.stabiliser.Strength = 50;
  f.capture.Form_MouseDown(1, 0, 20, 20);
  f.capture.Form_MouseMove(1, 0, 90, 20);
  f.capture.Form_MouseUp(1, kViewDragShift, 90, 20);  // the stroke ended as a pan
  f.capture.Form_MouseDown(1, kViewDragShift, 20, 20);
  EXPECT_EQ(f.capture.StabilisedTip(), std::nullopt);
}

// --- Turned and mirrored views ------------------------------------------

// A stroke drawn on a turned or mirrored view lays the stamps that the same
// stroke lays on a straight view at 100 %, its points taken into the image
// through the view's transform: it lands under the pen.
TEST(TurnedViewStroke, StampsLandWhereTheTransformPutsThePointer) {
  const ViewState views[] = {{1, 80, -20, 30, false, false},
                             {1, 120, 10, 0, true, false},
                             {1, 40, 130, -75, true, false},
                             {1, 100, 60, 180, false, false}};
  std::vector<std::pair<float, float>> pen;
  for (int i = 0; i <= 30; ++i) pen.push_back({20.0f + 2.5f * i, 40 + 9 * std::sin(i / 5.0f)});
  for (const ViewState& view : views) {
    TracedCanvas turned(120, 90);
    turned.run.view = view;
    turned.run.tools.SizeSetting = 4;
    const std::vector<Stamp> got = turned.Draw(pen);

    TracedCanvas straight(120, 90);
    straight.run.tools.SizeSetting = 4;
    std::vector<std::pair<float, float>> inImage;
    const ViewTransform transform(view);
    for (const auto& [x, y] : pen) {
      const ViewPoint p = transform.ToImage(x, y);
      inImage.push_back({float(p.x), float(p.y)});
    }
    const std::vector<Stamp> want = straight.Draw(inImage);
    ASSERT_FALSE(want.empty());
    ASSERT_EQ(got.size(), want.size()) << view.Angle << " " << view.Mirror;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, want[i].x) << i;
      EXPECT_EQ(got[i].y, want[i].y) << i;
    }
    EXPECT_EQ(CountDifferences(turned.run.planes.RPlane, straight.run.planes.RPlane, 0, "turned"),
              0);
  }
}

// The stabiliser's tip is shown where the transform puts it on the window.
TEST(TurnedViewStroke, TheStabilisedTipIsShownThroughTheTransform) {
  TracedCanvas f(100, 60);
  f.run.view = {1, 50, 10, 90, true, false};
  f.run.feel.stabiliser.Strength = 50;
  f.capture.Form_MouseDown(1, 0, 20, 20);
  f.capture.Form_MouseMove(1, 0, 100, 20);
  const auto tip = f.capture.StabilisedTip();
  ASSERT_TRUE(tip);
  const ViewPoint at = ViewTransform(f.run.view).ToWindow(f.run.capture.tip.x, f.run.capture.tip.y);
  EXPECT_EQ(*tip, (std::pair{float(at.x), float(at.y)}));
  EXPECT_NEAR(tip->first, 84, 1e-3) << "the string is as long on the screen, whatever the turn";
  EXPECT_NEAR(tip->second, 20, 1e-3);
}

// A turn drag sweeps the view about the window's centre by the pointer's
// angle about it; the image point at the centre stays.
TEST(TurnedViewStroke, ATurnDragTurnsAboutTheWindowsCentre) {
  TracedCanvas f(100, 60);
  f.window.clientWidth = 200;
  f.window.clientHeight = 100;
  f.run.view.PanX = 50;
  f.run.view.PanY = 20;
  const ViewPoint kept = ViewTransform(f.run.view).ToImage(100, 50);
  f.capture.Form_MouseDown(1, kViewTurnShift, 150, 50);   // right of the centre
  f.capture.Form_MouseMove(1, kViewTurnShift, 100, 100);  // below it: a quarter turn clockwise
  EXPECT_FLOAT_EQ(f.run.view.Angle, 90);
  const ViewPoint now = ViewTransform(f.run.view).ToWindow(kept.x, kept.y);
  EXPECT_NEAR(now.x, 100, 0.5);
  EXPECT_NEAR(now.y, 50, 0.5);
  f.capture.Form_MouseUp(1, kViewTurnShift, 100, 100);
  EXPECT_EQ(f.run.undo.Records(), 0u) << "a turn is no change of the picture";
  EXPECT_TRUE(f.Stamps().empty());
}

// The pen's pressure goes through the curve before the stroke path sees it.
TEST(PressureCurveStroke, StampsTakeTheCurvedSize) {
  const struct {
    PressurePreset preset;
    float minimum, radius;  // at pressure 0.25 and Size 8
  } cases[] = {{PressurePreset::Linear, 0, 2},
               {PressurePreset::Hard, 0, 0.5f},
               {PressurePreset::Soft, 0, 4},
               {PressurePreset::Hard, 50, 4.25f}};
  for (const auto& c : cases) {
    TracedCanvas f(60, 20);
    f.run.tools.SizeSetting = 8;
    f.run.feel.pressureCurve = PresetCurve(c.preset, c.minimum);
    f.run.pen = {true, true, 0, 10, 0.25f, 0, 2000, 1500};
    f.capture.Form_MouseDown(1, 0, 0, 0);
    for (float x : {10.0f, 20.0f, 30.0f, 40.0f}) {
      f.run.pen.PenX = x;
      f.capture.Form_MouseMove(1, 0, 0, 0);
    }
    f.capture.Form_MouseUp(1, 0, 0, 0);
    const std::vector<Stamp> stamps = f.Stamps();
    ASSERT_FALSE(stamps.empty());
    for (const Stamp& s : stamps)
      ASSERT_FLOAT_EQ(s.w, c.radius) << PresetName(c.preset) << " " << c.minimum;
  }
}

}  // namespace

}  // namespace tavik
