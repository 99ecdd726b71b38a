#pragma once
// The pressure curve drawn as a graph, pressure to the right and stamp size
// upwards, with its five points; dragging a point up or down changes the
// size at that pressure. The minimum size is drawn as the floor the curve
// sits on.
#include <QWidget>
#include <functional>

#include "engine/pressure_curve.h"

class QPainter;

namespace tavik {

class PressureCurveEditor : public QWidget {
  Q_OBJECT
 public:
  explicit PressureCurveEditor(QWidget* parent);

  void Show(const PressureCurve& curve);
  // Called with a point's index and its new size (0..1) while it is dragged.
  std::function<void(int point, float size)> pointMoved;

  // The graph's geometry, in widget pixels.
  QPointF PointAt(int point) const;
  float SizeAtHeight(double y) const;
  QSize sizeHint() const override { return {220, 180}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRectF Graph() const;
  void DrawAxisNames(QPainter& painter, const QRectF& g) const;
  int NearestPoint(QPointF at) const;

  PressureCurve curve_;
  int dragged_ = -1;
};

}  // namespace tavik
