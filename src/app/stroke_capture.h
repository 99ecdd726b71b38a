#pragma once
// The canvas window's pointer handlers: strokes, the Shift+Ctrl view drags,
// and the hand-over to the colour pick while the comma key is held.
// Button is the set 1 left, 2 right, 4 middle; Shift the set 1 Shift,
// 2 Ctrl, 4 Alt; X and Y are client pixels.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/engine_hooks.h"
#include "app/run.h"

namespace tavik {

constexpr int16_t kViewDragShift = 3;  // Shift and Ctrl, nothing else
// A bit beyond the modifier keys' set, given only by the turn gesture
// (Shift+Space and a left drag): the drag turns the view about the window's
// centre. No keys give it, so a journal of any earlier run never holds it.
constexpr int16_t kViewTurnShift = 8;
inline bool IsViewDrag(int16_t shift) { return shift == kViewDragShift || shift == kViewTurnShift; }

// What the capture touches of the run, owner by owner. The display is
// made after the capture, so it is reached through the run's pointer.
struct CaptureOwners {
  CanvasPlanes& planes;
  const LookupTables& tables;
  const ToolSettings& tools;
  const ColorState& color;
  PenState& pen;
  const PenFeel& feel;
  ViewState& view;
  StrokeState& stroke;
  CaptureState& capture;
  UndoHistory& undo;
  const std::unique_ptr<CanvasDisplay>& display;
  std::ostream* const& trace;
  MessageSink& messages;
};

class StrokeCapture {
 public:
  using ColorPick = std::function<void(float x, float y)>;
  StrokeCapture(const CaptureOwners& owners, ColorPick pick)
      : owners_(owners),
        hooks_(owners.planes, owners.display, owners.trace),
        pick_(std::move(pick)) {}

  void Form_MouseDown(int16_t button, int16_t shift, float x, float y);
  void Form_MouseMove(int16_t button, int16_t shift, float x, float y);
  void Form_MouseUp(int16_t button, int16_t shift, float x, float y);

  // Where a stabilised stroke paints now, in client pixels, while one is
  // drawn; none otherwise (paint goes where the pointer is).
  std::optional<std::pair<float, float>> StabilisedTip() const;

 private:
  void TakePenPosition(float& x, float& y) const;
  float ImageX(float x, float y) const;
  float ImageY(float x, float y) const;
  void AddPoint(float px, float py);
  float StrokePressure() const;
  bool Stabilising() const { return owners_.capture.tip.length > 0; }
  bool NewestPointIs(float px, float py) const;
  void ViewDrag(int16_t button, float x, float y);
  void TurnDrag(float x, float y);
  ViewState DragStartView() const;
  void FinishStroke(float px, float py);
  void PickColor(float x, float y) const;

  EngineContext Context();

  const CaptureOwners owners_;
  RunEngineHooks hooks_;
  ColorPick pick_;
};

}  // namespace tavik
