/*
 * Draws and drives the horizontal slider: code setters store a number and repaint, user input goes
 * through ValueAtX or a key step into MoveByUser, and painting turns the value into a bar width
 * through Fraction. Nothing clamps the stored value on its way in, so Fraction, ValueAtX and
 * KeyDown each hold it within range on their own. The Qt event overrides translate their arguments
 * and run the handlers inside CallGuarded.
 */
#include "widgets/hprop.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/guarded_call.h"
#include "widgets/bevel.h"
#include "widgets/color_number.h"
#include "widgets/event_args.h"
#include "widgets/readable_text.h"

namespace tavik {

QString HProp::ValueText(double value) {
  // NaN and the infinities skip rounding and are written as QString::number spells them.
  if (!std::isfinite(value)) return QString::number(value);
  // nearbyint follows the current rounding mode, half to even by default: 2.5 shows 2 and 3.5
  // shows 4.
  return QString::number(std::nearbyint(value) + 0.0, 'f', 0);  // + 0.0: no "-0"
}

HProp::HProp(QWidget* parent) : ThemedControl(parent, {0x8F959E, 0xE0E0E0, 0xE0E0E0, 0x202020}) {
  // StrongFocus lets the slider take the keyboard by Tab or click, which KeyDown needs.
  setFocusPolicy(Qt::StrongFocus);
}

void HProp::SetMin(int32_t min) {
  min_ = min;
  update();
}

void HProp::SetMax(int32_t max) {
  max_ = max;
  update();
}

void HProp::SetValue(double value) {
  value_ = value;
  update();
  if (onChange) onChange();
}

QRect HProp::Track() const { return rect().adjusted(1, 1, -1, -1); }

double HProp::Fraction() const {
  // An empty or reversed range, or a value that is not finite, draws no bar; Min 0, Max 100 and a
  // value of 150 give 1.5, held to a full bar.
  if (max_ <= min_ || !std::isfinite(value_)) return 0;
  return std::clamp((value_ - min_) / (double(max_) - min_), 0.0, 1.0);
}

// The whole number of Min..Max under x, the track's left end giving Min and
// its right end Max. An empty range gives Min.
double HProp::ValueAtX(float x) const {
  const QRect track = Track();
  if (max_ <= min_ || track.width() <= 0) return min_;
  // A pointer left of the track or past its end is held to Min or Max, so a drag outside still
  // reaches the ends; a track from 1 that is 98 wide, Min 0, Max 100 and x 50 give 49/98 = 0.5, so
  // 50.
  const double fraction = std::clamp((x - track.left()) / double(track.width()), 0.0, 1.0);
  // The span is worked in double, so Min and Max at the ends of the 32-bit range cannot overflow.
  return min_ + std::nearbyint(fraction * (double(max_) - min_));
}

void HProp::MoveByUser(double value) {
  // A NaN value never compares equal, so a user move away from it always goes through.
  if (value == value_) return;
  value_ = value;
  update();
  if (onChange) onChange();
}

void HProp::MouseDown(int16_t button, int16_t, float x, float) {
  // Only bit 1, the left button, moves the slider; a drag with left and right held together still
  // moves it.
  if (button & 1) MoveByUser(ValueAtX(x));
}

void HProp::MouseMove(int16_t button, int16_t, float x, float) {
  if (button & 1) MoveByUser(ValueAtX(x));
}

bool HProp::KeyDown(int key, int16_t) {
  int step = 0;
  if (key == Qt::Key_Right || key == Qt::Key_Up) step = 1;
  if (key == Qt::Key_Left || key == Qt::Key_Down) step = -1;
  if (step == 0) return false;
  // A value that is not finite starts from Min; otherwise the step is from the rounded value, so
  // 7.6 goes to 9 on Right and to 7 on Left.
  const double from = std::isfinite(value_) ? std::nearbyint(value_) : min_;
  // high is never below low, as std::clamp needs, so with Max under Min every step lands on Min; a
  // value of 150 with Max 100 goes to 100 on either key.
  const double low = min_, high = std::max(min_, max_);
  MoveByUser(std::clamp(from + step, low, high));
  return true;
}

void HProp::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor back = ColorFromNumber(BackColor()), fore = ColorFromNumber(ForeColor());
  painter.fillRect(rect(), back);
  DrawBevel(painter, rect(), ColorFromNumber(Highlight()), ColorFromNumber(Shadow()));
  const QRect track = Track();
  QRect bar = track;
  // With a 98-pixel track and a fraction of 0.5 the bar is 49 pixels wide.
  bar.setWidth(static_cast<int>(std::lround(Fraction() * track.width())));
  painter.fillRect(bar, fore);

  // The number is drawn last so that it sits over the bar.
  DrawValueText(painter, track, back, fore);
}

// One colour over both the bar and the background, so the number is never
// cut in two at the bar's end.
void HProp::DrawValueText(QPainter& painter, const QRect& track, const QColor& back,
                          const QColor& bar) const {
  const QString text = ValueText(value_);
  const ReadableText readable = ReadableTextOver(back, bar);
  if (readable.plate) {
    const QRect shown = painter.fontMetrics().boundingRect(track, Qt::AlignCenter, text);
    // The plate is the text's bounds widened by two pixels each side, cut to the track so it never
    // covers the bevel.
    painter.fillRect(shown.adjusted(-2, 0, 2, 0) & track, readable.plateColor);
  }
  painter.setPen(readable.text);
  painter.drawText(track, Qt::AlignCenter, text);
}

void HProp::mousePressEvent(QMouseEvent* event) {
  const PointerEvent e = PointerArgs(*event);
  CallGuarded([&] { MouseDown(e.button, e.shift, e.x, e.y); });
}

void HProp::mouseMoveEvent(QMouseEvent* event) {
  const PointerEvent e = PointerArgs(*event);
  CallGuarded([&] { MouseMove(e.button, e.shift, e.x, e.y); });
}

void HProp::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const int16_t shift = ModifierKeySet(event->modifiers());
  bool used = false;
  CallGuarded([&] { used = KeyDown(key, shift); });
  // An unused key is ignored, so Qt passes it on to the parent widget.
  if (!used) event->ignore();
}

}  // namespace tavik
