// The palette's events: which handler each control's event runs, and the
// handlers themselves.
#include <QCursor>
#include <QMenu>

#include "app/edit_actions.h"
#include "app/image_exchange.h"
#include "app/run_owners.h"
#include "app/stroke_capture.h"
#include "app/view_controls.h"
#include "journal/journal_entry.h"
#include "journal/journal_numbers.h"
#include "journal/session_journal.h"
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

// The journal's lines for the palette's handlers, in the script's words.
std::string ClickLine(const char* button) { return std::string("click ") + button; }

std::string ColorPointLine(const char* command, int16_t button, float x, float y) {
  return std::string(command) + " " + JournalNumber(x) + " " + JournalNumber(y) + " " +
         std::to_string(button);
}

}  // namespace

// The slider's value as its Change reads it.
std::string Form2::SliderLine(const char* name) const {
  return std::string("slider ") + name + " " + JournalNumber(Slider(name).Value());
}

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
  const JournalEntry entry(journalOwners_, std::string("press ") + tool.button);
  SelectTool(tool, Button(tool.button), toolButtons_, Button(names::kModeButton), run_.tools);
}

void Form2::StrokeSlider_Change(const StrokeSlider& slider) {
  const JournalEntry entry(journalOwners_, SliderLine(slider.name));
  slider.store(run_.tools, Slider(slider.name).Value());
}

void Form2::ModeMenuItem_Click(const BlendModeInfo& mode) {
  const JournalEntry entry(journalOwners_, std::string("menu ") + mode.item);
  ChooseBlendMode(mode, Button(names::kModeButton), run_.tools);
}

// The menu opens at the pointer, which is over the Mode button; the choice
// arrives as the Click of an item.
void Form2::zk_button15_Click() { menus_->ModeMenu->popup(QCursor::pos()); }

// --- Edits, view and image exchange ----------------------------------------

void Form2::zk_button1_Click() {
  const JournalEntry entry(journalOwners_, ClickLine(names::kUndoButton));
  UndoButton(EditOwnersOf(run_));
}
void Form2::zk_button2_Click() {
  const JournalEntry entry(journalOwners_, ClickLine(names::kClearButton));
  ClearButton(EditOwnersOf(run_));
}
void Form2::zk_button11_Click() {
  const JournalEntry entry(journalOwners_, ClickLine(names::kZoom100Button));
  if (owner_.canvas) ShowAt100(ViewOwnersOf(run_), *owner_.canvas);
}
void Form2::zk_button12_Click() {
  const JournalEntry entry(journalOwners_, ClickLine(names::kFitButton));
  if (owner_.canvas) FitToWindow(ViewOwnersOf(run_), *owner_.canvas);
}
void Form2::zk_button4_Click() {
  const JournalEntry entry(journalOwners_, ClickLine(names::kSendImageButton));
  const std::string failure = SendImageKeepingRun(ExchangeOwnersOf(run_));
  if (!failure.empty() && showRefusal) showRefusal(failure);
}

// The backdrop this Get took (when it changed), then its picture.
void Form2::KeepGetInJournal(JournalEntry& entry) {
  const std::string backdrop = entry.Journal()->KeepBackdrop(run_.planes.backdrop);
  if (!backdrop.empty()) entry.Before(backdrop);
  entry.Before(entry.Journal()->KeepPicture(run_.planes));
  entry.Before(entry.Journal()->KeepSelection(run_.planes));
}

// A replay takes in the picture this Get took, kept in the journal; a Get
// that took nothing changed nothing and is not kept.
void Form2::zk_button3_Click() {
  JournalEntry entry(journalOwners_, ClickLine(names::kGetImageButton));
  const std::string refusal = GetImage(ExchangeOwnersOf(run_), *run_.display);
  if (!refusal.empty()) entry.Drop();
  else if (entry.Recording()) KeepGetInJournal(entry);
  if (!refusal.empty() && showRefusal) showRefusal(refusal);
}

// --- Colour ----------------------------------------------------------------

void Form2::HProp2_Change() {
  const JournalEntry entry(journalOwners_, SliderLine(names::kRedSlider));
  tavik::HProp2_Change(run_.color, *colors_);
}
void Form2::HProp3_Change() {
  const JournalEntry entry(journalOwners_, SliderLine(names::kGreenSlider));
  tavik::HProp3_Change(run_.color, *colors_);
}
void Form2::HProp4_Change() {
  const JournalEntry entry(journalOwners_, SliderLine(names::kBlueSlider));
  tavik::HProp4_Change(run_.color, *colors_);
}
void Form2::Picture1_Paint() { tavik::Picture1_Paint(run_.color, colors_->Picture1); }

void Form2::Picture1_MouseMove(int16_t button, int16_t shift, float x, float y) {
  JournalEntry entry(journalOwners_, ColorPointLine("hue", button, x, y));
  if (button <= 0) entry.Drop();  // a hover picks nothing
  tavik::Picture1_MouseMove(button, shift, x, y, run_.color, *colors_);
}

void Form2::Picker_MouseMove(int16_t button, int16_t shift, float x, float y) {
  JournalEntry entry(journalOwners_, ColorPointLine("triangle", button, x, y));
  if (button == 0) entry.Drop();  // a hover picks nothing
  tavik::Picker_MouseMove(button, shift, x, y, run_.color, *colors_);
}

void Form2::CanvasColorPick(float X, float Y) {
  tavik::CanvasColorPick(X, Y, run_.view, run_.planes, run_.color, *colors_);
}

}  // namespace tavik
