/*
 * Edits the StabiliserSettings' strength in place through a slider and a spin box kept in step.
 * The slider's handler does all the work: it sets the box, writes the strength and rewrites the
 * text saying what it means. The box only hands its value on to the slider.
 */
#include "window/stabiliser_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/guarded_call.h"

namespace tavik {

StabiliserDialog::StabiliserDialog(QWidget* parent, StabiliserSettings& settings)
    : QDialog(parent), settings_(settings) {
  setWindowTitle("Stabiliser");
  setObjectName("StabiliserDialog");
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName("StabiliserStrength");
  number_ = new QSpinBox(this);
  number_->setRange(0, kMaxStabiliserStrength);
  slider_->setRange(0, kMaxStabiliserStrength);
  slider_->setToolTip("How far the brush trails the pen on a string: a shake shorter "
                      "than the string never reaches the paper. 0 is off.");
  meaning_ = new QLabel(this);
  // As wide as its longest text, so that the window keeps its size.
  meaning_->setMinimumWidth(meaning_->fontMetrics().horizontalAdvance(
      "Medium: a shaky line comes out steady; the brush lags a little behind the pen.  "));
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Strength", this));
  row->addWidget(slider_, 1);
  row->addWidget(number_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(meaning_);
  // A stored strength outside 0..kMaxStabiliserStrength is held to that range, and Changed writes
  // the held value back.
  const int32_t start = std::clamp(settings_.Strength, 0, kMaxStabiliserStrength);
  slider_->setValue(start);
  number_->setValue(start);
  // Called directly: the handlers are connected only below, so setValue here emits to no one, yet
  // the label and settings_ need their start.
  Changed(start);
  connect(slider_, &QSlider::valueChanged, this, [this](int v) {
    CallGuarded([&] {
      // Setting the box runs its handler, which sets the slider to the value it already has; the
      // slider emits nothing for an unchanged value, so the round ends there.
      number_->setValue(v);
      Changed(v);
    });
  });
  connect(number_, &QSpinBox::valueChanged, this,
          [this](int v) { CallGuarded([&] { slider_->setValue(v); }); });
}

// In a painter's words: how much of the hand's shake goes, and how far the
// brush lags behind the pen (the string's length on the screen).
std::string StabiliserMeaning(int32_t strength) {
  // The band follows the string length the strength gives, not the strength: under 4 is light,
  // under 20 medium, anything longer strong.
  const float lag = StringLength(strength);
  // 0 or below is Off, whatever StringLength returns for it.
  if (strength <= 0) return "Off: strokes follow the pen exactly.";
  if (lag < 4) return "Light: only the finest tremor of the hand is taken out.";
  if (lag < 20)
    return "Medium: a shaky line comes out steady; the brush lags a little behind the pen.";
  return "Strong: long, calm curves; the brush lags well behind the pen, as on a string.";
}

void StabiliserDialog::SetStrength(int32_t strength) {
  // Out-of-range values are clamped; the slider's handler then does the rest, as for a drag. An
  // unchanged value emits nothing and changes nothing.
  slider_->setValue(std::clamp(strength, 0, kMaxStabiliserStrength));
}

// Read from settings_, which the slider's handler keeps equal to the slider.
int32_t StabiliserDialog::Strength() const { return settings_.Strength; }

void StabiliserDialog::Changed(int value) {
  settings_.Strength = value;
  meaning_->setText(QString::fromStdString(StabiliserMeaning(value)));
}

}  // namespace tavik
