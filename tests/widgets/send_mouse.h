#pragma once
// Mouse and key events delivered straight to a widget, as Qt would deliver
// them; no window or display is needed.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace tavik {

inline void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, modifiers);
  QCoreApplication::sendEvent(&widget, &event);
}

inline void Press(QWidget& widget, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(widget, QEvent::MouseButtonPress, at, button, button);
}

inline void Drag(QWidget& widget, QPointF at, Qt::MouseButtons held = Qt::LeftButton) {
  SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, held);
}

inline void Release(QWidget& widget, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// Returns whether the widget accepted the key.
inline bool SendKey(QWidget& widget, int key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &event);
  return event.isAccepted();
}

}  // namespace tavik
