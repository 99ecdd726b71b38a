#pragma once
// The twelve 29 x 29 icons of the palette's square buttons, drawn on a
// transparent background.
#include <QImage>
#include <array>

namespace tavik {

enum class PaletteIconId {
  Pen,
  WaterBrush,
  Ink,
  Gel,
  Pan,
  Zoom,
  Zoom100,
  Fit,
  GetImage,
  SendImage,
  Undo,
  Clear,
};

inline constexpr std::array kPaletteIconIds = {
    PaletteIconId::Pen,       PaletteIconId::WaterBrush, PaletteIconId::Ink,
    PaletteIconId::Gel,       PaletteIconId::Pan,        PaletteIconId::Zoom,
    PaletteIconId::Zoom100,   PaletteIconId::Fit,        PaletteIconId::GetImage,
    PaletteIconId::SendImage, PaletteIconId::Undo,       PaletteIconId::Clear,
};

constexpr int kPaletteIconSize = 29;

QImage PaletteIcon(PaletteIconId id);

}  // namespace tavik
