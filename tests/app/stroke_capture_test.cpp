#include "app/stroke_capture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/blend_modes.h"
#include "test_images.h"
#include "view/fake_canvas_window.h"

namespace tavik {

namespace {

struct CaptureFixture {
  Run run;
  FakeCanvasWindow window;
  StrokeCapture capture{run, nullptr};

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

}  // namespace

}  // namespace tavik
