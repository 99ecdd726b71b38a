#pragma once
// The desktop's pointer gestures on the canvas, translated into the pointer
// handlers' arguments. A middle-button drag, or a left drag begun while the
// pan key (Space) is held, becomes the Shift+Ctrl left drag that pans; with
// Shift held too, the left drag that turns the view (kViewTurnShift). The
// middle button never paints. Every other event passes as it is.
//
// Wheel: with Ctrl it zooms, one step for each notch (120 eighths of a
// degree, gathered over smaller deltas); without it, it scrolls, Shift
// turning the vertical wheel into a horizontal scroll.
#include <QPoint>
#include <QPointF>
#include <Qt>
#include <cstdint>
#include <optional>

#include "widgets/event_args.h"

namespace tavik {

enum class PointerKind { Down, Move, Up };

class PointerGestures {
 public:
  // The event for the handlers, or nothing when the event is dropped.
  // changed is the button pressed or released, held the buttons held now.
  std::optional<PointerEvent> Translate(PointerKind kind, Qt::MouseButton changed,
                                        Qt::MouseButtons held, Qt::KeyboardModifiers modifiers,
                                        QPointF at, bool panKeyHeld);
  bool Panning() const { return panButton_ != Qt::NoButton; }

 private:
  std::optional<PointerEvent> Down(Qt::MouseButton changed, Qt::MouseButtons held,
                                   Qt::KeyboardModifiers modifiers, QPointF at, bool panKeyHeld);
  std::optional<PointerEvent> Up(Qt::MouseButton changed, Qt::KeyboardModifiers modifiers,
                                 QPointF at);

  Qt::MouseButton panButton_ = Qt::NoButton;  // the button of the pan under way
  int16_t dragShift_ = 0;                     // the pan's or the turn's shift set
};

// Window pixels one wheel notch scrolls.
constexpr int32_t kScrollPixelsPerNotch = 48;
constexpr int32_t kWheelNotch = 120;

struct WheelGesture {
  int32_t zoomSteps = 0;  // + in, - out
  QPoint scroll;          // window pixels the picture moves by
  QPointF at;             // the pointer, client pixels
};

class WheelGestures {
 public:
  // angleDelta in eighths of a degree; pixelDelta from a touchpad, or null.
  WheelGesture Translate(QPoint angleDelta, QPoint pixelDelta, Qt::KeyboardModifiers modifiers,
                         QPointF at);

 private:
  int32_t zoomRemainder_ = 0;  // eighths of a degree not yet a whole notch
};

}  // namespace tavik
