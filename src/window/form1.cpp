#include "window/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include "app/closing_policy.h"
#include "app/edit_actions.h"
#include "app/image_exchange.h"
#include "app/view_controls.h"
#include "core/guarded_call.h"
#include "core/run_error.h"
#include "core/twips.h"
#include "journal/journal_entry.h"
#include "journal/journal_numbers.h"
#include "journal/session_journal.h"
#include "palette/control_names.h"
#include "palette/form2.h"
#include "palette/form2_layout.h"
#include "palette/menus_window.h"
#include "palette/palette_place.h"
#include "theme/draw_pattern.h"
#include "theme/prefs_callback.h"
#include "theme/theme_store.h"
#include "view/display.h"
#include "widgets/event_args.h"
#include "widgets/hprop.h"
#include "window/brush_outline.h"
#include "window/brush_size_steps.h"
#include "window/canvas_area.h"
#include "window/keep_above_host_window.h"
#include "window/key_codes.h"
#include "window/pressure_curve_dialog.h"
#include "window/stabiliser_dialog.h"
#include "window/start_size.h"

namespace tavik {

namespace {

// The margins around the picture, as grey as the corners a turned view leaves.
const QColor kCanvasBackground(kMarginGrey, kMarginGrey, kMarginGrey);
// What the palette beside the canvas takes of the screen's width: its frame
// and the gap.
constexpr int32_t kPaletteRoom = kForm2Width + 10 + kPaletteGap;
constexpr int16_t kShift = 1;
constexpr int16_t kCtrl = 2;

// The journal's lines for the canvas's handlers, in the script's words.
std::string KeyLine(const char* command, int16_t keyCode, int16_t shift) {
  return std::string(command) + " " + std::to_string(keyCode) + " " + std::to_string(shift);
}

// Made once a move, so built in one string.
std::string PointerLine(const char* command, int16_t button, int16_t shift, float x, float y) {
  std::string line(command);
  line.reserve(40);
  line += ' ';
  AppendJournalNumber(line, x);
  line += ' ';
  AppendJournalNumber(line, y);
  line += ' ';
  AppendJournalNumber(line, float(button));
  line += ' ';
  AppendJournalNumber(line, float(shift));
  return line;
}

// A small window of the Options menu: beside the canvas, acting at once.
void ShowOptionsWindow(QDialog& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

OtherVersion AskOtherVersionWithMessageBox(const std::string& question) {
  QMessageBox box(QMessageBox::Warning, kProgramTitle, QString::fromStdString(question));
  QPushButton* keep = box.addButton("Keep theirs, save mine beside", QMessageBox::AcceptRole);
  QPushButton* overwrite = box.addButton("Overwrite", QMessageBox::DestructiveRole);
  box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(keep);  // Enter must not write over anyone's work
  box.exec();
  if (box.clickedButton() == keep) return OtherVersion::KeepTheirs;
  if (box.clickedButton() == overwrite) return OtherVersion::Overwrite;
  return OtherVersion::Cancel;
}

bool AskWithMessageBox(const std::string& title, const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace('\r', '\n');
  // No is the default: Enter must not throw a painting away.
  return QMessageBox::question(nullptr, QString::fromStdString(title), shown,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

Form1::Form1(Run& run)
    : run_(run),
      journalOwners_(JournalOwnersOf(run)),
      capture_(CaptureOwnersOf(run), [this](float x, float y) {
        if (colorPick) colorPick(x, y);
      }) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFocusPolicy(Qt::StrongFocus);
  menuBar_ = new QMenuBar(this);
  AddViewMenu();
  AddOptionsMenu();

  CanvasArea::Handlers handlers;
  handlers.down = [this](const PointerEvent& e) { Form_MouseDown(e.button, e.shift, e.x, e.y); };
  handlers.move = [this](const PointerEvent& e) { Form_MouseMove(e.button, e.shift, e.x, e.y); };
  handlers.up = [this](const PointerEvent& e) { Form_MouseUp(e.button, e.shift, e.x, e.y); };
  handlers.paint = [this] { Form_Paint(); };
  handlers.wheel = [this](const WheelGesture& g) { Form_Wheel(g); };
  handlers.panKeyHeld = [this] { return spaceHeld_; };
  handlers.paintsAt = [this](QPointF pointer) { return PaintsAt(pointer); };
  handlers.outlineRadius = [this] {
    if (run_.view.PickColorMode) return 0.0f;
    return BrushOutlineRadius(run_.tools.SizeSetting, run_.view.Zoom);
  };
  area_ = new CanvasArea(this, std::move(handlers));
  tabletPlatform = QtTabletPlatform(*area_);
  QPalette background = area_->palette();
  background.setColor(QPalette::Window, kCanvasBackground);
  area_->setPalette(background);
  area_->setAutoFillBackground(false);
  askYesNo = AskWithMessageBox;
  run_.AskAboutOtherVersion = AskOtherVersionWithMessageBox;
  resize(7560 / kTwipsPerPixel, 4785 / kTwipsPerPixel - MenuHeight());  // the design size
}

Form1::~Form1() {
  if (run_.journal) run_.journal->clientSize = nullptr;
}

void Form1::AddOptionsMenu() {
  QMenu* options = menuBar_->addMenu("Options");
  QAction* getPaper = options->addAction("Get paper");
  getPaper->setObjectName(names::kGetPaperMenu);
  connect(getPaper, &QAction::triggered, this, [this] { CallGuarded([this] { GetPaperMenu(); }); });
  options->addSeparator();
  wideSizes_ = options->addAction("Brush sizes to 500");
  wideSizes_->setObjectName(names::kWideSizeMenu);
  wideSizes_->setCheckable(true);
  connect(wideSizes_, &QAction::triggered, this,
          [this](bool wide) { CallGuarded([this, wide] { WideSizeMenu(wide); }); });
  QAction* stabiliser = options->addAction("Stabiliser…");
  stabiliser->setObjectName(names::kStabiliserMenu);
  connect(stabiliser, &QAction::triggered, this,
          [this] { CallGuarded([this] { ShowOptionsWindow(StabiliserOptions()); }); });
  QAction* curve = options->addAction("Pressure curve…");
  curve->setObjectName(names::kPressureCurveMenu);
  connect(curve, &QAction::triggered, this,
          [this] { CallGuarded([this] { ShowOptionsWindow(PressureCurveOptions()); }); });
}

// The View menu's items do what their keys do, and are journalled as those
// keys: the key is shown beside each, not bound a second time.
void Form1::AddViewMenu() {
  QMenu* view = menuBar_->addMenu("View");
  const struct {
    const char* text;
    int16_t key;
  } items[] = {{"Mirror\tM", keys::M},
               {"Rotate left\t4", keys::TurnLeft},
               {"Rotate right\t6", keys::TurnRight},
               {"Reset rotation\t5", keys::Straight}};
  const auto pressKey = [this](int16_t key) {
    CallGuarded([this, key] {
      Form_KeyDown(key, 0);
      Form_KeyUp(key, 0);
    });
  };
  for (const auto& item : items) {
    QAction* action = view->addAction(item.text);
    const int16_t key = item.key;
    connect(action, &QAction::triggered, this, [pressKey, key] { pressKey(key); });
  }
  view->addSeparator();
  backdropItem_ = view->addAction("Other layers\tB");
  backdropItem_->setCheckable(true);
  backdropItem_->setChecked(run_.view.ShowBackdrop);
  connect(backdropItem_, &QAction::triggered, this, [pressKey] { pressKey(keys::B); });
}

// The other layers of the host's picture, shown around the painting or
// not; the painting itself stays as it is.
void Form1::ToggleBackdrop() {
  run_.view.ShowBackdrop = !run_.view.ShowBackdrop;
  if (backdropItem_) backdropItem_->setChecked(run_.view.ShowBackdrop);
  if (run_.display) run_.display->DisplayBuffers();
}

StabiliserDialog& Form1::StabiliserOptions() {
  if (!stabiliserDialog_) stabiliserDialog_ = new StabiliserDialog(this, run_.feel.stabiliser);
  return *stabiliserDialog_;
}

PressureCurveDialog& Form1::PressureCurveOptions() {
  if (!pressureCurveDialog_)
    pressureCurveDialog_ = new PressureCurveDialog(this, run_.feel.pressureCurve);
  return *pressureCurveDialog_;
}

// A replay reads the paper this took, kept in the journal.
void Form1::GetPaperMenu() {
  JournalEntry entry(journalOwners_, std::string("menu ") + names::kGetPaperMenu);
  GetPaper(*run_.HostApp, run_.planes);
  if (entry.Recording()) entry.Before(entry.Journal()->KeepPaper(run_.planes));
}

// Where a stroke paints for the pointer at this point: the stabiliser's tip
// while a stabilised stroke trails the pointer, else the pointer itself.
QPointF Form1::PaintsAt(QPointF pointer) const {
  const auto tip = capture_.StabilisedTip();
  return tip ? QPointF(tip->first, tip->second) : pointer;
}

int32_t Form1::MenuHeight() const { return menuBar_->sizeHint().height(); }

// The palette follows a resize as it follows a move.
void Form1::resizeEvent(QResizeEvent* event) {
  menuBar_->setGeometry(0, 0, width(), MenuHeight());
  area_->setGeometry(0, MenuHeight(), width(), std::max(0, height() - MenuHeight()));
  if (!palette_ || !palette_->isVisible() || unloaded_ || !event->oldSize().isValid()) return;
  const QSize grown = event->size() - event->oldSize();
  palette_->FollowOwner(frameGeometry().adjusted(0, 0, -grown.width(), -grown.height()));
}

// --- CanvasWindow ---------------------------------------------------------

int32_t Form1::ClientWidth() const { return width(); }
int32_t Form1::ClientHeight() const { return std::max(0, height() - MenuHeight()); }
bool Form1::IsWindowVisible() const { return isVisible(); }
bool Form1::IsNormalState() const {
  return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}
void Form1::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}
std::string Form1::Caption() const { return windowTitle().toStdString(); }

void Form1::ShowSurfaceRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  PlaceSurface();
  area_->RequestRepaint(QRect(x, y, w, h));
}

void Form1::FillMargins() {
  PlaceSurface();
  area_->RequestRepaintAll();
}

// The surface holds the shown part of the image, from its pixel (0, 0) on.
void Form1::PlaceSurface() {
  const CanvasDisplay& d = *run_.display;
  area_->SetSurface(&d.Surface(), d.ShownRect().size(), d.ShownRect().topLeft());
}

// Sizes are held within what a widget can be before the menu is added. A
// shown window that grows past the screen's edge is moved back onto it.
void Form1::SetClientSize(int32_t w, int32_t h) {
  const int32_t menu = MenuHeight();
  resize(std::clamp(w, 1, QWIDGETSIZE_MAX), std::clamp(h, 1, QWIDGETSIZE_MAX - menu) + menu);
  if (isVisible()) KeepOnScreen();
}

std::pair<int32_t, int32_t> Form1::LargestClientSize() const {
  const QScreen* shownOn = screen();
  if (!shownOn) return CanvasWindow::LargestClientSize();
  const QSize room = ClientRoom(shownOn->availableGeometry(), FrameMargins(), MenuHeight());
  return {room.width(), room.height()};
}

// The frame's own margins once the window manager has framed the window;
// a guess before.
QMargins Form1::FrameMargins() const {
  const QRect frame = frameGeometry(), inner = geometry();
  if (frame == inner) return kFrameAllowance;
  return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                  frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

// The window is moved, never resized, so that its frame lies on its
// screen's available area as far as it fits.
void Form1::KeepOnScreen() {
  const QScreen* shownOn = screen();
  if (!shownOn) return;
  const QMargins frame = FrameMargins();
  const QRect inner(geometry().topLeft(), QSize(ClientWidth(), ClientHeight()));
  const QRect placed = CanvasOnScreen(inner, frame, MenuHeight(), shownOn->availableGeometry());
  if (placed.topLeft() != inner.topLeft()) move(pos() + placed.topLeft() - inner.topLeft());
}

// --- Load and unload ------------------------------------------------------

void Form1::ShowForm() {
  const bool first = !loaded_;
  if (first) {
    loaded_ = true;
    Form_Load();
  }
  show();
  if (first) TiePaletteToThisWindow();
}

// Inside GIMP the canvas first moves to where it covers the least of
// GIMP's canvas, the painter's last place first among equals.
void Form1::KeepAboveHostWindow(uint64_t hostWindow) {
  tavik::KeepAboveHostWindow(*this, hostWindow);
  PlaceBesideHostWindow(hostWindow);
}

void Form1::PlaceBesideHostWindow(uint64_t hostWindow) {
  const std::optional<HostWindowParts> host = HostWindowPartsOf(hostWindow);
  const QScreen* shownOn = screen();
  if (!host || !shownOn) return;
  const std::optional<QRect> kept = RememberedCanvas();
  const QSize frame = frameGeometry().size().expandedTo(size().grownBy(kFrameAllowance));
  move(CanvasFrameBesideHost(frame, *host, shownOn->availableGeometry(),
                             kept ? std::optional(kept->topLeft()) : std::nullopt));
}

// The load showed the palette before this window was on the screen, and a
// window manager that met it then could not keep it above its owner (it
// stacks below the canvas for good). Shown again now, it is tied to it.
// It is placed then too, now that this window stands where it will.
void Form1::TiePaletteToThisWindow() {
  if (!palette_ || !palette_->isVisible()) return;
  palette_->hide();
  palette_->show();
  std::optional<QPoint> kept;
  if (remembered_.paletteOffset && RememberedCanvas())
    kept = QPoint((*remembered_.paletteOffset)[0], (*remembered_.paletteOffset)[1]);
  palette_->PlaceBesideOwner(kept);
}

// The palette moves with the canvas window, keeping its place beside it
// and on the screen.
void Form1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (palette_ && palette_->isVisible() && !unloaded_)
    palette_->FollowOwner(frameGeometry().translated(event->oldPos() - event->pos()));
}

// The caption shows the zoom from the first frame on, a fitted start's too.
void Form1::Form_Load() {
  std::string refused;
  remembered_ = ReadPainterSettings(settingsFile, &refused);
  if (!refused.empty()) run_.messages->Note(refused + "; the settings start at their defaults.");
  if (run_.journal)
    run_.journal->clientSize = [this] { return std::pair(ClientWidth(), ClientHeight()); };
  run_.stroke.StrokePoints.assign(kLastStrokePointIndex + 1, StrokePoint{});
  SizeToPicture();
  SetCaption(ViewCaption(run_.WindowCaption, run_.view));
  ShowPalette();
  if (!RememberedCanvas()) PlaceAtStart();
  ApplyRememberedTools();
  ReadPaletteSliders();
  DisplayBuffers();
  run_.pen.PenX = 0;
  run_.pen.PenY = 0;
  run_.pen.PenPressure = 1;
  run_.pen.PenAltitude = 0;
  OpenTablet();
}

// The client area takes the picture's size, unless that would not fit in
// the room: then the window takes the room there is and the picture is
// fitted into it, so that all of it is seen. A window kept from an earlier
// run takes its place and size again, the picture fitted when larger.
void Form1::SizeToPicture() {
  const CanvasPlanes& p = run_.planes;
  StartSize start = StartClientSize(p.ImageWidth, p.ImageHeight, RoomForCanvas());
  if (const std::optional<QRect> kept = RememberedCanvas()) {
    move(kept->topLeft());
    start = {kept->width(), kept->height(),
             p.ImageWidth <= kept->width() && p.ImageHeight <= kept->height()};
  }
  SetClientSize(start.width, start.height);
  if (!start.wholePictureAt100) FitToWindow(ViewOwnersOf(run_), *this);
}

// The screen less the palette beside the canvas; beside a host's own
// window (GIMP's) at most two thirds of the screen, so that it stays in view.
QSize Form1::RoomForCanvas() const {
  const CanvasPlanes& p = run_.planes;
  const QScreen* shownOn = screen();
  if (!shownOn) return QSize(p.ImageWidth, p.ImageHeight);
  QRect available = shownOn->availableGeometry();
  if (run_.HostApp && run_.HostApp->HasWindowOfItsOwn())
    available.setSize(available.size() * 2 / 3);
  available.setWidth(available.width() - kPaletteRoom);
  return ClientRoom(available, kFrameAllowance, MenuHeight());
}

// Placed before it is first shown, the window stands where it is put: a
// window manager left to place it may put it low on the screen, with the
// palette beside it running off the bottom. Before the window is framed a
// move places the window itself, so the frame's guessed margins go around it.
void Form1::PlaceAtStart() {
  const QScreen* shownOn = screen();
  if (!shownOn || !palette_) return;
  const QSize canvasFrame = size().grownBy(kFrameAllowance);
  const QSize paletteFrame = palette_->size().grownBy(kFrameAllowance);
  const QPoint frameStart =
      CanvasStart(canvasFrame, paletteFrame, kPaletteGap, shownOn->availableGeometry());
  move(frameStart + QPoint(kFrameAllowance.left(), kFrameAllowance.top()));
}

// Every path that does not cancel releases what the run holds and closes
// the other windows, so that the run ends with the canvas window.
void Form1::Form_Unload(int16_t& cancel) {
  if (!ReadyToClose(run_, askYesNo)) {
    cancel = -1;
    ShowPalette();
    return;
  }
  RememberSettings();
  // Sent back, the painting needs its journal no more.
  if (run_.journal) run_.journal->Finish(!run_.PaintingNotSent);
  run_.display->FreeDisplaySurface();
  CloseTablet();
  UnloadOtherWindows();
  unloaded_ = true;
  run_.KeptNowhere.clear();
}

void Form1::closeEvent(QCloseEvent* event) {
  int16_t cancel = 0;
  CallGuarded([&] { Form_Unload(cancel); });
  if (cancel) {
    event->ignore();
    return;
  }
  event->accept();
  // With the canvas window gone the run ends. exit(), not quit(): quit asks
  // every window to close first and gives up when one refuses.
  QCoreApplication::exit(0);
}

// The palette is made once and owned by this window; showing it again after
// a No at closing does not load it again.
void Form1::ShowPalette() {
  if (!palette_) {
    PaletteOwner owner;
    owner.window = this;
    owner.canvas = this;
    owner.mouseDown = [this](int16_t b, int16_t s, float x, float y) {
      Form_MouseDown(b, s, x, y);
    };
    owner.mouseMove = [this](int16_t b, int16_t s, float x, float y) {
      Form_MouseMove(b, s, x, y);
    };
    owner.mouseUp = [this](int16_t b, int16_t s, float x, float y) { Form_MouseUp(b, s, x, y); };
    owner.prefsCallback = [this](QWidget& form) { PrefsCallback(form); };
    owner.keyPress = [this](QKeyEvent& event) { keyPressEvent(&event); };
    owner.keyRelease = [this](QKeyEvent& event) { keyReleaseEvent(&event); };
    owner.drawPattern = [this](QWidget& target, QPainter& painter) {
      Draw_Pattern(target, painter);
    };
    palette_ = std::make_unique<Form2>(run_, std::move(owner));
    colorPick = [this](float x, float y) { palette_->CanvasColorPick(x, y); };
  }
  palette_->ShowForm();
}

void Form1::PrefsCallback(QWidget& FormObject) {
  if (!themeStore) themeStore = std::make_unique<ThemeStore>(ThemeStore::User());
  std::vector<QWidget*> controls;
  if (auto* palette = qobject_cast<Form2*>(&FormObject)) {
    for (QObject* control : palette->Controls())
      controls.push_back(qobject_cast<QWidget*>(control));
  } else {
    for (QWidget* child : FormObject.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      controls.push_back(child);
  }
  tavik::PrefsCallback(FormObject, controls, *themeStore);
}

// Without a palette there is no wallpaper, and nothing is drawn.
void Form1::Draw_Pattern(QWidget& ThisObject, QPainter& painter) {
  if (!palette_) return;
  const WallpaperImage& wallpaper = palette_->Wallpaper();
  tavik::Draw_Pattern(
      PatternTarget::Of(ThisObject), wallpaper,
      PaintPictureWith(painter, wallpaper, ThisObject.objectName().toStdString(), run_.trace));
}

// The Paper and colour sliders are not read: their settings start at 0.
void Form1::ReadPaletteSliders() {
  ToolSettings& tools = run_.tools;
  tools.PressSetting = static_cast<float>(palette_->Slider(names::kPressSlider).Value());
  tools.SizeSetting = static_cast<float>(palette_->Slider(names::kSizeSlider).Value());
  tools.OpacitySetting = static_cast<float>(palette_->Slider(names::kOpacitySlider).Value());
  tools.StepSetting = static_cast<float>(palette_->Slider(names::kStepSlider).Value());
}

void Form1::UnloadOtherWindows() {
  if (!palette_) return;
  palette_->MenusWindow().Unload();
  palette_->CloseWithOwner();
}

// A window manager may still minimise the palette from its caption; the
// canvas window brings it back whenever it comes to the front.
void Form1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (palette_ && palette_->isMinimized()) palette_->showNormal();
}

// --- Keys, pointer, paint -------------------------------------------------

// A zoom key steps on its release; a second press before the release is
// the key repeating while held, and steps at once.
void Form1::Form_KeyDown(int16_t keyCode, int16_t shift) {
  const JournalEntry entry(journalOwners_, KeyLine("keydown", keyCode, shift));
  if (keyCode == keys::Comma) {
    area_->setCursor(Qt::ArrowCursor);
    run_.view.PickColorMode = true;
    area_->UpdateOutline();  // a pick lays no stamp: no outline
  } else if (IsZoomKey(keyCode)) {
    const bool repeat = zoomKey_.code == keyCode && zoomKey_.ctrl;
    zoomKey_ = {keyCode, shift == kCtrl};
    if (repeat)
      keyCode == keys::Equals ? ZoomStepIn(ViewOwnersOf(run_)) : ZoomStepOut(ViewOwnersOf(run_));
  } else if ((keyCode == keys::Y && shift == kCtrl) ||
             (keyCode == keys::Z && shift == (kCtrl | kShift))) {
    RedoButton(EditOwnersOf(run_));
  } else if (shift == 0 && (keyCode == keys::BracketLeft || keyCode == keys::BracketRight)) {
    StepBrushSize(keyCode == keys::BracketLeft ? -1 : 1);
  } else if (shift == 0 && TurnKey(keyCode)) {
    area_->UpdateOutline();
  } else if (shift == 0 && keyCode == keys::B) {
    ToggleBackdrop();
  }
}

// The keys that turn the view, each about the window's centre; false for
// any other key.
bool Form1::TurnKey(int16_t keyCode) {
  const ViewOwners owners = ViewOwnersOf(run_);
  switch (keyCode) {
    case keys::M: MirrorView(owners); return true;
    case keys::TurnLeft: TurnViewBy(owners, -kTurnStep); return true;
    case keys::TurnRight: TurnViewBy(owners, kTurnStep); return true;
    case keys::Straight: StraightenView(owners); return true;
    default: return false;
  }
}

void Form1::Form_KeyUp(int16_t keyCode, int16_t shift) {
  const JournalEntry entry(journalOwners_, KeyLine("keyup", keyCode, shift));
  if (keyCode == keys::Comma) {
    area_->setCursor(Qt::CrossCursor);
    run_.view.PickColorMode = false;
    area_->UpdateOutline();
  } else if (IsZoomKey(keyCode) && ZoomKeyReleased(keyCode, shift)) {
    keyCode == keys::Equals ? ZoomStepIn(ViewOwnersOf(run_)) : ZoomStepOut(ViewOwnersOf(run_));
  }
}

// Whether the released zoom key zooms: Ctrl as it was when the key went
// down, whichever key comes up first; Ctrl now when its press was not seen.
bool Form1::ZoomKeyReleased(int16_t keyCode, int16_t shift) {
  const bool ctrl = zoomKey_.code == keyCode ? zoomKey_.ctrl : shift == kCtrl;
  zoomKey_ = {};
  return ctrl;
}

// The size keys move the Size slider within its range (brush_size_steps.h);
// its Change sets the size.
void Form1::StepBrushSize(int step) {
  if (!palette_) return;
  HProp& slider = palette_->Slider(names::kSizeSlider);
  const int32_t next = NextBrushSize(slider.Value(), step > 0, slider.Max());
  if (next != slider.Value()) slider.SetValue(next);
  area_->UpdateOutline();
}

// The Size slider's wide range, to 500, or its own, 1 to 32; a size above
// 32 comes back to 32 with the narrow range.
void Form1::WideSizeMenu(bool wide) {
  const JournalEntry entry(journalOwners_, std::string("menu ") + names::kWideSizeMenu);
  if (!palette_) return;
  HProp& slider = palette_->Slider(names::kSizeSlider);
  slider.SetMax(wide ? kWideSizeMax : kSizeSliderMax);
  if (slider.Value() > slider.Max()) slider.SetValue(slider.Max());
  area_->UpdateOutline();
}

// A script's keypress takes one printable character that starts no comment;
// no other character does anything here.
void Form1::Form_KeyPress(int16_t keyAscii) {
  JournalEntry entry(journalOwners_, "keypress " + std::string(1, char(keyAscii)));
  if (keyAscii <= ' ' || keyAscii > '~' || keyAscii == '#') entry.Drop();
  if (keyAscii == 'u') UndoButton(EditOwnersOf(run_));
}

void Form1::Form_MouseDown(int16_t button, int16_t shift, float x, float y) {
  const JournalEntry entry(journalOwners_, PointerLine("down", button, shift, x, y));
  capture_.Form_MouseDown(button, shift, x, y);
}
void Form1::Form_MouseMove(int16_t button, int16_t shift, float x, float y) {
  JournalEntry entry(journalOwners_, PointerLine("move", button, shift, x, y));
  if (!run_.capture.ButtonDown) entry.Drop();  // a hover paints nothing
  capture_.Form_MouseMove(button, shift, x, y);
}
void Form1::Form_MouseUp(int16_t button, int16_t shift, float x, float y) {
  const JournalEntry entry(journalOwners_, PointerLine("up", button, shift, x, y));
  capture_.Form_MouseUp(button, shift, x, y);
}

// The wheel: with Ctrl the keyboard's zoom steps about the pointer, else a
// scroll of the view.
void Form1::Form_Wheel(const WheelGesture& gesture) {
  ZoomStepsAbout(ViewOwnersOf(run_), gesture.zoomSteps, float(gesture.at.x()),
                 float(gesture.at.y()));
  ScrollView(ViewOwnersOf(run_), gesture.scroll.x(), gesture.scroll.y());
}

void Form1::Form_Paint() {
  const CanvasPlanes& p = run_.planes;
  run_.display->BlitPlanes(p.RPlane, p.GPlane, p.BPlane, 0, 0, p.ImageWidth - 1, p.ImageHeight - 1,
                           p.WorkingAlpha());
}

void Form1::DisplayBuffers() { run_.display->DisplayBuffers(); }

void Form1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) spaceHeld_ = true;
  const int16_t shift = ModifierKeySet(event->modifiers());
  const int16_t code = VirtualKeyCode(event->key());
  const int16_t ascii = KeyAscii(event->key(), event->modifiers(), event->text());
  CallGuarded([&] {
    Form_KeyDown(code, shift);
    if (ascii) Form_KeyPress(ascii);
  });
}

void Form1::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;  // a held key is released once
  if (event->key() == Qt::Key_Space) spaceHeld_ = false;
  const int16_t shift = ModifierKeySet(event->modifiers());
  const int16_t code = VirtualKeyCode(event->key());
  CallGuarded([&] { Form_KeyUp(code, shift); });
}

// A key released elsewhere is never seen here.
void Form1::focusOutEvent(QFocusEvent*) { spaceHeld_ = false; }

}  // namespace tavik
