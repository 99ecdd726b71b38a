#include "palette/form2.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <stdexcept>

#include "core/guarded_call.h"
#include "engine/blend_modes.h"
#include "palette/control_names.h"
#include "palette/form2_layout.h"
#include "palette/menus_window.h"
#include "palette/palette_place.h"
#include "palette/palette_widgets.h"
#include "palette/picture_box.h"
#include "palette/tri_picker.h"
#include "theme/draw_pattern.h"
#include "widgets/color_number.h"
#include "widgets/hprop.h"
#include "widgets/palette_icons.h"
#include "widgets/window_decorations.h"
#include "widgets/zk_button.h"

namespace tavik {

namespace {

QRect Pixels(const ControlSpec& c) {
  constexpr int32_t t = kTwipsPerPixel;
  return QRect(c.left / t, c.top / t, c.width / t, c.height / t);
}

QFont DesignFont(bool sansSerif) {
  QFont font(sansSerif ? "MS Sans Serif" : "Arial");
  font.setPointSizeF(8.25);
  return font;
}

QWidget* MakeButton(const ControlSpec& c, QWidget* parent) {
  auto* button = new ZkButton(parent);
  button->SetCaption(c.caption);
  button->setToolTip(c.tooltip);
  if (c.icon) button->SetIcon(PaletteIcon(*c.icon));
  if (c.toggle) button->SetButtonType(ZkButton::Toggle);
  button->SetValue(c.pressed);
  if (c.sizeAll) button->setCursor(Qt::SizeAllCursor);
  button->SetTag(c.tag);
  if (c.backColor) button->SetBackColor(*c.backColor);
  if (c.gradient != 0) button->SetGradient(c.gradient);
  button->setFont(DesignFont(c.sansSerif));
  return button;
}

QWidget* MakeSlider(const ControlSpec& c, QWidget* parent) {
  auto* slider = new HProp(parent);
  slider->SetMin(c.min);
  slider->SetMax(c.max);
  slider->SetValue(c.value);  // no handler is connected yet
  if (c.backColor) slider->SetBackColor(*c.backColor);
  slider->SetForeColor(c.foreColor);
  slider->setFont(DesignFont(false));
  slider->setToolTip(c.tooltip);
  return slider;
}

QWidget* MakeControl(const ControlSpec& c, QWidget* parent) {
  switch (c.kind) {
    case LayoutKind::Button: return MakeButton(c, parent);
    case LayoutKind::Slider: return MakeSlider(c, parent);
    case LayoutKind::Label: return new PaletteLabel(parent, c.caption);
    case LayoutKind::Picture: return new PictureBox(parent, Pixels(c), c.persistent);
    case LayoutKind::Image: return new ImageBox(parent);
    case LayoutKind::Line: return new SeparatorLine(parent, c.foreColor);
  }
  throw std::logic_error("unknown control kind");
}

template <typename T>
T& Typed(QWidget* control, std::string_view name) {
  auto* typed = qobject_cast<T*>(control);
  if (!typed) throw std::logic_error("the palette has no such control: " + std::string(name));
  return *typed;
}

// The image-exchange buttons name the host they talk to.
struct HostButton {
  const char* name;
  const char* tooltipBeforeHost;
};
constexpr HostButton kHostButtons[] = {{names::kGetImageButton, "Get image from "},
                                       {names::kSendImageButton, "Send image to "}};

// Room for a window manager's caption, in pixels.
constexpr int32_t kCaptionAllowance = 30;

// A tool window (small caption, above its owner, out of the task bar) with
// a caption but no close button. It takes the keyboard focus when clicked,
// as a window manager gives it anyway to a click on a frame or a slider,
// and passes every key it does not use on to the canvas.
constexpr Qt::WindowFlags kPaletteWindowFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

}  // namespace

Form2::Form2(Run& run, PaletteOwner owner)
    : QWidget(owner.window, kPaletteWindowFlags),
      run_(run),
      journalOwners_(JournalOwnersOf(run)),
      owner_(std::move(owner)),
      backColor_(kForm2BackColor),
      menus_(std::make_unique<Menus>()) {
  showRefusal = [this](const std::string& text) { run_.messages->Tell(text); };
  setObjectName(names::kPaletteWindow);
  setWindowTitle("Tavik Tools");
  setFixedSize(kForm2Width, kForm2Height);
  setFont(DesignFont(false));
  MakeControls();
  colors_.emplace(FindColorViews());
  for (size_t i = 0; i < kToolButtons.size(); ++i) toolButtons_[i] = &Button(kToolButtons[i]);
  ConnectTools();
  ConnectSliders();
  ConnectButtons();
  ConnectDragButtons();
  ConnectColorViews();
  NameTheHost();
}

Form2::~Form2() = default;

void Form2::NameTheHost() {
  if (!run_.HostApp) return;
  const std::string host = run_.HostApp->HostDisplayName();
  for (const HostButton& b : kHostButtons)
    Button(b.name).setToolTip(QString::fromStdString(b.tooltipBeforeHost + host));
}

void Form2::MakeControls() {
  for (const ControlSpec& c : kForm2Controls) {
    QWidget* control = MakeControl(c, this);
    control->setObjectName(c.name);
    control->setGeometry(Pixels(c));
    control->setVisible(!c.hidden);
    controls_.push_back(control);
  }
}

ColorViews Form2::FindColorViews() const {
  return {Slider(names::kRedSlider),   Slider(names::kGreenSlider),  Slider(names::kBlueSlider),
          Button(names::kColorSwatch), Picture(names::kTriangleBox), Picture(names::kTriangleMask),
          Picture(names::kHueStrip)};
}

QWidget* Form2::Control(std::string_view name) const {
  for (QObject* control : controls_)
    if (control->objectName().toStdString() == name) return static_cast<QWidget*>(control);
  return nullptr;
}

ZkButton& Form2::Button(std::string_view name) const {
  return Typed<ZkButton>(Control(name), name);
}
HProp& Form2::Slider(std::string_view name) const { return Typed<HProp>(Control(name), name); }
PictureBox& Form2::Picture(std::string_view name) const {
  return Typed<PictureBox>(Control(name), name);
}

void Form2::SetBackColor(int32_t color) {
  backColor_ = color;
  update();
}

// --- Show, load and paint --------------------------------------------------

void Form2::ShowForm() {
  const bool first = !loaded_;
  if (first) {
    loaded_ = true;
    Form_Load();
    AskForTitleAndBorderOnly(*this);  // before the window manager first frames it
  }
  show();
  if (first) PlaceBesideOwner();
}

void Form2::PlaceBesideOwner(std::optional<QPoint> keptOffset) {
  if (!owner_.window) return;
  const QRect owner = owner_.window->frameGeometry();
  const QScreen* screen = owner_.window->screen();
  if (!screen) return;
  // Before the window manager has framed the palette its caption is not
  // counted in the frame; leave room for it above.
  const int32_t unframedCaption = frameGeometry() == geometry() ? kCaptionAllowance : 0;
  const QRect room = screen->availableGeometry().adjusted(0, unframedCaption, 0, 0);
  const QSize frame = frameGeometry().size();
  // A kept place that the screen's edge pushes over the canvas goes beside it.
  QPoint at = keptOffset ? KeptOnScreen(owner.topLeft() + *keptOffset, frame, room)
                         : PaletteBeside(owner, frame, room);
  if (QRect(at, frame).intersects(owner)) at = PaletteBeside(owner, frame, room);
  move(at);
}

void Form2::FollowOwner(const QRect& ownerBefore) {
  if (!owner_.window) return;
  const QScreen* screen = owner_.window->screen();
  if (!screen) return;
  move(PaletteAfterOwnerChange(frameGeometry(), ownerBefore, owner_.window->frameGeometry(),
                               screen->availableGeometry()));
}

QPoint Form2::OffsetFromOwner() const {
  return owner_.window ? pos() - owner_.window->pos() : QPoint();
}

// The theme comes first, so that the swatch ends with the paint colour; the
// mask and the wallpaper are in place before the triangle is first drawn.
void Form2::Form_Load() {
  ApplyHostTheme();
  // The Mode button names the mode from the first run on.
  Button(names::kModeButton).SetCaption(kBlendModes.at(size_t(run_.tools.BlendMode)).buttonCaption);
  SetColor(run_.color, colors_->zk_button5);
  DrawTriangleMask(colors_->Picker, colors_->Picture2);
  LoadWallpaper();
  Picture1_Paint();
  DrawTriangle(run_.color.ColorH, colors_->Picker);
}

void Form2::ApplyHostTheme() {
  if (owner_.prefsCallback) owner_.prefsCallback(*this);
}

// Any failure, no host among them, leaves Image1 without a picture; the load
// goes on.
void Form2::LoadWallpaper() {
  if (run_.HostApp) tavik::LoadWallpaper(*run_.HostApp, wallpaper_);
  Typed<ImageBox>(Control(names::kWallpaperImage), names::kWallpaperImage)
      .SetPicture(wallpaper_.Picture());
}

// The tiles continue the palette's pattern behind the triangle.
void Form2::TilePickerWallpaper() {
  PictureBox& picker = colors_->Picker;
  const PixelBuffer32 pixels = picker.Pixels();
  QImage target(reinterpret_cast<uchar*>(pixels.pixels), pixels.width, pixels.height,
                pixels.stride * 4, QImage::Format_RGB32);
  QPainter painter(&target);
  Draw_Control_Pattern(PatternTarget::Of(picker), wallpaper_,
                       PaintPictureWith(painter, wallpaper_, names::kTriangleBox, run_.trace));
  painter.end();
  picker.Touched();
}

// The Paint event: the background and the wallpaper tiles, drawn into the
// palette's own image, which paintEvent shows.
void Form2::Form_Paint() {
  if (backdrop_.size() != size()) backdrop_ = QImage(size(), QImage::Format_RGB32);
  backdrop_.fill(ColorFromNumber(backColor_));
  QPainter painter(&backdrop_);
  if (owner_.drawPattern) owner_.drawPattern(*this, painter);
}

void Form2::paintEvent(QPaintEvent*) {
  CallGuarded([this] { Form_Paint(); });
  QPainter(this).drawImage(0, 0, backdrop_);
}

// Any other close (the window manager's close, Alt+F4) is refused: nothing
// would bring the palette back.
void Form2::closeEvent(QCloseEvent* event) {
  if (!closingWithOwner_) event->ignore();
}

void Form2::CloseWithOwner() {
  closingWithOwner_ = true;
  close();
  closingWithOwner_ = false;
}

void Form2::keyPressEvent(QKeyEvent* event) {
  if (owner_.keyPress) owner_.keyPress(*event);
}

void Form2::keyReleaseEvent(QKeyEvent* event) {
  if (owner_.keyRelease) owner_.keyRelease(*event);
}

void Form2::Picker_Paint() {
  TilePickerWallpaper();
  DrawTriangle(run_.color.ColorH, colors_->Picker);
}

}  // namespace tavik
