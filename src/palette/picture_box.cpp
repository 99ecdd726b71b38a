#include "palette/picture_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/guarded_call.h"
#include "widgets/color_number.h"

namespace tavik {

namespace {

QRgb Rgb(int32_t color) { return ColorFromNumber(color).rgb(); }

int32_t NumberOf(QRgb pixel) { return ColorNumber(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

}  // namespace

PictureBox::PictureBox(QWidget* parent, const QRect& geometry, bool persistentImage)
    : QWidget(parent), persistent_(persistentImage), image_(geometry.size(), QImage::Format_RGB32) {
  setGeometry(geometry);
  setFixedSize(geometry.size());
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  image_.fill(Rgb(backColor_));
}

void PictureBox::SetBackColor(int32_t color) {
  backColor_ = color;
  image_.fill(Rgb(color));
  RequestRepaint(rect());
}

int32_t PictureBox::Point(float x, float y) const {
  const double fx = std::floor(x), fy = std::floor(y);
  if (!(fx >= 0 && fy >= 0 && fx < image_.width() && fy < image_.height())) return -1;
  return NumberOf(image_.pixel(int(fx), int(fy)));
}

void PictureBox::SetPixel(int32_t x, int32_t y, int32_t color) {
  if (!image_.rect().contains(x, y)) return;
  image_.setPixel(x, y, Rgb(color));
  RequestRepaint(QRect(x, y, 1, 1));
}

// Upright lines are written directly: the hue strip draws one per column on
// every colour change.
void PictureBox::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color) {
  if (x1 == x2) {
    const QRgb rgb = Rgb(color);
    const int32_t top = std::max(0, std::min(y1, y2));
    const int32_t bottom = std::min(image_.height() - 1, std::max(y1, y2));
    if (x1 >= 0 && x1 < image_.width())
      for (int32_t y = top; y <= bottom; ++y) reinterpret_cast<QRgb*>(image_.scanLine(y))[x1] = rgb;
    RequestRepaint(QRect(x1, top, 1, bottom - top + 1));
    return;
  }
  QPainter painter(&image_);
  painter.setPen(QPen(ColorFromNumber(color), 0));
  painter.drawLine(x1, y1, x2, y2);
  RequestRepaint(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized());
}

void PictureBox::Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color) {
  const QRect box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
  QPainter painter(&image_);
  painter.setPen(QPen(ColorFromNumber(color), 0));
  // A cosmetic pen outlines x .. x + width, so the far corner is included.
  painter.drawRect(box.x(), box.y(), box.width() - 1, box.height() - 1);
  RequestRepaint(box);
}

PixelBuffer32 PictureBox::Pixels() {
  return {reinterpret_cast<uint32_t*>(image_.bits()), image_.width(), image_.height(),
          int32_t(image_.bytesPerLine() / 4)};
}

void PictureBox::Touched() { RequestRepaint(rect()); }

void PictureBox::Refresh() {
  RequestRepaint(rect());
  repaint();
}

// Drawing on a box not yet shown never reaches the screen: the first
// exposure raises Paint instead.
void PictureBox::RequestRepaint(const QRect& rect) {
  if (painting_ || !isVisible()) return;  // the paint under way copies it anyway
  requested_ += rect;
  update(rect);
}

// Our own requests only copy the picture; anything else was exposed by the
// window system and raises Paint first, on a cleared box unless the box keeps
// a persistent image.
void PictureBox::paintEvent(QPaintEvent* event) {
  const QRegion exposed = event->region() - requested_;
  requested_ = QRegion();
  if (!exposed.isEmpty()) {
    painting_ = true;
    if (!persistent_) image_.fill(Rgb(backColor_));
    if (onPaint) CallGuarded(onPaint);
    painting_ = false;
  }
  QPainter painter(this);
  for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), image_, r);
}

void PictureBox::mousePressEvent(QMouseEvent* event) { mouseMoveEvent(event); }

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  // A press comes here too and passes, as a move does, the buttons held.
  const PointerEvent e = PointerArgs(event->buttons(), event->modifiers(), event->position());
  if (onMouseMove) CallGuarded([&] { onMouseMove(e.button, e.shift, e.x, e.y); });
}

}  // namespace tavik
