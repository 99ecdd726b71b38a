/*
 * Tests PointerGestures and WheelGestures, which turn raw Qt pointer and wheel input into what the
 * canvas handlers take: a button and shift code per mouse step, and zoom steps plus a scroll
 * offset per wheel delta. Each table case gets a fresh translator, since state carries between
 * calls. A pan lasts for the whole drag, and buttons pressed during a stroke or pan are dropped.
 * The last test drives the real canvas to show that pans move the view without painting or taking
 * undo records.
 */
#include "window/pointer_gestures.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/stroke_capture.h"
#include "widgets/send_mouse.h"
#include "window/canvas_run.h"

namespace tavik {

namespace {

using K = PointerKind;

struct Step {
  PointerKind kind;
  Qt::MouseButton changed;
  Qt::MouseButtons held;
  bool panKey;
  // Button -1 marks a step for which Translate must return nothing. Pan steps carry shift 3, and
  // painting steps carry 0.
  int16_t button, shift;  // what reaches the handler; button -1: dropped
};

struct GestureCase {
  const char* what;
  std::vector<Step> steps;
};

constexpr auto L = Qt::LeftButton, M = Qt::MiddleButton, R = Qt::RightButton, N = Qt::NoButton;

// In the Space case, the fourth step is a fresh left press without Space, and it paints. In the
// middle-press case, the stroke's move still reports button 1 while the middle button is held.
const GestureCase kCases[] = {
    {"middle drag pans",
     {{K::Down, M, M, false, 1, 3}, {K::Move, N, M, false, 1, 3}, {K::Up, M, N, false, 1, 3}}},
    {"Space and left drag pans, also once Space is let go",
     {{K::Down, L, L, true, 1, 3},
      {K::Move, N, L, false, 1, 3},
      {K::Up, L, N, false, 1, 3},
      {K::Down, L, L, false, 1, 0}}},
    {"a right drag paints as before",
     {{K::Down, R, R, false, 2, 0}, {K::Move, N, R, false, 2, 0}, {K::Up, R, N, false, 2, 0}}},
    {"a middle press during a stroke is dropped",
     {{K::Down, L, L, false, 1, 0},
      {K::Down, M, L | M, false, -1, 0},
      {K::Move, N, L | M, false, 1, 0},
      {K::Up, M, L, false, -1, 0},
      {K::Up, L, N, false, 1, 0}}},
    {"other buttons during a pan are dropped",
     {{K::Down, M, M, false, 1, 3},
      {K::Down, L, L | M, false, -1, 0},
      {K::Up, L, M, false, -1, 0},
      {K::Up, M, N, false, 1, 3}}},
    {"a move with no button passes", {{K::Move, N, N, false, 0, 0}}},
};

TEST(PointerGestures, TranslatesDragsIntoTheHandlersArguments) {
  for (const GestureCase& c : kCases) {
    PointerGestures gestures;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      // Every step uses the same point and no modifiers, so only the kind, the buttons and Space
      // vary.
      const auto e =
          gestures.Translate(s.kind, s.changed, s.held, Qt::NoModifier, QPointF(5, 6), s.panKey);
      if (s.button < 0) {
        EXPECT_FALSE(e) << c.what << " step " << i;
        continue;
      }
      ASSERT_TRUE(e) << c.what << " step " << i;
      EXPECT_EQ(e->button, s.button) << c.what << " step " << i;
      EXPECT_EQ(e->shift, s.shift) << c.what << " step " << i;
    }
  }
}

// Shift+Space and a left drag turns the view, for as long as the drag lasts;
// Shift with the middle button still pans.
TEST(PointerGestures, ShiftSpaceAndALeftDragTurnsTheView) {
  PointerGestures gestures;
  const QPointF at(5, 6);
  const auto down = gestures.Translate(K::Down, L, L, Qt::ShiftModifier, at, true);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->button, 1);
  EXPECT_EQ(down->shift, kViewTurnShift);
  // Neither Shift nor Space is down for this move or the release, yet both keep the turn shift set
  // at the press.
  const auto move = gestures.Translate(K::Move, N, L, Qt::NoModifier, at, false);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->shift, kViewTurnShift) << "Shift let go: the turn goes on";
  EXPECT_EQ(gestures.Translate(K::Up, L, N, Qt::NoModifier, at, false)->shift, kViewTurnShift);
  // With the middle button, Shift gives the drag shift, not the turn.
  EXPECT_EQ(gestures.Translate(K::Down, M, M, Qt::ShiftModifier, at, false)->shift, kViewDragShift);
  EXPECT_EQ(gestures.Translate(K::Up, M, N, Qt::ShiftModifier, at, false)->shift, kViewDragShift);
  EXPECT_EQ(gestures.Translate(K::Down, L, L, Qt::ShiftModifier, at, false)->shift, 1)
      << "without Space, Shift and a drag paint";
}

