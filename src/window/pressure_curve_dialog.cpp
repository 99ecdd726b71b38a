/*
 * Edits the PressureCurve it is given, in place, so each change reaches the caller at once.
 * Changes come from the preset list, the minimum box and the editor's dragged points. Every one
 * goes through HeldCurve and then Changed, which writes the curve back into all three controls.
 * While it does so showing_ is set, so the minimum box's own signal is ignored.
 */
#include "window/pressure_curve_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "core/guarded_call.h"
#include "window/pressure_curve_editor.h"

namespace tavik {

namespace {

// Same order as the list's first three entries and kPresetLabels; the entry after them, kOwnCurve,
// stands for any curve no preset matches.
constexpr PressurePreset kPresets[] = {PressurePreset::Soft, PressurePreset::Linear,
                                       PressurePreset::Hard};
constexpr const char* kPresetLabels[] = {"Soft", "Linear", "Hard"};
constexpr int kOwnCurve = 3;  // the list's entry for a curve of the user's own

}  // namespace

PressureCurveDialog::PressureCurveDialog(QWidget* parent, PressureCurve& curve)
    : QDialog(parent), curve_(curve) {
  setWindowTitle("Pressure curve");
  setObjectName("PressureCurveDialog");
  presets_ = new QComboBox(this);
  presets_->setObjectName("PressurePreset");
  for (const char* label : kPresetLabels) presets_->addItem(label);
  presets_->addItem("Own curve");
  presets_->setToolTip("Soft: a light touch already paints wide. Hard: it takes a firm one.");
  minimum_ = new QSpinBox(this);
  minimum_->setObjectName("PressureMinimum");
  minimum_->setRange(0, 100);
  minimum_->setSuffix(" %");
  minimum_->setToolTip("The smallest stamp, in per cent of Size, that the lightest touch keeps.");
  editor_ = new PressureCurveEditor(this);
  // The editor only reports drags; the dialog changes the curve and hands it back through Changed.
  editor_->pointMoved = [this](int point, float size) { MovePoint(point, size); };
  auto* form = new QFormLayout;
  form->addRow("Preset", presets_);
  form->addRow("Minimum size", minimum_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(editor_, 1);
  layout->addLayout(form);
  // The curve passes through HeldCurve before it is first shown, as every later change does.
  curve_ = HeldCurve(curve_);
  Changed();
  // activated is emitted only for the user's choice, not for setCurrentIndex in Changed; choosing
  // Own curve changes nothing.
  connect(presets_, &QComboBox::activated, this, [this](int index) {
    CallGuarded([&] {
      if (index >= 0 && index < kOwnCurve) ChoosePreset(kPresets[index]);
    });
  });
  // valueChanged also fires when Changed sets the box; showing_ keeps that from rounding the
  // curve's minimum to a whole per cent and running Changed again.
  connect(minimum_, &QSpinBox::valueChanged, this, [this](int value) {
    CallGuarded([&] {
      if (!showing_) SetMinimum(float(value));
    });
  });
}

void PressureCurveDialog::ChoosePreset(PressurePreset preset) {
  // The preset takes the minimum now set.
  curve_ = PresetCurve(preset, curve_.MinimumSize);
  Changed();
}

void PressureCurveDialog::SetMinimum(float percent) {
  curve_.MinimumSize = percent;
  curve_ = HeldCurve(curve_);
  Changed();
}

void PressureCurveDialog::MovePoint(int point, float size) {
  if (point < 0 || point >= kCurvePoints) return;
  // Only this point is set; HeldCurve then applies to the whole curve.
  curve_.Points[point] = size;
  curve_ = HeldCurve(curve_);
  Changed();
}

// The controls show the curve as it now is.
void PressureCurveDialog::Changed() {
  showing_ = true;
  const std::optional<PressurePreset> preset = PresetOf(curve_);
  // A curve no preset matches, as after most drags, shows as Own curve.
  int index = kOwnCurve;
  for (int i = 0; i < kOwnCurve; ++i)
    if (preset == kPresets[i]) index = i;
  presets_->setCurrentIndex(index);
  // The box shows the minimum rounded, 12.6 as 13, while the curve keeps 12.6.
  minimum_->setValue(int(std::lround(curve_.MinimumSize)));
  editor_->Show(curve_);
  showing_ = false;
}

}  // namespace tavik
