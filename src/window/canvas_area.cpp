#include "window/canvas_area.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "core/guarded_call.h"
#include "window/brush_outline.h"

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

  const float radius = OutlineRadius();
  outlineDrawn_ = QRect();
  drawnAt_ = pointer_;
  drawnRadius_ = radius;
  if (!pointer_) return;
  drawnCentre_ = PaintsAt(*pointer_);
  if (radius > 0) DrawBrushOutline(painter, drawnCentre_, radius);
  if (drawnCentre_ != *pointer_) DrawStabiliserString(painter, drawnCentre_, *pointer_);
  outlineDrawn_ = OutlineBounds(*pointer_, drawnCentre_, radius);
}

QPointF CanvasArea::PaintsAt(QPointF pointer) const {
  return handlers_.paintsAt ? handlers_.paintsAt(pointer) : pointer;
}

float CanvasArea::OutlineRadius() const {
  if (gestures_.Panning() || !handlers_.outlineRadius) return 0;
  return handlers_.outlineRadius();
}

// The outline is repainted where it was and where it goes, two squares
// rather than the box around both; neither is an exposure, so the Paint
// event does not run for it. An outline that stays as drawn needs nothing.
void CanvasArea::MoveOutline(std::optional<QPointF> at) {
  pointer_ = at;
  const float radius = OutlineRadius();
  const std::optional<QPointF> centre =
      pointer_ ? std::optional<QPointF>(PaintsAt(*pointer_)) : std::nullopt;
  if (pointer_ == drawnAt_ && radius == drawnRadius_ && (!centre || *centre == drawnCentre_))
    return;
  if (!outlineDrawn_.isEmpty()) RequestRepaint(outlineDrawn_);
  if (pointer_) {
    const QRect bounds = OutlineBounds(*pointer_, *centre, radius);
    if (!bounds.isEmpty()) RequestRepaint(bounds);
  }
}

void CanvasArea::UpdateOutline() { MoveOutline(pointer_); }

void CanvasArea::leaveEvent(QEvent*) { MoveOutline(std::nullopt); }

void CanvasArea::Pointer(PointerKind kind, QMouseEvent* event) {
  // Space matters only to a press, which starts a pan or a stroke.
  const bool panKey = kind == PointerKind::Down && handlers_.panKeyHeld && handlers_.panKeyHeld();
  const std::optional<PointerEvent> e = gestures_.Translate(
      kind, event->button(), event->buttons(), event->modifiers(), event->position(), panKey);
  ShowPanCursor(gestures_.Panning());
  if (e) {
    const auto& handler = kind == PointerKind::Down ? handlers_.down
                          : kind == PointerKind::Up ? handlers_.up
                                                    : handlers_.move;
    CallGuarded([&] { handler(*e); });
  }
  MoveOutline(event->position());
}

// A closed hand while a pan lasts; then the pointer it replaced.
void CanvasArea::ShowPanCursor(bool panning) {
  if (panning == panCursor_) return;
  panCursor_ = panning;
  if (panning) {
    cursorBeforePan_ = cursor();
    setCursor(Qt::ClosedHandCursor);
  } else {
    setCursor(cursorBeforePan_);
  }
}

void CanvasArea::mousePressEvent(QMouseEvent* event) { Pointer(PointerKind::Down, event); }
void CanvasArea::mouseMoveEvent(QMouseEvent* event) { Pointer(PointerKind::Move, event); }
void CanvasArea::mouseReleaseEvent(QMouseEvent* event) { Pointer(PointerKind::Up, event); }

void CanvasArea::wheelEvent(QWheelEvent* event) {
  const WheelGesture gesture = wheel_.Translate(event->angleDelta(), event->pixelDelta(),
                                                event->modifiers(), event->position());
  if (handlers_.wheel) CallGuarded([&] { handlers_.wheel(gesture); });
  event->accept();
}

}  // namespace tavik
