// The canvas window's part in the painter's settings: read at the load,
// applied to the palette and the windows, written back at closing.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "palette/control_names.h"
#include "palette/form2.h"
#include "palette/palette_tools.h"
#include "widgets/hprop.h"
#include "widgets/zk_button.h"
#include "window/form1.h"
#include "window/start_size.h"

namespace tavik {

namespace {

struct KeptSlider {
  const char* name;
  std::optional<int32_t> PainterSettings::*value;
};

constexpr KeptSlider kKeptSliders[] = {
    {names::kSizeSlider, &PainterSettings::size},
    {names::kPressSlider, &PainterSettings::press},
    {names::kOpacitySlider, &PainterSettings::opacity},
    {names::kStepSlider, &PainterSettings::step},
    {names::kPaperSlider, &PainterSettings::paper},
};

constexpr float kCurveThousandths = 1000;

constexpr const char* kColorSliders[] = {names::kRedSlider, names::kGreenSlider,
                                         names::kBlueSlider};

// A kept value moves its slider as the user would have; one outside the
// slider's range is ignored.
void SetWithinRange(HProp& slider, std::optional<int32_t> value) {
  if (value && *value >= slider.Min() && *value <= slider.Max()) slider.SetValue(*value);
}

std::optional<int32_t> WholeValue(const HProp& slider) {
  const double value = slider.Value();
  if (!std::isfinite(value) || value < slider.Min() || value > slider.Max()) return std::nullopt;
  return static_cast<int32_t>(std::nearbyint(value));
}

// The stabiliser's strength and the pressure curve, each held within its
// range as the dialogs would.
void ApplyRememberedFeel(const PainterSettings& kept, PenFeel& feel) {
  if (kept.stabiliser && *kept.stabiliser >= 0 && *kept.stabiliser <= kMaxStabiliserStrength)
    feel.stabiliser.Strength = *kept.stabiliser;
  if (!kept.pressureCurve) return;
  PressureCurve curve;
  for (size_t i = 0; i < curve.Points.size(); ++i)
    curve.Points[i] = float((*kept.pressureCurve)[i]) / kCurveThousandths;
  curve.MinimumSize = float((*kept.pressureCurve)[5]);
  feel.pressureCurve = HeldCurve(curve);
}

std::array<int32_t, 6> KeptCurve(const PressureCurve& curve) {
  std::array<int32_t, 6> kept{};
  for (size_t i = 0; i < curve.Points.size(); ++i)
    kept[i] = int32_t(std::nearbyint(curve.Points[i] * kCurveThousandths));
  kept[5] = int32_t(std::nearbyint(curve.MinimumSize));
  return kept;
}

int32_t Channel(float value) {
  return std::isfinite(value) ? int32_t(std::clamp(std::nearbyint(value), 0.0f, 255.0f)) : 0;
}

}  // namespace

// The tool first, since it sets the mode; then the mode, the sliders and the
// colour as they were left.
void Form1::ApplyRememberedTools() {
  const PainterSettings& kept = remembered_;
  Form2& palette = *palette_;
  if (kept.tool && *kept.tool >= 0 && *kept.tool < int32_t(kToolPresets.size()))
    palette.ToolButton_MouseDown(kToolPresets[size_t(*kept.tool)]);
  if (kept.blendMode && *kept.blendMode >= 0 && *kept.blendMode < int32_t(kBlendModes.size()))
    palette.ModeMenuItem_Click(kBlendModes[size_t(*kept.blendMode)]);
  // The wide range before the Size slider, so that a kept large size fits.
  if (kept.wideSizes == 1 && !wideSizes_->isChecked()) wideSizes_->trigger();
  for (const KeptSlider& s : kKeptSliders) SetWithinRange(palette.Slider(s.name), kept.*s.value);
  if (kept.color)
    for (size_t i = 0; i < 3; ++i)
      SetWithinRange(palette.Slider(kColorSliders[i]), (*kept.color)[i]);
  ApplyRememberedFeel(kept, run_.feel);
}

void Form1::RememberSettings() {
  if (settingsFile.empty() || !palette_) return;
  PainterSettings kept;
  Form2& palette = *palette_;
  for (size_t i = 0; i < kToolPresets.size(); ++i)
    if (palette.Button(kToolPresets[i].button).Value()) kept.tool = int32_t(i);
  kept.blendMode = run_.tools.BlendMode;
  for (const KeptSlider& s : kKeptSliders) kept.*s.value = WholeValue(palette.Slider(s.name));
  const ColorState& c = run_.color;
  kept.color = std::array<int32_t, 3>{Channel(c.ColorR), Channel(c.ColorG), Channel(c.ColorB)};
  kept.canvas = std::array<int32_t, 4>{x(), y(), ClientWidth(), ClientHeight()};
  const QPoint offset = palette.OffsetFromOwner();
  kept.paletteOffset = std::array<int32_t, 2>{offset.x(), offset.y()};
  kept.stabiliser = run_.feel.stabiliser.Strength;
  kept.wideSizes = wideSizes_->isChecked() ? 1 : 0;
  kept.pressureCurve = KeptCurve(run_.feel.pressureCurve);
  const std::string failed = WritePainterSettings(settingsFile, kept);
  if (!failed.empty())
    run_.messages->Note("The settings could not be kept (" + failed +
                        "); the next run starts with the defaults.");
}

// The canvas window's last place and client size, when it is still on a
// screen and a client area can be that size; brought wholly onto that
// screen where it was left partly off it.
std::optional<QRect> Form1::RememberedCanvas() const {
  if (!remembered_.canvas) return std::nullopt;
  const auto [left, top, width, height] = *remembered_.canvas;
  if (width < 1 || height < 1 || width > QWIDGETSIZE_MAX || height > QWIDGETSIZE_MAX)
    return std::nullopt;
  const QRect kept(left, top, width, height);
  const QScreen* screen = QGuiApplication::screenAt(kept.center());
  if (!screen) return std::nullopt;
  // Kept is the frame's corner; the client's lies inside the frame.
  const QMargins frame = FrameMargins();
  const QRect placed = CanvasOnScreen(kept.translated(frame.left(), frame.top()), frame,
                                      MenuHeight(), screen->availableGeometry());
  return placed.translated(-frame.left(), -frame.top());
}

}  // namespace tavik