struct WheelCase {
  const char* what;
  std::vector<QPoint> angleDeltas;
  Qt::KeyboardModifiers modifiers;
  // Only the last result is checked. Three deltas of 40 add up to one 120 notch, so the third one
  // reports a step.
  int32_t zoomSteps;  // of the last delta
  QPoint scroll;
};

// One 120 notch scrolls 48 pixels. With Shift, the vertical notch scrolls sideways and keeps its
// sign.
const WheelCase kWheelCases[] = {
    {"Ctrl+wheel up zooms in one step", {{0, 120}}, Qt::ControlModifier, 1, {}},
    {"Ctrl+wheel down zooms out", {{0, -240}}, Qt::ControlModifier, -2, {}},
    {"small deltas gather into a notch", {{0, 40}, {0, 40}, {0, 40}}, Qt::ControlModifier, 1, {}},
    {"wheel scrolls up and down", {{0, 120}}, Qt::NoModifier, 0, {0, 48}},
    {"Shift+wheel scrolls sideways", {{0, -120}}, Qt::ShiftModifier, 0, {-48, 0}},
    {"a sideways wheel scrolls sideways", {{120, 0}}, Qt::NoModifier, 0, {48, 0}},
};

TEST(WheelGestures, ZoomWithCtrlAndScrollWithout) {
  for (const WheelCase& c : kWheelCases) {
    // A new WheelGestures per case keeps partial deltas from carrying over between cases.
    WheelGestures wheel;
    WheelGesture last;
    for (const QPoint& delta : c.angleDeltas)
      last = wheel.Translate(delta, QPoint(), c.modifiers, QPointF(3, 4));
    EXPECT_EQ(last.zoomSteps, c.zoomSteps) << c.what;
    EXPECT_EQ(last.scroll, c.scroll) << c.what;
    EXPECT_EQ(last.at, QPointF(3, 4)) << c.what;
  }
}

// Through the real canvas: both pan gestures move the picture by the drag
// and paint nothing, and no undo record is taken.
TEST(PointerGestures, MiddleAndSpaceDragsPanTheCanvasAndPaintNothing) {
  for (const bool withSpace : {false, true}) {
    CanvasRun c;
    const auto before = c.Picture();
    const Qt::MouseButton button = withSpace ? Qt::LeftButton : Qt::MiddleButton;
    if (withSpace) c.Key(c.form, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    Press(*c.area, QPointF(10, 10), button);
    // The drag passes x 12, 18, 24 and 30 at y 5 and is released at (30, 5). From the press at
    // (10, 10), that is an offset of (20, -5), which the pan must equal.
    for (int x = 12; x <= 30; x += 6) Drag(*c.area, QPointF(x, 5), button);
    Release(*c.area, QPointF(30, 5), button);
    if (withSpace) c.Key(c.form, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(c.run.view.PanX, 20) << withSpace;
    EXPECT_EQ(c.run.view.PanY, -5) << withSpace;
    EXPECT_EQ(c.Picture(), before) << withSpace;
    EXPECT_EQ(c.run.undo.Records(), 0u) << withSpace;
    // After the pan, the cursor is back to the crosshair.
    EXPECT_EQ(c.area->cursor().shape(), Qt::CrossCursor) << withSpace;
  }
}

}  // namespace

}  // namespace tavik
