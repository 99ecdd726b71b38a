/*
 * Implements the palette button. Each setter stores its property and schedules a repaint. Qt's
 * mouse events become PointerArgs and pass through CallGuarded into MouseDown, MouseMove and
 * MouseUp. Those track whether a left press is held and whether the pointer is inside, then call
 * the optional handlers. paintEvent draws the face from ShownPressed(), so the held state and the
 * pressed look stay in step.
 */
#include "widgets/zk_button.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/guarded_call.h"
#include "widgets/bevel.h"
#include "widgets/color_number.h"

namespace tavik {

namespace {

// Multiplies each RGB channel by factor, rounding and holding it within 0..255; a non-finite
// factor counts as 1. For example channel 200 gives 240 at 1.2 and 255 at 1.5. The result is
// opaque.
QColor Scaled(const QColor& color, double factor) {
  if (!std::isfinite(factor)) factor = 1.0;
  const auto scale = [factor](int channel) {
    return static_cast<int>(std::clamp(std::nearbyint(channel * factor), 0.0, 255.0));
  };
  return QColor(scale(color.red()), scale(color.green()), scale(color.blue()));
}

}  // namespace

ZkButton::ZkButton(QWidget* parent) : ThemedControl(parent, {0xC0C0C0, 0, 0xE0E0E0, 0x202020}) {
  // Mouse tracking lets MouseMove, and so onMouseMove, run while no button is held.
  setMouseTracking(true);
}

void ZkButton::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void ZkButton::SetButtonType(int type) {
  buttonType_ = type;
  update();
}

void ZkButton::SetValue(bool pressed) {
  value_ = pressed;
  update();
}

void ZkButton::SetGradient(double factor) {
  gradient_ = factor;
  update();
}

void ZkButton::SetBorderless(bool borderless) {
  borderless_ = borderless;
  update();
}

void ZkButton::SetIcon(const QImage& icon) {
  icon_ = icon;
  update();
}

bool ZkButton::ShownPressed() const {
  // A push button shows pressed only while held and inside, so dragging off it raises it again
  // until the pointer returns.
  return buttonType_ == Toggle ? value_ : leftHeld_ && pointerInside_;
}

bool ZkButton::Contains(float x, float y) const {
  // Half-open: x equal to width() is outside.
  return x >= 0 && y >= 0 && x < width() && y < height();
}

void ZkButton::MouseDown(int16_t button, int16_t shift, float x, float y) {
  // Bit 1 is the left button; other buttons change no state and only reach the handler.
  if (button & 1) {
    leftHeld_ = true;
    pointerInside_ = Contains(x, y);
    update();
  }
  if (onMouseDown) onMouseDown(button, shift, x, y);
}

void ZkButton::MouseMove(int16_t button, int16_t shift, float x, float y) {
  // Repaints only when a held pointer crosses the edge, so hovering costs no repaint.
  if (leftHeld_ && pointerInside_ != Contains(x, y)) {
    pointerInside_ = !pointerInside_;
    update();
  }
  if (onMouseMove) onMouseMove(button, shift, x, y);
}

void ZkButton::MouseUp(int16_t button, int16_t shift, float x, float y) {
  // Worked out before leftHeld_ is cleared, since it needs the press; onClick then runs after
  // onMouseUp.
  const bool click = (button & 1) && leftHeld_ && Contains(x, y);
  if (button & 1) {
    leftHeld_ = false;
    update();
  }
  if (onMouseUp) onMouseUp(button, shift, x, y);
  if (click && onClick) onClick();
}

void ZkButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintFace(painter, ShownPressed());
}

void ZkButton::PaintFace(QPainter& painter, bool pressed) const {
  const QColor back = ColorFromNumber(BackColor());
  const QColor lit = Scaled(back, gradient_);
  // The gradient spans the widget's height; pressed swaps its ends, putting the scaled colour at
  // the bottom.
  QLinearGradient fill(0, 0, 0, height());
  fill.setColorAt(0, pressed ? back : lit);
  fill.setColorAt(1, pressed ? lit : back);
  painter.fillRect(rect(), fill);
  if (!borderless_) {
    const QColor light = ColorFromNumber(Highlight()), dark = ColorFromNumber(Shadow());
    DrawBevel(painter, rect(), pressed ? dark : light, pressed ? light : dark);
  }
  // Shifting one content rectangle moves the icon and the caption together.
  const QRect content = rect().translated(pressed ? QPoint(1, 1) : QPoint(0, 0));
  if (!icon_.isNull()) {
    // The icon is drawn at its own size, unscaled, centred on the content.
    QRect iconArea(QPoint(0, 0), icon_.size());
    iconArea.moveCenter(content.center());
    painter.drawImage(iconArea.topLeft(), icon_);
  }
  if (!caption_.isEmpty()) {
    painter.setPen(ColorFromNumber(ForeColor()));
    painter.drawText(content, Qt::AlignCenter, caption_);
  }
}

void ZkButton::mousePressEvent(QMouseEvent* event) {
  const PointerEvent e = PointerArgs(*event);
  CallGuarded([&] { MouseDown(e.button, e.shift, e.x, e.y); });
}

void ZkButton::mouseMoveEvent(QMouseEvent* event) {
  const PointerEvent e = PointerArgs(*event);
  CallGuarded([&] { MouseMove(e.button, e.shift, e.x, e.y); });
}

void ZkButton::mouseReleaseEvent(QMouseEvent* event) {
  const PointerEvent e = PointerArgs(*event);
  CallGuarded([&] { MouseUp(e.button, e.shift, e.x, e.y); });
}

}  // namespace tavik
