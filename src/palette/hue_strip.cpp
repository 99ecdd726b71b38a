#include "palette/hue_strip.h"

#include <algorithm>

#include "core/rounding.h"
#include "gfx/hsv.h"
#include "palette/color_selection.h"
#include "palette/picture_box.h"
#include "palette/tri_picker.h"
#include "widgets/color_number.h"
#include "widgets/hprop.h"

namespace tavik {

namespace {

constexpr int32_t kMarkerColor = 0xFFFFFF;

int32_t HueColor(double hue) {
  float r, g, b;
  HSV_To_RGB(r, g, b, static_cast<float>(hue), 1, 1);
  return ColorNumber(ToLong(r * 255), ToLong(g * 255), ToLong(b * 255));
}

}  // namespace

void Picture1_Paint(const ColorState& color, PictureBox& Picture1) {
  const int32_t W = ToLong(Picture1.ScaleWidth()), H = ToLong(Picture1.ScaleHeight());
  for (int32_t i = 0; i < W; ++i) Picture1.Line(i, 0, i, H, HueColor(double(i) / W * 360));
  // Hue 360 puts the marker's centre on x = W, half outside the strip.
  const int32_t m = ToLong(double(color.ColorH) / 360 * W);
  Picture1.Box(m - 2, 0, m + 2, H, kMarkerColor);
}

// The three slider settings each run their Change, so ColorH ends as the hue
// the sliders give, the chosen one for a saturated colour. Black and white,
// where a painter starts, become that hue at full saturation and value. Any
// other grey stays that grey and has no hue of its own: its Changes keep the
// chosen hue, which the marker and the triangle then show.
void Picture1_MouseMove(int16_t button, int16_t, float x, float /*y*/, ColorState& color,
                        ColorViews& views) {
  if (button <= 0) return;
  const int32_t W = ToLong(views.Picture1.ScaleWidth());
  color.ColorH = std::clamp(ToLong(double(x) / W * 360), 0, 360);
  const bool blackOrWhite = color.ColorS == 0 && (color.ColorV == 0 || color.ColorV == 255);
  const double s = blackOrWhite ? 1 : color.ColorS / 255.0;
  const double v = blackOrWhite ? 1 : color.ColorV / 255.0;
  float r, g, b;
  HSV_To_RGB(r, g, b, float(color.ColorH), float(s), float(v));
  const bool grey = !blackOrWhite && (color.ColorS == 0 || color.ColorV == 0);
  color.KeepHue = grey ? 255 : 0;
  views.HProp2.SetValue(r * 255);
  views.HProp3.SetValue(g * 255);
  views.HProp4.SetValue(b * 255);
  color.KeepHue = 0;
  Picture1_Paint(color, views.Picture1);
  views.Picture1.Refresh();
  DrawTriangle(color.ColorH, views.Picker);
}

}  // namespace tavik
