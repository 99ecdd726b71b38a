/*
 * Draws a copy of the curve handed to Show and turns a left-button drag into pointMoved calls. It
 * never changes its copy itself, so a point moves on screen only when the owner calls Show again.
 * A press grabs the point whose column lies within kGrabDistance pixels. Each move then turns the
 * pointer's height into that point's own size, and release ends the drag.
 */
#include "window/pressure_curve_editor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/guarded_call.h"

namespace tavik {

namespace {

constexpr double kMargin = 10;
constexpr double kLabelRoom = 18;     // left of the graph and below it: the axes' names
constexpr double kGrabDistance = 12;  // pixels from a point that still take it

}  // namespace

PressureCurveEditor::PressureCurveEditor(QWidget* parent) : QWidget(parent) {
  setMinimumSize(200, 150);
  setToolTip("Drag a point up or down: the stamp size at that pen pressure.");
}

void PressureCurveEditor::Show(const PressureCurve& curve) {
  curve_ = curve;
  update();
}

QRectF PressureCurveEditor::Graph() const {
  // kMargin on every side, with kLabelRoom more on the left and at the bottom for the axes' names.
  return QRectF(rect()).adjusted(kMargin + kLabelRoom, kMargin, -kMargin, -kMargin - kLabelRoom);
}

QPointF PressureCurveEditor::PointAt(int point) const {
  const QRectF g = Graph();
  // Points sit evenly across the pressure axis: point 0 at pressure 0, point kCurvePoints - 1 at
  // pressure 1.
  const double pressure = double(point) / (kCurvePoints - 1);
  // The point is drawn where CurvedPressure puts the whole curve at that pressure, not at its
  // stored size.
  const double size = CurvedPressure(curve_, float(pressure));
  return {g.left() + pressure * g.width(), g.bottom() - size * g.height()};
}

// The point's own size, before the minimum lifts it.
float PressureCurveEditor::SizeAtHeight(double y) const {
  const QRectF g = Graph();
  // Height as a fraction of the graph, 0 at the bottom and 1 at the top, held to that range when
  // the pointer leaves the graph.
  const double shown = std::clamp((g.bottom() - y) / g.height(), 0.0, 1.0);
  const double minimum = double(curve_.MinimumSize) / 100;
  // A 100 % minimum leaves no room above the floor; returning here also avoids dividing by zero.
  if (minimum >= 1) return 1;
  // Takes off the floor and stretches the rest over 0..1: with a 20 % minimum, height 0.6 gives
  // (0.6 - 0.2) / 0.8 = 0.5, and anything at or below the floor gives 0.
  return float(std::clamp((shown - minimum) / (1 - minimum), 0.0, 1.0));
}

int PressureCurveEditor::NearestPoint(QPointF at) const {
  int nearest = -1;
  // Only horizontal distance counts, so a press anywhere in a point's column grabs it. The nearest
  // point wins, and on a tie the later one does.
  double best = kGrabDistance;
  for (int i = 0; i < kCurvePoints; ++i) {
    const double d = std::abs(PointAt(i).x() - at.x());
    if (d <= best) {
      best = d;
      nearest = i;
    }
  }
  // -1 when no point is within reach; the moves of that drag then do nothing.
  return nearest;
}

void PressureCurveEditor::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF g = Graph();
  painter.fillRect(rect(), palette().color(QPalette::Base));
  painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
  painter.drawLine(g.bottomLeft(), g.topRight());  // linear, for comparison
  // The dotted floor marks the minimum: 25 % draws it a quarter of the way up.
  const double floor = g.bottom() - double(curve_.MinimumSize) / 100 * g.height();
  painter.drawLine(QPointF(g.left(), floor), QPointF(g.right(), floor));
  painter.setPen(QPen(palette().color(QPalette::Text), 1));
  painter.drawRect(g);
  QPainterPath path(PointAt(0));
  for (int i = 1; i < kCurvePoints; ++i) path.lineTo(PointAt(i));
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
  painter.drawPath(path);
  painter.setBrush(palette().color(QPalette::Highlight));
  for (int i = 0; i < kCurvePoints; ++i) painter.drawEllipse(PointAt(i), 4, 4);
  DrawAxisNames(painter, g);
}

// Pen pressure along the bottom, light to firm; the brush size up the left
// side, small to full.
void PressureCurveEditor::DrawAxisNames(QPainter& painter, const QRectF& g) const {
  painter.setPen(palette().color(QPalette::Text));
  const QRectF below(g.left(), g.bottom() + 2, g.width(), kLabelRoom);
  painter.drawText(below, Qt::AlignLeft | Qt::AlignVCenter, "light");
  painter.drawText(below, Qt::AlignHCenter | Qt::AlignVCenter, "pen pressure \u2192");
  painter.drawText(below, Qt::AlignRight | Qt::AlignVCenter, "firm");
  painter.save();
  // The origin goes to the graph's bottom-left corner and turns a quarter counter-clockwise, so x
  // runs up the left side and negative y lies left of the graph, in kLabelRoom.
  painter.translate(g.left() - 2, g.bottom());
  painter.rotate(-90);
  const QRectF beside(0, -kLabelRoom, g.height(), kLabelRoom);
  painter.drawText(beside, Qt::AlignLeft | Qt::AlignVCenter, "small");
  painter.drawText(beside, Qt::AlignHCenter | Qt::AlignVCenter, "brush size \u2192");
  painter.drawText(beside, Qt::AlignRight | Qt::AlignVCenter, "full");
  painter.restore();
}

void PressureCurveEditor::mousePressEvent(QMouseEvent* event) {
  dragged_ = NearestPoint(event->position());
  // The press counts as a first move, so the grabbed point jumps to the pointer at once.
  mouseMoveEvent(event);
}

void PressureCurveEditor::mouseMoveEvent(QMouseEvent* event) {
  // Moves with no point grabbed, or without the left button down, do nothing.
  if (dragged_ < 0 || !(event->buttons() & Qt::LeftButton)) return;
  const float size = SizeAtHeight(event->position().y());
  CallGuarded([&] {
    if (pointMoved) pointMoved(dragged_, size);
  });
}

// The release of any button ends the drag.
void PressureCurveEditor::mouseReleaseEvent(QMouseEvent*) { dragged_ = -1; }

}  // namespace tavik
