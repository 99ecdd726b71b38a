#pragma once
// The canvas window's client area: a child widget, so that tablet hover
// moves reach it. It translates Qt's pointer events into the handlers'
// arguments and paints the display surface at the pan offset.
#include <QColor>
#include <QRegion>
#include <QWidget>
#include <functional>

class QImage;

namespace tavik {

struct PointerEvent {
  int16_t button;  // set of 1 left, 2 right, 4 middle
  int16_t shift;   // set of 1 Shift, 2 Ctrl, 4 Alt
  float x, y;      // client pixels
};

class CanvasArea : public QWidget {
  Q_OBJECT
 public:
  struct Handlers {
    std::function<void(const PointerEvent&)> down, move, up;
    std::function<void()> paint;  // the Paint event: the area was exposed
  };
  CanvasArea(QWidget* parent, Handlers handlers);

  // What paintEvent copies: the shown part of the surface, placed with its
  // top-left corner at origin in the area.
  void SetSurface(const QImage* surface, QSize shown, QPoint origin);
  // Asks for a repaint of a rectangle that the display just wrote.
  void RequestRepaint(const QRect& rect);
  void RequestRepaintAll();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Handlers handlers_;
  const QImage* surface_ = nullptr;
  QSize shown_;
  QPoint origin_;
  QRegion requested_;  // our own repaint requests since the last paint
  bool painting_ = false;
};

}  // namespace tavik
