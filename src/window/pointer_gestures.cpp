/*
 * PointerGestures turns presses, moves and releases into handler events, keeping between calls the
 * button of the pan under way and its shift set. The events must therefore be fed in the order
 * they happen. WheelGestures keeps, between wheel events, the eighths of a degree of Ctrl-zoom not
 * yet making a whole notch.
 */
#include "window/pointer_gestures.h"

#include "app/stroke_capture.h"
#include "widgets/event_args.h"

namespace tavik {

namespace {

// Pan and turn share the same first field, 1; only the shift set tells them apart.
PointerEvent ViewDragEvent(QPointF at, int16_t shift) {
  return {1, shift, float(at.x()), float(at.y())};
}

// A press of either of these while the other is down keeps a pan from starting.
constexpr Qt::MouseButtons kPaintingButtons = Qt::LeftButton | Qt::RightButton;

}  // namespace

std::optional<PointerEvent> PointerGestures::Translate(PointerKind kind, Qt::MouseButton changed,
                                                       Qt::MouseButtons held,
                                                       Qt::KeyboardModifiers modifiers, QPointF at,
                                                       bool panKeyHeld) {
  switch (kind) {
    case PointerKind::Down: return Down(changed, held, modifiers, at, panKeyHeld);
    case PointerKind::Up: return Up(changed, modifiers, at);
    case PointerKind::Move:
      // During a pan each move repeats the drag with the pan's own shift set, whatever buttons and
      // modifiers are held now.
      if (Panning()) return ViewDragEvent(at, dragShift_);
      // Outside a pan the middle button is taken out of the held set, so it never reaches the
      // painting handlers.
      return PointerArgs(held & ~Qt::MiddleButton, modifiers, at);
  }
  return std::nullopt;
}

// A pan begins only when no other button is held: a press during a stroke
// or during a pan is dropped.
std::optional<PointerEvent> PointerGestures::Down(Qt::MouseButton changed, Qt::MouseButtons held,
                                                  Qt::KeyboardModifiers modifiers, QPointF at,
                                                  bool panKeyHeld) {
  if (Panning()) return std::nullopt;
  // Painting buttons held besides the one just pressed: with right held and middle pressed this is
  // true, and the middle press is then dropped below.
  const bool otherHeld = (held & ~changed & kPaintingButtons) != 0;
  const bool panPress = changed == Qt::MiddleButton || (changed == Qt::LeftButton && panKeyHeld);
  if (panPress && !otherHeld) {
    panButton_ = changed;
    // Shift picks the turn only for the Space+left drag; a middle drag pans even with Shift held.
    const bool turn = panKeyHeld && changed == Qt::LeftButton && (modifiers & Qt::ShiftModifier);
    dragShift_ = turn ? kViewTurnShift : kViewDragShift;
    return ViewDragEvent(at, dragShift_);
  }
  if (changed == Qt::MiddleButton) return std::nullopt;
  return PointerArgs(changed, modifiers, at);
}

std::optional<PointerEvent> PointerGestures::Up(Qt::MouseButton changed,
                                                Qt::KeyboardModifiers modifiers, QPointF at) {
  if (Panning()) {
    // Other buttons' releases during a pan are swallowed, as their presses were in Down.
    if (changed != panButton_) return std::nullopt;
    panButton_ = Qt::NoButton;
    // The release sends one last drag event at the pointer, with the shift set the pan began with.
    return ViewDragEvent(at, dragShift_);
  }
  if (changed == Qt::MiddleButton) return std::nullopt;
  return PointerArgs(changed, modifiers, at);
}

WheelGesture WheelGestures::Translate(QPoint angleDelta, QPoint pixelDelta,
                                      Qt::KeyboardModifiers modifiers, QPointF at) {
  WheelGesture gesture;
  gesture.at = at;
  if (modifiers & Qt::ControlModifier) {
    // The vertical wheel counts first, a horizontal-only one otherwise. Three touchpad deltas of
    // 40 add to 120: one step, remainder 0. Integer division truncates toward zero, so -180 gives
    // -1 step and keeps -60.
    zoomRemainder_ += angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
    gesture.zoomSteps = zoomRemainder_ / kWheelNotch;
    zoomRemainder_ %= kWheelNotch;
    return gesture;
  }
  QPoint scroll =
      !pixelDelta.isNull() ? pixelDelta : angleDelta * kScrollPixelsPerNotch / kWheelNotch;
  // Shift turns a purely vertical scroll sideways, (0, 48) becoming (48, 0); a scroll that already
  // has a horizontal part stays as it is.
  if ((modifiers & Qt::ShiftModifier) && scroll.x() == 0) scroll = QPoint(scroll.y(), 0);
  gesture.scroll = scroll;
  return gesture;
}

}  // namespace tavik
