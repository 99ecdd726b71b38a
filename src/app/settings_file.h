#pragma once
// The painter's settings kept between runs in Tavik's own settings file
// ($XDG_CONFIG_HOME/tavik/tavik.conf): one "key = numbers" line each. The
// host's theme file is never written. A missing file, a line that cannot be
// read or a value out of its range leaves that setting at its default.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tavik {

struct PainterSettings {
  std::optional<int32_t> tool;  // index of the tool preset that was pressed
  std::optional<int32_t> size, press, opacity, step, paper;  // the stroke sliders
  std::optional<int32_t> blendMode;
  std::optional<std::array<int32_t, 3>> color;  // red, green, blue
  // The canvas window's client area on the screen: left, top, width, height.
  std::optional<std::array<int32_t, 4>> canvas;
  // Where the palette's frame stands from the canvas window's frame.
  std::optional<std::array<int32_t, 2>> paletteOffset;
  std::optional<int32_t> stabiliser;  // its strength
  std::optional<int32_t> wideSizes;   // 1: the Size slider reaches 500
  // The pressure curve: its five points in thousandths of the full size,
  // then the minimum size in per cent.
  std::optional<std::array<int32_t, 6>> pressureCurve;
};

// The user's settings file; "" when no configuration folder can be found.
std::string UserSettingsPath();

// The settings the file holds; every setting it lacks or holds damaged is
// left out. Never fails. Only a regular file is read: a FIFO, device or
// folder there gives the defaults at once, and `refused`, when given, the
// line that says so.
PainterSettings ReadPainterSettings(const std::string& path, std::string* refused = nullptr);

// Writes the file whole or not at all (a temporary file, then a rename) and
// makes its folder; only where a regular file or nothing stands. Returns an
// empty text, or what failed.
std::string WritePainterSettings(const std::string& path, const PainterSettings& settings);

}  // namespace tavik
