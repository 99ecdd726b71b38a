#pragma once
// Options > Stabiliser…: a small window with the stabiliser's strength,
// 0 (off) to 100. It acts at once: the next stroke uses the new strength.
#include <QDialog>
#include <string>

#include "engine/stroke_stabiliser.h"

class QLabel;
class QSlider;
class QSpinBox;

namespace tavik {

// What a strength means to a painter, as the window says it.
std::string StabiliserMeaning(int32_t strength);

class StabiliserDialog : public QDialog {
  Q_OBJECT
 public:
  StabiliserDialog(QWidget* parent, StabiliserSettings& settings);

  // As the user setting the slider; held to 0..100.
  void SetStrength(int32_t strength);
  int32_t Strength() const;

 private:
  void Changed(int value);

  StabiliserSettings& settings_;
  QSlider* slider_;
  QSpinBox* number_;
  QLabel* meaning_;
};

}  // namespace tavik
