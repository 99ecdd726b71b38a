#pragma once
// The wallpaper tiled behind the palette (Draw_Pattern) and, continuing the
// same tiling, behind a child box such as Picker (Draw_Control_Pattern).
// Drawing happens in a paint handler, which passes its painter through a
// PaintPicture.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "theme/wallpaper.h"

class QPainter;
class QWidget;

namespace tavik {

// What a tiling reads of the object it covers, in pixels.
struct PatternTarget {
  int32_t ScaleWidth = 0, ScaleHeight = 0;  // the drawable size
  int32_t Left = 0, Top = 0;                // position in the parent; Draw_Control_Pattern only
  bool Visible = false;

  // A widget's size, its position in its parent widget, and isVisible().
  static PatternTarget Of(const QWidget& widget);
};

// Draws the picture with its top-left corner at (x, y) in the target's
// pixels, clipped to the target.
using PaintPicture = std::function<void(int32_t x, int32_t y)>;

// A PaintPicture drawing Image1's picture with painter, and writing the line
// "PaintPicture NAME X Y" to trace, when given, for every tile.
PaintPicture PaintPictureWith(QPainter& painter, const WallpaperImage& Image1,
                              const std::string& name, std::ostream* trace = nullptr);

// Tiles from the target's origin: y = 0, h, 2h, ... while y <= ScaleHeight,
// and in each row x = 0, w, 2w, ... while x <= ScaleWidth (the last row and
// column are drawn and clipped), w x h being the picture's size. Each tile
// is drawn only if the target is visible. No picture, nothing drawn; a
// tile that fails ends the tiling, silently.
void Draw_Pattern(const PatternTarget& ThisObject, const WallpaperImage& Image1,
                  const PaintPicture& paint);

// Tiles from the parent's origin, so that the pattern lines up with the
// parent's: window tiles at y <= Top + ScaleHeight and x <= Left + ScaleWidth,
// each drawn at (x - Left, y - Top) in the control's pixels. Tiles above or to
// the left of the control are drawn too, and clipped away.
void Draw_Control_Pattern(const PatternTarget& control, const WallpaperImage& Image1,
                          const PaintPicture& paint);

}  // namespace tavik
