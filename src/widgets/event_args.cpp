/*
 * Turns Qt's button and modifier flags into the small bit sets the handlers take, and a
 * QMouseEvent into a PointerEvent with its position narrowed to float.
 */
#include "widgets/event_args.h"

namespace tavik {

int16_t MouseButtonSet(Qt::MouseButtons buttons) {
  // Buttons beyond these three, and modifiers beyond these three such as Meta, are dropped from
  // the sets.
  return static_cast<int16_t>((buttons & Qt::LeftButton ? 1 : 0) |
                              (buttons & Qt::RightButton ? 2 : 0) |
                              (buttons & Qt::MiddleButton ? 4 : 0));
}

int16_t ModifierKeySet(Qt::KeyboardModifiers modifiers) {
  return static_cast<int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) |
                              (modifiers & Qt::ControlModifier ? 2 : 0) |
                              (modifiers & Qt::AltModifier ? 4 : 0));
}

PointerEvent PointerArgs(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF at) {
  return {MouseButtonSet(buttons), ModifierKeySet(modifiers), float(at.x()), float(at.y())};
}

PointerEvent PointerArgs(const QMouseEvent& event) {
  // Qt gives a move no single changed button, so the held set stands in; every other event type
  // passes its one button.
  const bool move = event.type() == QEvent::MouseMove;
  return PointerArgs(move ? event.buttons() : Qt::MouseButtons(event.button()), event.modifiers(),
                     event.position());
}

}  // namespace tavik
