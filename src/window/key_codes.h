#pragma once
// The keys the canvas knows, as virtual-key codes: the numbers the handlers,
// the session scripts and the journals speak, translated from Qt's keys.
#include <Qt>
#include <cstdint>

class QString;

namespace tavik {

namespace keys {
constexpr int16_t Comma = 188;
constexpr int16_t Equals = 187;
constexpr int16_t Minus = 189;
constexpr int16_t Y = 89;
constexpr int16_t Z = 90;
constexpr int16_t BracketLeft = 219;
constexpr int16_t BracketRight = 221;
// The view's turns: M mirrors, 4 and 6 turn left and right, 5 straightens.
constexpr int16_t M = 77;
constexpr int16_t TurnLeft = 52;   // "4"
constexpr int16_t Straight = 53;   // "5"
constexpr int16_t TurnRight = 54;  // "6"
// B hides the host's backdrop (the layers around GIMP's layer), and shows it.
constexpr int16_t B = 66;
}  // namespace keys

// The keys that zoom while held: = (and +) in, - out.
bool IsZoomKey(int16_t keyCode);
// The virtual-key code of a Qt key, 0 for keys the canvas does not know.
int16_t VirtualKeyCode(int qtKey);
// The character a key press types for Form_KeyPress, 0 for none; Ctrl+Z
// types "u", the undo key.
int16_t KeyAscii(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace tavik
