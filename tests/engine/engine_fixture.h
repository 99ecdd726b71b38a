/*
 * Gives the engine tests a fixture owning tiny planes, tool settings, colour, a pen altitude and a
 * zoom. ctx() bundles these with shared lookup tables and recording hooks into an EngineContext.
 * The tables are built once, on first use, and every fixture reads the same copy. The hooks hold a
 * reference to the fixture's planes, so each screen copy reads the preview planes as they are when
 * the preview is shown.
 */
#pragma once
// A small engine around tiny planes for the engine's tests: settings,
// colour and tables of its own, and hooks that record what the engine shows
// and stamps. The screen keeps what was shown of the preview planes.
#include <algorithm>
#include <vector>

#include "core/pixel_rect.h"
#include "engine/canvas_planes.h"
#include "engine/engine_context.h"
#include "engine/lookup_tables.h"

namespace tavik {

inline const LookupTables& BuiltTables() {
  static const LookupTables tables = [] {
    LookupTables t;
    BuildProfileTable(t);
    BuildBlendTable(t);
    return t;
  }();
  return tables;
}

struct StampCall {
  float x, y, w, v, s;
  bool operator==(const StampCall&) const = default;
};

class RecordingHooks : public EngineHooks {
 public:
  explicit RecordingHooks(const CanvasPlanes& planes) : planes_(planes) {}

  void ShowPreview(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    shown.push_back({left, top, right, bottom});
    // The rectangle is recorded as given but copied with its corners ordered, so reversed corners
    // show the same pixels.
    CopyToScreen(PixelRect{std::min(left, right), std::min(top, bottom), std::max(left, right),
                           std::max(top, bottom)});
  }
  void StampLaid(float x, float y, float w, float v, float s) override {
    stamps.push_back({x, y, w, v, s});
  }

  // The screen starts as the preview planes are now.
  void ResetScreen() {
    screen[0] = planes_.RPreview;
    screen[1] = planes_.GPreview;
    screen[2] = planes_.BPreview;
  }

  std::vector<PixelRect> shown;
  std::vector<StampCall> stamps;
  Plane screen[3];

 private:
  void CopyToScreen(const PixelRect& rect) {
    // Until ResetScreen has filled the screen, shown rectangles are recorded but nothing is
    // copied. The copy is clipped to the image before any pixel is read.
    if (screen[0].empty()) return;
    const PixelRect r = rect.intersected({0, 0, planes_.ImageWidth - 1, planes_.ImageHeight - 1});
    const Plane* preview[3] = {&planes_.RPreview, &planes_.GPreview, &planes_.BPreview};
    for (int ch = 0; ch < 3; ++ch)
      for (int32_t y = r.top; y <= r.bottom; ++y)
        for (int32_t x = r.left; x <= r.right; ++x) screen[ch].at(x, y) = preview[ch]->at(x, y);
  }

  const CanvasPlanes& planes_;
};

struct EngineFixture {
  EngineFixture(int32_t width, int32_t height) : hooks(planes) {
    planes.ImageWidth = width;
    planes.ImageHeight = height;
    AllocatePlanes(planes);
  }
  EngineContext ctx() { return {planes, BuiltTables(), tools, color, PenAltitude, Zoom, hooks}; }

  void FillWorking(uint8_t r, uint8_t g, uint8_t b) {
    std::fill(planes.RPlane.bytes.begin(), planes.RPlane.bytes.end(), r);
    std::fill(planes.GPlane.bytes.begin(), planes.GPlane.bytes.end(), g);
    std::fill(planes.BPlane.bytes.begin(), planes.BPlane.bytes.end(), b);
    CopyToPreview(planes);
  }
  void SetColor(float r, float g, float b) {
    color.ColorR = r;
    color.ColorG = g;
    color.ColorB = b;
  }

  CanvasPlanes planes;
  ToolSettings tools;
  ColorState color;
  float PenAltitude = 0;
  float Zoom = 1;
  // Declared after planes, so the planes are already constructed when the hooks take their
  // reference to them.
  RecordingHooks hooks;
};

}  // namespace tavik
