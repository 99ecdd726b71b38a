#include "palette/color_selection.h"

#include <cmath>
#include <optional>
#include <utility>

#include "core/rounding.h"
#include "gfx/hsv.h"
#include "palette/hue_strip.h"
#include "palette/picture_box.h"
#include "palette/tri_picker.h"
#include "view/view_transform.h"
#include "widgets/color_number.h"
#include "widgets/hprop.h"
#include "widgets/zk_button.h"

namespace tavik {

namespace {

void ChannelChange(float& channel, const HProp& slider, ColorState& color, ColorViews& views) {
  channel = static_cast<float>(slider.Value());
  GetHSV(color);
  SetColor(color, views.zk_button5);
  Picture1_Paint(color, views.Picture1);
  DrawTriangle(color.ColorH, views.Picker);
}

// Each setting raises that slider's Change, which runs in full before the next.
void SetSliders(ColorViews& views, double red, double green, double blue) {
  views.HProp2.SetValue(red);
  views.HProp3.SetValue(green);
  views.HProp4.SetValue(blue);
}

}  // namespace

void HProp2_Change(ColorState& color, ColorViews& views) {
  ChannelChange(color.ColorR, views.HProp2, color, views);
}
void HProp3_Change(ColorState& color, ColorViews& views) {
  ChannelChange(color.ColorG, views.HProp3, color, views);
}
void HProp4_Change(ColorState& color, ColorViews& views) {
  ChannelChange(color.ColorB, views.HProp4, color, views);
}

void GetHSV(ColorState& color) {
  const auto unit = [](float channel) { return static_cast<float>(double(channel) / 255); };
  float h, s, v;
  RGB_To_HSV(unit(color.ColorR), unit(color.ColorG), unit(color.ColorB), h, s, v);
  if (color.KeepHue == 0) color.ColorH = ToLong(h);
  color.ColorS = ToLong(s * 255);
  color.ColorV = ToLong(v * 255);
}

void SetColor(const ColorState& color, ZkButton& zk_button5) {
  zk_button5.SetBackColor(
      ColorNumber(ToLong(color.ColorR), ToLong(color.ColorG), ToLong(color.ColorB)));
  zk_button5.Refresh();
}

// The mask answers for the point, so the pixels around the triangle, which
// show the backdrop, are never picked.
void Picker_MouseMove(int16_t button, int16_t, float x, float y, ColorState& color,
                      ColorViews& views) {
  if (button == 0) return;
  if (views.Picture2.Point(x, y) <= 0) return;
  const int32_t c = views.Picker.Point(x, y);
  color.KeepHue = 255;
  SetSliders(views, c & 255, (c >> 8) & 255, (c >> 16) & 255);
  color.KeepHue = 0;
  DrawTriangle(color.ColorH, views.Picker);
}

namespace {

// The pixel a canvas point picks: straight, the column must round into the
// image, the row's test being on the unrounded position from above and the
// rounded one from below; turned or mirrored, the pixel the display shows
// there, under the window pixel's centre.
std::optional<std::pair<int32_t, int32_t>> PickedPixel(float X, float Y, const ViewState& view,
                                                       const CanvasPlanes& planes) {
  if (!IsStraight(view)) {
    const ViewPoint at = ViewTransform(view).ToImage(double(X) + 0.5, double(Y) + 0.5);
    if (!(at.x >= 0 && at.x < planes.ImageWidth && at.y >= 0 && at.y < planes.ImageHeight))
      return std::nullopt;
    return std::pair{int32_t(at.x), int32_t(at.y)};
  }
  const double column = (double(X) - view.PanX) / view.Zoom;
  const double row = (double(Y) - view.PanY) / view.Zoom;
  const double px = RoundHalfEven(column), py = RoundHalfEven(row);
  if (!(px >= 0 && px < planes.ImageWidth && row >= 0 && py < planes.ImageHeight))
    return std::nullopt;
  return std::pair{int32_t(px), int32_t(py)};
}

}  // namespace

void CanvasColorPick(float X, float Y, const ViewState& view, const CanvasPlanes& planes,
                     ColorState& color, ColorViews& views) {
  const auto picked = PickedPixel(X, Y, view, planes);
  if (!picked) return;
  const auto [x, y] = *picked;
  // A transparent pixel shows no colour of its own (only the checkerboard):
  // nothing is picked there.
  if (planes.HasAlpha() && planes.APlane.At(x, y) == 0) return;
  SetSliders(views, planes.RPlane.At(x, y), planes.GPlane.At(x, y), planes.BPlane.At(x, y));
  DrawTriangle(color.ColorH, views.Picker);
}

}  // namespace tavik
