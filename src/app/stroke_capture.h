#pragma once
// The canvas window's pointer handlers: strokes, the Shift+Ctrl view drags,
// and the hand-over to the colour pick while the comma key is held.
// Button is the set 1 left, 2 right, 4 middle; Shift the set 1 Shift,
// 2 Ctrl, 4 Alt; X and Y are client pixels.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "app/run.h"

namespace tavik {

constexpr int16_t kViewDragShift = 3;  // Shift and Ctrl, nothing else

class StrokeCapture {
 public:
  using ColorPick = std::function<void(float x, float y)>;
  StrokeCapture(Run& run, ColorPick pick) : run_(run), pick_(std::move(pick)) {}

  void Form_MouseDown(int16_t button, int16_t shift, float x, float y);
  void Form_MouseMove(int16_t button, int16_t shift, float x, float y);
  void Form_MouseUp(int16_t button, int16_t shift, float x, float y);

  // Where a stabilised stroke paints now, in client pixels, while one is
  // drawn; none otherwise (paint goes where the pointer is).
  std::optional<std::pair<float, float>> StabilisedTip() const;

 private:
  void TakePenPosition(float& x, float& y) const;
  float ImageX(float x) const;
  float ImageY(float y) const;
  void AddPoint(float px, float py);
  float StrokePressure() const;
  bool Stabilising() const { return run_.capture.tip.length > 0; }
  bool NewestPointIs(float px, float py) const;
  void ViewDrag(int16_t button, float x, float y);
  void FinishStroke(float px, float py);
  void PickColor(float x, float y) const;

  Run& run_;
  ColorPick pick_;
};

}  // namespace tavik
