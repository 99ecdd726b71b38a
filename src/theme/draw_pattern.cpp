#include "theme/draw_pattern.h"

#include <QPainter>
#include <QWidget>

namespace tavik {

namespace {

// The tiles of a pattern laid from the window's origin over the window area
// up to (right, bottom) inclusive, drawn shifted by (-left, -top). int64 keeps
// the last step past the bound from overflowing.
void Tile(const PatternTarget& target, const WallpaperImage& Image1, int64_t left, int64_t top,
          const PaintPicture& paint) {
  if (!Image1.HasPicture()) return;
  const int64_t w = Image1.Width(), h = Image1.Height();
  const int64_t right = left + target.ScaleWidth, bottom = top + target.ScaleHeight;
  try {
    for (int64_t y = 0; y <= bottom; y += h)
      for (int64_t x = 0; x <= right; x += w)
        if (target.Visible) paint(static_cast<int32_t>(x - left), static_cast<int32_t>(y - top));
  } catch (...) {  // the first failing tile ends the tiling, silently
  }
}

}  // namespace

PatternTarget PatternTarget::Of(const QWidget& widget) {
  return {widget.width(), widget.height(), widget.x(), widget.y(), widget.isVisible()};
}

PaintPicture PaintPictureWith(QPainter& painter, const WallpaperImage& Image1,
                              const std::string& name, std::ostream* trace) {
  return [&painter, &Image1, name, trace](int32_t x, int32_t y) {
    painter.drawImage(x, y, Image1.Picture());
    if (trace) *trace << "PaintPicture " << name << ' ' << x << ' ' << y << '\n';
  };
}

void Draw_Pattern(const PatternTarget& ThisObject, const WallpaperImage& Image1,
                  const PaintPicture& paint) {
  Tile(ThisObject, Image1, 0, 0, paint);
}

void Draw_Control_Pattern(const PatternTarget& control, const WallpaperImage& Image1,
                          const PaintPicture& paint) {
  Tile(control, Image1, control.Left, control.Top, paint);
}

}  // namespace tavik
