#include "window/canvas_area.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include "core/guarded_call.h"
#include "widgets/event_args.h"

namespace tavik {

CanvasArea::CanvasArea(QWidget* parent, Handlers handlers)
    : QWidget(parent), handlers_(std::move(handlers)) {
  setAttribute(Qt::WA_TabletTracking);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
  setFocusPolicy(Qt::NoFocus);
}

void CanvasArea::SetSurface(const QImage* surface, QSize shown, QPoint origin) {
  surface_ = surface;
  shown_ = shown;
  origin_ = origin;
}

void CanvasArea::RequestRepaint(const QRect& rect) {
  if (painting_) return;  // the paint under way copies it anyway
  requested_ += rect;
  update(rect);
}

void CanvasArea::RequestRepaintAll() { RequestRepaint(rect()); }

// Our own requests only copy the surface; anything else was exposed by the
// window system and runs the Paint event first.
void CanvasArea::paintEvent(QPaintEvent* event) {
  const QRegion exposed = event->region() - requested_;
  requested_ = QRegion();
  painting_ = true;
  if (!exposed.isEmpty() && handlers_.paint) CallGuarded(handlers_.paint);
  painting_ = false;

  QPainter painter(this);
  QRegion margins = event->region();
  if (surface_ && !surface_->isNull()) {
    const QRect image(origin_, shown_);
    for (const QRect& r : event->region() & image)
      painter.drawImage(r.topLeft(), *surface_, r.translated(-origin_));
    margins -= image;
  }
  const QColor background(palette().color(QPalette::Window));
  for (const QRect& r : margins) painter.fillRect(r, background);
}

void CanvasArea::mousePressEvent(QMouseEvent* event) {
  const PointerEvent e{MouseButtonSet(event->button()), ModifierKeySet(event->modifiers()),
                       float(event->position().x()), float(event->position().y())};
  CallGuarded([&] { handlers_.down(e); });
}

void CanvasArea::mouseMoveEvent(QMouseEvent* event) {
  const PointerEvent e{MouseButtonSet(event->buttons()), ModifierKeySet(event->modifiers()),
                       float(event->position().x()), float(event->position().y())};
  CallGuarded([&] { handlers_.move(e); });
}

void CanvasArea::mouseReleaseEvent(QMouseEvent* event) {
  const PointerEvent e{MouseButtonSet(event->button()), ModifierKeySet(event->modifiers()),
                       float(event->position().x()), float(event->position().y())};
  CallGuarded([&] { handlers_.up(e); });
}

}  // namespace tavik
