// The palette's events: which handler each control's event runs, and the
// handlers themselves.
#include <QCursor>
#include <QMenu>

#include "app/edit_actions.h"
#include "app/image_exchange.h"
#include "app/stroke_capture.h"
#include "app/view_controls.h"
#include "palette/control_names.h"
#include "palette/form2.h"
#include "palette/hue_strip.h"
#include "palette/menus_window.h"
#include "palette/picture_box.h"
#include "palette/tri_picker.h"
#include "widgets/hprop.h"
#include "widgets/zk_button.h"

namespace tavik {

namespace {

struct ClickHandler {
  const char* button;
  void (Form2::*click)();
};

// zk_button5, the swatch, and zk_button10 beside it do nothing when clicked.
constexpr ClickHandler kClickHandlers[] = {
    {names::kUndoButton, &Form2::zk_button1_Click},
    {names::kClearButton, &Form2::zk_button2_Click},
    {names::kGetImageButton, &Form2::zk_button3_Click},
    {names::kSendImageButton, &Form2::zk_button4_Click},
    {names::kZoom100Button, &Form2::zk_button11_Click},
    {names::kFitButton, &Form2::zk_button12_Click},
    {names::kModeButton, &Form2::zk_button15_Click},
};

// The drag buttons pass their pointer events on to the canvas as a Shift+Ctrl
// drag: Pan with its own mouse button, Zoom always with the right one.
struct DragButton {
  const char* button;
  int16_t passedButton;  // 0: the button's own
};

constexpr DragButton kDragButtons[] = {{names::kPanButton, 0}, {names::kZoomButton, 2}};

MouseHandler PassedOn(const MouseHandler& canvasHandler, int16_t passedButton) {
  return [canvasHandler, passedButton](int16_t button, int16_t, float x, float y) {
    if (canvasHandler) canvasHandler(passedButton ? passedButton : button, kViewDragShift, x, y);
  };
}

}  // namespace

void Form2::ConnectTools() {
  for (const ToolPreset& tool : kToolPresets)
    Button(tool.button).onMouseDown = [this, &tool](int16_t, int16_t, float, float) {
      ToolButton_MouseDown(tool);
    };
  menus_->onModeItem = [this](const BlendModeInfo& mode) { ModeMenuItem_Click(mode); };
}

void Form2::ConnectSliders() {
  for (const StrokeSlider& slider : kStrokeSliders)
    Slider(slider.name).onChange = [this, &slider] { StrokeSlider_Change(slider); };
}

void Form2::ConnectButtons() {
  for (const ClickHandler& handler : kClickHandlers)
    Button(handler.button).onClick = [this, click = handler.click] { (this->*click)(); };
}

void Form2::ConnectDragButtons() {
  for (const DragButton& drag : kDragButtons) {
    ZkButton& button = Button(drag.button);
    button.onMouseDown = PassedOn(owner_.mouseDown, drag.passedButton);
    button.onMouseMove = PassedOn(owner_.mouseMove, drag.passedButton);
    button.onMouseUp = PassedOn(owner_.mouseUp, drag.passedButton);
  }
}

void Form2::ConnectColorViews() {
  colors_->HProp2.onChange = [this] { HProp2_Change(); };
  colors_->HProp3.onChange = [this] { HProp3_Change(); };
  colors_->HProp4.onChange = [this] { HProp4_Change(); };
  colors_->Picture1.onPaint = [this] { Picture1_Paint(); };
  colors_->Picture1.onMouseMove = [this](int16_t b, int16_t s, float x, float y) {
    Picture1_MouseMove(b, s, x, y);
  };
  colors_->Picker.onPaint = [this] { Picker_Paint(); };
  colors_->Picker.onMouseMove = [this](int16_t b, int16_t s, float x, float y) {
    Picker_MouseMove(b, s, x, y);
  };
}

// --- Tools, sliders, Mode --------------------------------------------------

// Any mouse button with any shift state selects, on the press.
void Form2::ToolButton_MouseDown(const ToolPreset& tool) {
  SelectTool(tool, Button(tool.button), toolButtons_, Button(names::kModeButton), run_.tools);
}

void Form2::StrokeSlider_Change(const StrokeSlider& slider) {
  slider.store(run_.tools, Slider(slider.name).Value());
}

void Form2::ModeMenuItem_Click(const BlendModeInfo& mode) {
  ChooseBlendMode(mode, Button(names::kModeButton), run_.tools);
}

// The menu opens at the pointer, which is over the Mode button; the choice
// arrives as the Click of an item.
void Form2::zk_button15_Click() { menus_->ModeMenu->popup(QCursor::pos()); }

// --- Edits, view and image exchange ----------------------------------------

void Form2::zk_button1_Click() { UndoButton(run_); }
void Form2::zk_button2_Click() { ClearButton(run_); }
void Form2::zk_button11_Click() {
  if (owner_.canvas) ShowAt100(run_, *owner_.canvas);
}
void Form2::zk_button12_Click() {
  if (owner_.canvas) FitToWindow(run_, *owner_.canvas);
}
void Form2::zk_button4_Click() {
  const std::string failure = SendImageKeepingRun(run_);
  if (!failure.empty() && showRefusal) showRefusal(failure);
}

void Form2::zk_button3_Click() {
  const std::string refusal = GetImage(run_);
  if (!refusal.empty() && showRefusal) showRefusal(refusal);
}

// --- Colour ----------------------------------------------------------------

void Form2::HProp2_Change() { tavik::HProp2_Change(run_.color, *colors_); }
void Form2::HProp3_Change() { tavik::HProp3_Change(run_.color, *colors_); }
void Form2::HProp4_Change() { tavik::HProp4_Change(run_.color, *colors_); }
void Form2::Picture1_Paint() { tavik::Picture1_Paint(run_.color, colors_->Picture1); }

void Form2::Picture1_MouseMove(int16_t button, int16_t shift, float x, float y) {
  tavik::Picture1_MouseMove(button, shift, x, y, run_.color, *colors_);
}

void Form2::Picker_MouseMove(int16_t button, int16_t shift, float x, float y) {
  tavik::Picker_MouseMove(button, shift, x, y, run_.color, *colors_);
}

void Form2::CanvasColorPick(float X, float Y) {
  tavik::CanvasColorPick(X, Y, run_.view, run_.planes, run_.color, *colors_);
}

}  // namespace tavik
