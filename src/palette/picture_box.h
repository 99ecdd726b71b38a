#pragma once
// The palette's picture box: a drawing surface in pixels with no border.
//
// What the box shows is held in an image of its own size, so that every pixel
// can be read back. A box with a persistent image keeps what was drawn when it
// is covered and exposed again; one without is cleared to its background on
// exposure and redrawn by its Paint event (onPaint), like an ordinary window.
// Drawing requests a repaint of what it touched; only an exposure by the
// window system raises Paint, never our own requests.
//
// Colours are colour numbers (red in bits 0-7), as every control takes them.
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "gfx/triangle_fill.h"
#include "widgets/event_args.h"

namespace tavik {

class PictureBox : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)

 public:
  // The box keeps the size it is made with.
  PictureBox(QWidget* parent, const QRect& geometry, bool persistentImage);

  bool PersistentImage() const { return persistent_; }
  int32_t BackColor() const { return backColor_; }
  // Clears the picture to the new background.
  void SetBackColor(int32_t color);

  // Drawable size in pixels.
  float ScaleWidth() const { return float(image_.width()); }
  float ScaleHeight() const { return float(image_.height()); }

  // The colour number shown at the pixel that holds (x, y); -1 outside.
  int32_t Point(float x, float y) const;
  void SetPixel(int32_t x, int32_t y, int32_t color);
  // A line from (x1, y1) to (x2, y2), both ends drawn.
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color);
  // The unfilled rectangle with corners (x1, y1) and (x2, y2), both included.
  void Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color);
  // Direct access for the gradient fill; call Touched after writing.
  PixelBuffer32 Pixels();
  void Touched();

  const QImage& Image() const { return image_; }

  // Shows the picture on screen now.
  void Refresh();

  // Raised for moves and also for presses, with the buttons then held: a
  // click picks as a drag does.
  MouseHandler onMouseMove;
  std::function<void()> onPaint;  // the Paint event: the box was exposed

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void RequestRepaint(const QRect& rect);

  bool persistent_;
  int32_t backColor_ = 0;
  QImage image_;
  QRegion requested_;  // our own repaint requests since the last paint
  bool painting_ = false;
};

}  // namespace tavik
