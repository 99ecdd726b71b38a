#pragma once
// Options > Pressure curve…: a preset (Soft, Linear, Hard), the curve's
// points to drag, and the smallest stamp size in per cent of Size. It acts
// at once: the next point of a stroke takes the new curve.
#include <QDialog>

#include "engine/pressure_curve.h"

class QComboBox;
class QSpinBox;

namespace tavik {

class PressureCurveEditor;

class PressureCurveDialog : public QDialog {
  Q_OBJECT
 public:
  PressureCurveDialog(QWidget* parent, PressureCurve& curve);

  // As the user choosing in the preset list; the minimum stays.
  void ChoosePreset(PressurePreset preset);
  // As the user setting the minimum size, per cent of Size (held to 0..100).
  void SetMinimum(float percent);
  // As the user dragging a point of the curve to a size (0..1).
  void MovePoint(int point, float size);

  PressureCurveEditor& Editor() { return *editor_; }

 private:
  void Changed();

  PressureCurve& curve_;
  QComboBox* presets_;
  QSpinBox* minimum_;
  PressureCurveEditor* editor_;
  bool showing_ = false;  // the controls are being set from the curve
};

}  // namespace tavik
