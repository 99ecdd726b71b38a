/*
 * Checks the button widget by sending it Qt mouse events and grabbing its painted face. It covers
 * how buttons and modifiers become the numeric sets the handlers receive, when Click fires, and
 * how the pressed look follows the pointer in push and toggle modes. It also covers drawing from
 * properties set by name and where a handler's error goes. Recorded wires every handler to store
 * its arguments and append a word to one log, so a test checks both the values and the order of
 * the events.
 */
#include "widgets/zk_button.h"

#include <gtest/gtest.h>

#include <QImage>
#include <stdexcept>
#include <string>

#include "core/guarded_call.h"
#include "widgets/color_number.h"
#include "widgets/send_mouse.h"

namespace tavik {

namespace {

struct MouseArgs {
  // -1 tells a handler that never ran apart from one that reported 0.
  int button = -1, shift = -1;
  float x = -1, y = -1;
};

// A 29 x 29 button that records its events as one line of text.
struct Recorded {
  ZkButton button;
  std::string log;
  MouseArgs down, move, up;

  Recorded() {
    button.resize(29, 29);
    button.onMouseDown = [this](int b, int s, float x, float y) {
      down = {b, s, x, y};
      log += "down ";
    };
    button.onMouseMove = [this](int b, int s, float x, float y) {
      move = {b, s, x, y};
      log += "move ";
    };
    button.onMouseUp = [this](int b, int s, float x, float y) {
      up = {b, s, x, y};
      log += "up ";
    };
    button.onClick = [this] { log += "click "; };
  }
};

// Renders the widget to an image so that looks can be compared pixel for pixel.
QImage Grab(ZkButton& button) { return button.grab().toImage(); }

struct TranslationCase {
  Qt::MouseButton button;
  Qt::KeyboardModifiers modifiers;
  int buttonSet, shiftSet;
};

TEST(ZkButton, TranslatesButtonsAndModifiersToSets) {
  const TranslationCase cases[] = {
      {Qt::LeftButton, Qt::NoModifier, 1, 0},
      {Qt::RightButton, Qt::ShiftModifier, 2, 1},
      {Qt::MiddleButton, Qt::ControlModifier, 4, 2},
      {Qt::LeftButton, Qt::AltModifier, 1, 4},
      {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 2, 7},
  };
  for (const TranslationCase& c : cases) {
    Recorded r;
    const QPointF at(3.5, 7.25);
    SendMouse(r.button, QEvent::MouseButtonPress, at, c.button, c.button, c.modifiers);
    // The move also holds the middle button and the release leaves it held, which tells the button
    // an event reports apart from those merely held.
    SendMouse(r.button, QEvent::MouseMove, at, Qt::NoButton, c.button | Qt::MiddleButton,
              c.modifiers);
    SendMouse(r.button, QEvent::MouseButtonRelease, at, c.button, Qt::MiddleButton, c.modifiers);
    EXPECT_EQ(r.down.button, c.buttonSet);
    EXPECT_EQ(r.down.shift, c.shiftSet);
    // Adds the middle button's 4, so a right press gives 2 | 4 = 6.
    EXPECT_EQ(r.move.button, c.buttonSet | 4) << "a move reports the buttons held";
    EXPECT_EQ(r.up.button, c.buttonSet) << "a release reports the button released";
    EXPECT_EQ(r.up.shift, c.shiftSet);
    EXPECT_FLOAT_EQ(r.down.x, 3.5f);
    EXPECT_FLOAT_EQ(r.down.y, 7.25f);
  }
}

TEST(ZkButton, HoverMovesReportNoButton) {
  Recorded r;
  // A move with nothing held and no press before it still reaches onMouseMove.
  Drag(r.button, QPointF(4, 4), Qt::NoButton);
  EXPECT_EQ(r.log, "move ");
  EXPECT_EQ(r.move.button, 0);
}

TEST(ZkButton, ClickFiresOnALeftReleaseInsideAfterALeftPress) {
  struct ClickCase {
    const char* name;
    Qt::MouseButton button;
    bool press;
    QPointF via, releaseAt;
    const char* log;
  };
  const QPointF inside(10, 10), outside(40, 10);
  // Leaving the button and coming back before the release still clicks. A release with no press
  // before it never clicks.
  const ClickCase cases[] = {
      {"inside", Qt::LeftButton, true, inside, inside, "down move up click "},
      {"released outside", Qt::LeftButton, true, outside, outside, "down move up "},
      {"out and back in", Qt::LeftButton, true, outside, inside, "down move up click "},
      {"right button", Qt::RightButton, true, inside, inside, "down move up "},
      {"middle button", Qt::MiddleButton, true, inside, inside, "down move up "},
      {"release without a press", Qt::LeftButton, false, inside, inside, "move up "},
  };
  for (const ClickCase& c : cases) {
    Recorded r;
    if (c.press) Press(r.button, inside, c.button);
    // The drag holds the case's button and passes through via on the way to the release point.
    Drag(r.button, c.via, c.button);
    Release(r.button, c.releaseAt, c.button);
    EXPECT_EQ(r.log, c.log) << c.name;
  }
}

TEST(ZkButton, PushButtonShowsPressedWhileHeldInside) {
  Recorded r;
  const QImage released = Grab(r.button);
  Press(r.button, QPointF(10, 10));
  EXPECT_TRUE(r.button.ShownPressed());
  EXPECT_NE(Grab(r.button), released);
  // Leaving the button while the mouse is held shows it released, identical pixel for pixel to the
  // unpressed face.
  Drag(r.button, QPointF(40, 10));
  EXPECT_FALSE(r.button.ShownPressed());
  EXPECT_EQ(Grab(r.button), released);
  Drag(r.button, QPointF(10, 10));
  Release(r.button, QPointF(10, 10));
  // After the release the face is the released one again, with no trace of the press.
  EXPECT_EQ(Grab(r.button), released);
}

// The tool buttons: a toggle button never changes its own Value; what the
// handler sets is what it shows after the press.
TEST(ZkButton, ToggleButtonShowsTheValueItsHandlersSet) {
  Recorded r;
  r.button.SetButtonType(ZkButton::Toggle);
  const QImage up = Grab(r.button);
  Press(r.button, QPointF(10, 10));
  Release(r.button, QPointF(10, 10));
  EXPECT_FALSE(r.button.Value());
  EXPECT_EQ(Grab(r.button), up);

  // A right-button press still calls onMouseDown, which here sets Value to true; the release does
  // not undo it.
  r.button.onMouseDown = [&r](int, int, float, float) { r.button.SetValue(true); };
  Press(r.button, QPointF(10, 10), Qt::RightButton);
  Release(r.button, QPointF(10, 10), Qt::RightButton);
  EXPECT_TRUE(r.button.Value());
  const QImage down = Grab(r.button);
  EXPECT_NE(down, up);

  // The face also follows a Value set from code, in both directions.
  r.button.SetValue(false);
  EXPECT_EQ(Grab(r.button), up);
  r.button.SetValue(true);
  EXPECT_EQ(Grab(r.button), down);
}

// The theme walk writes the properties by name.
TEST(ZkButton, DrawsItselfFromPropertiesSetByName) {
  ZkButton button;
  button.resize(29, 29);
  button.setProperty("BackColor", ColorNumber(100, 150, 200));
  button.setProperty("Highlight", ColorNumber(224, 224, 224));
  button.setProperty("Shadow", ColorNumber(32, 32, 32));
  // 1.2 brightens the top, so red 100 starts near 120 and blue 200 starts near 240.
  button.setProperty("Gradient", 1.2);
  button.setProperty("Borderless", false);
  button.setProperty("Tag", QString("Tool"));
  EXPECT_EQ(button.Tag(), "Tool");
  EXPECT_DOUBLE_EQ(button.Gradient(), 1.2);

  QImage face = Grab(button);
  EXPECT_EQ(face.pixelColor(0, 0), QColor(224, 224, 224)) << "Highlight top left";
  EXPECT_EQ(face.pixelColor(28, 28), QColor(32, 32, 32)) << "Shadow bottom right";
  // Sampled in the middle column, one pixel inside the bottom and top bevel rows.
  const QColor bottom = face.pixelColor(14, 27), top = face.pixelColor(14, 1);
  EXPECT_NEAR(bottom.blue(), 200, 3) << "the gradient ends in BackColor";
  EXPECT_NEAR(top.red(), 120, 3) << "and starts at BackColor x Gradient";
  EXPECT_NEAR(top.blue(), 240, 3);

  // Borderless drops the one-pixel bevel, so the corners show the gradient's own colours.
  button.setProperty("Borderless", true);
  face = Grab(button);
  EXPECT_NEAR(face.pixelColor(0, 0).red(), 120, 3) << "no bevel";
  EXPECT_NEAR(face.pixelColor(28, 28).blue(), 200, 3);
}

TEST(ZkButton, IconAndCaptionShow) {
  ZkButton button;
  button.resize(40, 29);
  // A gradient of 1.0 starts and ends at BackColor, so the face is flat.
  button.SetGradient(1.0);
  const QImage plain = Grab(button);
  QImage icon(9, 9, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::red);
  button.SetIcon(icon);
  const QImage withIcon = Grab(button);
  // On a 40 by 29 button the centred 9 by 9 icon spans about x 16..24 and y 10..18, covering (20,
  // 14) but not (10, 14).
  EXPECT_EQ(withIcon.pixelColor(20, 14), QColor(Qt::red)) << "centred";
  EXPECT_NE(withIcon.pixelColor(10, 14), QColor(Qt::red));
  // An empty image removes the icon, so the later difference comes from the caption alone.
  button.SetIcon(QImage());
  button.SetCaption("Mode");
  EXPECT_NE(Grab(button), plain);
}

// Separate from the slider test's variable of the same name, since each lives in its own file's
// unnamed namespace.
std::string reachedTopLevel;

TEST(ZkButton, AnErrorInAHandlerGoesToTheTopLevelHandler) {
  const TopLevelErrorHandler previous =
      SetTopLevelErrorHandler([](const std::exception& e) { reachedTopLevel = e.what(); });
  Recorded r;
  r.button.onClick = [] { throw std::runtime_error("click failed"); };
  // The click handler throws during the release, and the error reaches the top-level handler
  // rather than the test.
  Press(r.button, QPointF(5, 5));
  Release(r.button, QPointF(5, 5));
  SetTopLevelErrorHandler(previous);
  EXPECT_EQ(reachedTopLevel, "click failed");
  EXPECT_FALSE(r.button.ShownPressed()) << "the release itself was handled";
}

}  // namespace

}  // namespace tavik
