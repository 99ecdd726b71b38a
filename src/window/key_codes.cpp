/*
 * Translates Qt's keys into the canvas's virtual-key numbers and typed characters, with no state
 * kept between calls, so the functions may be called in any order.
 */
#include "window/key_codes.h"

#include <QString>

namespace tavik {

bool IsZoomKey(int16_t keyCode) { return keyCode == keys::Equals || keyCode == keys::Minus; }

int16_t VirtualKeyCode(int qtKey) {
  switch (qtKey) {
    // Shifted and unshifted forms of one key give one code: + zooms in as = does, and _ zooms out
    // as - does.
    case Qt::Key_Comma:
    case Qt::Key_Less: return keys::Comma;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return keys::Equals;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return keys::Minus;
    case Qt::Key_BracketLeft: return keys::BracketLeft;
    case Qt::Key_BracketRight: return keys::BracketRight;
    default: break;
  }
  // Letters and digits keep Qt's own number, which is their upper-case ASCII code and matches the
  // virtual-key codes: Key_A is 65, Key_5 is 53, as keys::Straight.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return static_cast<int16_t>(qtKey);
  return 0;
}

int16_t KeyAscii(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  // The keypad flag is dropped, so a press marked as coming from the keypad still counts as Ctrl
  // alone.
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  if (qtKey == Qt::Key_Z && held == Qt::ControlModifier) return 'u';
  // Only one ASCII character is typed; empty text, two characters or a non-ASCII one give 0.
  if (text.size() == 1 && text[0].unicode() < 128) return static_cast<int16_t>(text[0].unicode());
  return 0;
}

}  // namespace tavik
