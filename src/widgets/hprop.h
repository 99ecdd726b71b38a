#pragma once
// The palette's horizontal slider. The property names are the ones the theme
// walk writes by name (QObject::setProperty) and the palette sets.
//
// Value: code may set any number, fractional or outside Min..Max, and the
// slider keeps and reports exactly that (the colour handlers store what the
// slider reports). The user produces whole numbers within Min..Max: a left
// press or drag takes the value under the pointer, and the arrow keys step
// from the value rounded, Right and Up by +1, Left and Down by -1. Changing
// Min or Max leaves Value as it is.
//
// Change: every code set of Value raises onChange, even to the same value,
// before setValue returns, so the handlers' copies always follow what code
// sets. A user move raises it only when the value changes.
//
// Look: BackColor background, a one-pixel bevel (Highlight top and left,
// Shadow bottom and right), a bar in ForeColor from the left over the
// fraction (Value - Min) / (Max - Min) held within 0..1, and the value as a
// whole number, centred, in one colour readable over both the bar and the
// background (readable_text.h).
//
// Defaults: Min 0, Max 100, Value 0.
#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "widgets/themed_control.h"

class QPainter;

namespace tavik {

class HProp : public ThemedControl {
  Q_OBJECT
  Q_PROPERTY(int Min READ Min WRITE SetMin)
  Q_PROPERTY(int Max READ Max WRITE SetMax)
  Q_PROPERTY(double Value READ Value WRITE SetValue)

 public:
  explicit HProp(QWidget* parent = nullptr);

  int32_t Min() const { return min_; }
  void SetMin(int32_t min);
  int32_t Max() const { return max_; }
  void SetMax(int32_t max);
  double Value() const { return value_; }
  void SetValue(double value);

  // The handlers the event overrides call with translated arguments (button
  // and shift as in event_args.h). KeyDown takes a Qt::Key and tells whether
  // the key moved the slider.
  void MouseDown(int16_t button, int16_t shift, float x, float y);
  void MouseMove(int16_t button, int16_t shift, float x, float y);
  bool KeyDown(int key, int16_t shift);

  std::function<void()> onChange;

  // The number shown for a value: rounded to a whole number.
  static QString ValueText(double value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRect Track() const;  // inside the bevel
  double Fraction() const;
  double ValueAtX(float x) const;
  void MoveByUser(double value);
  void DrawValueText(QPainter& painter, const QRect& track, const QColor& back,
                     const QColor& bar) const;

  int32_t min_ = 0;
  int32_t max_ = 100;
  double value_ = 0;
};

}  // namespace tavik
