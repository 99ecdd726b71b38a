#pragma once
// Qt's pointer arguments as the controls' handlers take them:
//   button: the set 1 left, 2 right, 4 middle;
//   shift:  the set 1 Shift, 2 Ctrl, 4 Alt;
//   x, y:   floats in the widget's pixels.
// A press or release passes the one button that changed (QMouseEvent::button),
// a move the buttons held (QMouseEvent::buttons).
#include <Qt>
#include <cstdint>
#include <functional>

namespace tavik {

using MouseHandler = std::function<void(int16_t button, int16_t shift, float x, float y)>;

inline int16_t MouseButtonSet(Qt::MouseButtons buttons) {
  return static_cast<int16_t>((buttons & Qt::LeftButton ? 1 : 0) |
                              (buttons & Qt::RightButton ? 2 : 0) |
                              (buttons & Qt::MiddleButton ? 4 : 0));
}

inline int16_t ModifierKeySet(Qt::KeyboardModifiers modifiers) {
  return static_cast<int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) |
                              (modifiers & Qt::ControlModifier ? 2 : 0) |
                              (modifiers & Qt::AltModifier ? 4 : 0));
}

}  // namespace tavik
