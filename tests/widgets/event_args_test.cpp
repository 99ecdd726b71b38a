/*
 * Feeds synthetic Qt mouse events through PointerArgs and checks the button set, modifier set and
 * position it returns, one table row per kind of event.
 */
#include "widgets/event_args.h"

#include <gtest/gtest.h>

namespace tavik {

namespace {

struct ArgsCase {
  const char* name;
  QEvent::Type type;
  Qt::MouseButton changed;
  Qt::MouseButtons held;
  Qt::KeyboardModifiers modifiers;
  int16_t button, shift;
};

// A press or release names the button that changed, whatever else is held;
// a move names what is held. Meta is no key of the set.
constexpr Qt::MouseButtons kLeftRight = Qt::LeftButton | Qt::RightButton;
// Buttons count left 1, right 2, middle 4, and modifiers count shift 1, control 2, alt 4. All
// three held give 7, and the back button maps to 0.
const ArgsCase kCases[] = {
    {"PressWithAnotherHeld", QEvent::MouseButtonPress, Qt::RightButton, kLeftRight,
     Qt::ShiftModifier, 2, 1},
    {"DoubleClick", QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton,
     Qt::ControlModifier, 1, 2},
    {"ReleaseOfMiddle", QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::LeftButton,
     Qt::AltModifier, 4, 4},
    {"MoveWithAllHeld", QEvent::MouseMove, Qt::NoButton, kLeftRight | Qt::MiddleButton,
     Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, 7, 7},
    {"HoverMove", QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::MetaModifier, 0, 0},
    {"BackButtonIsNone", QEvent::MouseButtonPress, Qt::BackButton, Qt::BackButton, Qt::NoModifier,
     0, 0},
};

TEST(PointerArgs, TranslateAQtEventIntoTheHandlersArguments) {
  const QPointF at(12.75, -3.5);
  for (const ArgsCase& c : kCases) {
    // The local and screen positions are the same point, so the check holds whichever one
    // PointerArgs reads.
    const QMouseEvent event(c.type, at, at, c.changed, c.held, c.modifiers);
    const PointerEvent e = PointerArgs(event);
    EXPECT_EQ(e.button, c.button) << c.name;
    EXPECT_EQ(e.shift, c.shift) << c.name;
    EXPECT_EQ(e.x, 12.75f) << c.name << ": positions keep their fractions";
    EXPECT_EQ(e.y, -3.5f) << c.name;
  }
}

}  // namespace

}  // namespace tavik
