#pragma once
// The canvas window's client area: a child widget, so that tablet hover
// moves reach it. It translates Qt's pointer and wheel events into the
// handlers' arguments (pointer_gestures.h), paints the display surface at the
// pan offset, and draws the brush outline around the pointer.
#include <QColor>
#include <QCursor>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

#include "window/pointer_gestures.h"

class QImage;

namespace tavik {

class CanvasArea : public QWidget {
  Q_OBJECT
 public:
  struct Handlers {
    std::function<void(const PointerEvent&)> down, move, up;
    std::function<void()> paint;  // the Paint event: the area was exposed
    std::function<void(const WheelGesture&)> wheel;
    std::function<bool()> panKeyHeld;      // Space: a left drag pans
    std::function<float()> outlineRadius;  // the brush outline's radius now, 0 for none
    // Where a stroke paints for the pointer at this point: the pointer, or
    // the stabiliser's tip trailing it. Null: the pointer.
    std::function<QPointF(QPointF pointer)> paintsAt;
  };
  CanvasArea(QWidget* parent, Handlers handlers);

  // What paintEvent copies: the shown part of the surface, placed with its
  // top-left corner at origin in the area.
  void SetSurface(const QImage* surface, QSize shown, QPoint origin);
  // Asks for a repaint of a rectangle that the display just wrote.
  void RequestRepaint(const QRect& rect);
  void RequestRepaintAll();
  // Redraws the brush outline, after its radius changed.
  void UpdateOutline();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Pointer(PointerKind kind, QMouseEvent* event);
  void MoveOutline(std::optional<QPointF> at);
  float OutlineRadius() const;
  QPointF PaintsAt(QPointF pointer) const;
  void ShowPanCursor(bool panning);

  Handlers handlers_;
  PointerGestures gestures_;
  WheelGestures wheel_;
  const QImage* surface_ = nullptr;
  QSize shown_;
  QPoint origin_;
  QRegion requested_;  // our own repaint requests since the last paint
  bool painting_ = false;
  std::optional<QPointF> pointer_;  // over the area, for the outline
  QRect outlineDrawn_;              // what the last outline covered
  std::optional<QPointF> drawnAt_;  // and where and how large it was drawn
  QPointF drawnCentre_;             // where paint went then
  float drawnRadius_ = 0;
  bool panCursor_ = false;
  QCursor cursorBeforePan_;
};

}  // namespace tavik
