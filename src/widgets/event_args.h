#pragma once
// Qt's pointer arguments as the handlers take them, for the canvas and every
// palette control alike:
//   button: the set 1 left, 2 right, 4 middle;
//   shift:  the set 1 Shift, 2 Ctrl, 4 Alt;
//   x, y:   floats in the widget's pixels.
// A press or release passes the one button that changed (QMouseEvent::button),
// a move the buttons held (QMouseEvent::buttons).
#include <QMouseEvent>
#include <QPointF>
#include <Qt>
#include <cstdint>
#include <functional>

namespace tavik {

struct PointerEvent {
  int16_t button;  // set of 1 left, 2 right, 4 middle
  int16_t shift;   // set of 1 Shift, 2 Ctrl, 4 Alt
  float x, y;      // widget pixels
};

using MouseHandler = std::function<void(int16_t button, int16_t shift, float x, float y)>;

int16_t MouseButtonSet(Qt::MouseButtons buttons);
int16_t ModifierKeySet(Qt::KeyboardModifiers modifiers);

// The handlers' arguments for these buttons, keys and position.
PointerEvent PointerArgs(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF at);
// The handlers' arguments of a Qt pointer event: the changed button of a
// press, double click or release, the held buttons of a move.
PointerEvent PointerArgs(const QMouseEvent& event);

}  // namespace tavik
