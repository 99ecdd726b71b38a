#include "view/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavik {

namespace {

ViewState View(float zoom, int32_t panX, int32_t panY, float angle, bool mirror) {
  ViewState view;
  view.Zoom = zoom;
  view.PanX = panX;
  view.PanY = panY;
  view.Angle = angle;
  view.Mirror = mirror;
  return view;
}

struct TransformCase {
  float zoom;
  int32_t panX, panY;
  float angle;
  bool mirror;
};

class ViewTransformTest : public ::testing::TestWithParam<TransformCase> {
 protected:
  ViewState CaseView() const {
    const TransformCase c = GetParam();
    return View(c.zoom, c.panX, c.panY, c.angle, c.mirror);
  }
};

// Window to image and back, and image to window and back, land where they
// started; lengths scale by the zoom alone; the mirror reverses the turn of
// a corner (the sign of the cross product of two image axes on the screen).
TEST_P(ViewTransformTest, RoundTripsAndKeepsShapes) {
  const ViewTransform t(CaseView());
  const double zoom = GetParam().zoom;
  for (const ViewPoint w :
       {ViewPoint{0, 0}, ViewPoint{17.5, -3}, ViewPoint{640, 480}, ViewPoint{-1000.25, 2000.75}}) {
    const ViewPoint i = t.ToImage(w.x, w.y);
    const ViewPoint back = t.ToWindow(i.x, i.y);
    EXPECT_NEAR(back.x, w.x, 1e-9);
    EXPECT_NEAR(back.y, w.y, 1e-9);
    const ViewPoint window = t.ToWindow(w.x, w.y);
    const ViewPoint image = t.ToImage(window.x, window.y);
    EXPECT_NEAR(image.x, w.x, 1e-9);
    EXPECT_NEAR(image.y, w.y, 1e-9);
  }
  const ViewPoint o = t.ToWindow(0, 0), x = t.ToWindow(1, 0), y = t.ToWindow(0, 1);
  EXPECT_NEAR(std::hypot(x.x - o.x, x.y - o.y), zoom, 1e-9);
  EXPECT_NEAR(std::hypot(y.x - o.x, y.y - o.y), zoom, 1e-9);
  const double cross = (x.x - o.x) * (y.y - o.y) - (x.y - o.y) * (y.x - o.x);
  EXPECT_NEAR(cross, (GetParam().mirror ? -1 : 1) * zoom * zoom, 1e-9);
  EXPECT_EQ(o, (ViewPoint{double(GetParam().panX), double(GetParam().panY)}))
      << "the image's (0, 0) lies at the pan";
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewTransformTest,
    ::testing::Values(TransformCase{1, 0, 0, 0, false}, TransformCase{1, 10, -20, 15, false},
                      TransformCase{2.5f, 300, 200, -45, false},
                      TransformCase{0.25f, -5, 7, 90, false},
                      TransformCase{1.75f, 3, 4, 180, false}, TransformCase{1, 0, 0, 0, true},
                      TransformCase{3, 100, 50, 30, true}, TransformCase{0.5f, -40, 60, -90, true},
                      TransformCase{1.25f, 12, 34, 137.5f, true}));

// Where image axes point on the screen: a quarter turn clockwise takes the
// image's x axis down the screen; the mirror takes it left; straight is
// Pan + Zoom * p exactly.
TEST(ViewTransform, AxesPointWhereTheAngleAndMirrorSay) {
  const struct {
    float angle;
    bool mirror;
    ViewPoint xAxis, yAxis;  // window points of image (1, 0) and (0, 1) at zoom 2, no pan
  } cases[] = {
      {0, false, {2, 0}, {0, 2}},    {90, false, {0, 2}, {-2, 0}}, {180, false, {-2, 0}, {0, -2}},
      {-90, false, {0, -2}, {2, 0}}, {0, true, {-2, 0}, {0, 2}},   {90, true, {0, -2}, {-2, 0}},
  };
  for (const auto& c : cases) {
    const ViewTransform t(View(2, 0, 0, c.angle, c.mirror));
    EXPECT_EQ(t.ToWindow(1, 0), c.xAxis) << c.angle << " " << c.mirror;
    EXPECT_EQ(t.ToWindow(0, 1), c.yAxis) << c.angle << " " << c.mirror;
  }
  EXPECT_EQ(ViewTransform(View(1.5f, 7, -3, 0, false)).ToWindow(4, 10), (ViewPoint{13, 12}));
}

TEST(ViewTransform, AnglesAreHeldAboveMinus180UpTo180) {
  const struct {
    double in;
    float out;
  } cases[] = {{0, 0},      {15, 15}, {180, 180},  {-180, 180}, {195, -165},
               {-195, 165}, {720, 0}, {-375, -15}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(NormalisedAngle(c.in), c.out) << c.in;
}

// A turn or a mirror about a window point keeps the image point there,
// within the half pixel the whole-pixel pan allows on each axis.
TEST(ViewTransform, TurnsAndMirrorsKeepThePointAboutWhichTheyTurn) {
  const ViewState start = View(1.5f, 37, -12, 0, false);
  const ViewPoint about{321, 207};
  const ViewPoint kept = ViewTransform(start).ToImage(about.x, about.y);
  const ViewState views[] = {
      TurnedAbout(start, 15, false, about.x, about.y),
      TurnedAbout(start, -165, false, about.x, about.y), MirroredAbout(start, about.x, about.y),
      MirroredAbout(TurnedAbout(start, 30, false, about.x, about.y), about.x, about.y)};
  for (const ViewState& v : views) {
    const ViewPoint now = ViewTransform(v).ToWindow(kept.x, kept.y);
    EXPECT_LE(std::fabs(now.x - about.x), 0.5) << v.Angle << " " << v.Mirror;
    EXPECT_LE(std::fabs(now.y - about.y), 0.5) << v.Angle << " " << v.Mirror;
  }
  EXPECT_EQ(views[3].Angle, -30) << "a mirror flips the picture on the screen: the turn reverses";
  EXPECT_TRUE(views[3].Mirror);
  const ViewState back = MirroredAbout(views[2], about.x, about.y);
  EXPECT_FALSE(back.Mirror);
  EXPECT_EQ(back.PanX, start.PanX) << "mirrored twice about one point, the view is as it was";
  EXPECT_EQ(back.PanY, start.PanY);
}

}  // namespace

}  // namespace tavik
