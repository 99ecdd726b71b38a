#pragma once
// The tool palette: a fixed tool window owned by the canvas window, carrying
// every control the user works with apart from the canvas. It stays above
// its owner, has no close button of its own, closes with the owner, and
// never keeps the keyboard: keys typed on it go to the owner (a slider with
// the focus keeps only its arrow keys). Its controls are
// made from the layout table (form2_layout.h); its handlers are plain public
// members that the controls' events, tests and session scripts call.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_owners.h"
#include "palette/color_selection.h"
#include "palette/palette_tools.h"
#include "theme/wallpaper.h"
#include "widgets/event_args.h"

class QKeyEvent;
class QPainter;

namespace tavik {

class CanvasWindow;
class JournalEntry;
class HProp;
class Menus;
class PictureBox;
class ZkButton;

// What the palette reaches of its owner, the canvas window.
struct PaletteOwner {
  QWidget* window = nullptr;                   // owns the palette; it opens beside it
  CanvasWindow* canvas = nullptr;              // for 100% and Fit
  MouseHandler mouseDown, mouseMove, mouseUp;  // the canvas pointer handlers
  // The canvas window's public operations: the host's theme on a window,
  // and the wallpaper tiled over a window with the painter given.
  std::function<void(QWidget& FormObject)> prefsCallback;
  std::function<void(QWidget& ThisObject, QPainter& painter)> drawPattern;
  // The canvas window's key translation, for keys typed on the palette.
  std::function<void(QKeyEvent&event)> keyPress, keyRelease;
};

class Form2 : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)

 public:
  Form2(Run& run, PaletteOwner owner);
  ~Form2() override;

  // Shows the palette, modeless; the first time, its load runs before.
  void ShowForm();
  // The only close the palette takes: its owner's unload.
  void CloseWithOwner();
  // Places the palette beside its owner, or at the offset from it that an
  // earlier run kept, on the screen either way.
  void PlaceBesideOwner(std::optional<QPoint> keptOffset = std::nullopt);
  // After the owner's move or resize from the frame `ownerBefore`: beside
  // it still, on the screen (palette_place.h).
  void FollowOwner(const QRect& ownerBefore);
  // Where the palette stands from its owner: frame to frame.
  QPoint OffsetFromOwner() const;

  int32_t BackColor() const { return backColor_; }
  void SetBackColor(int32_t color);

  // Every control, in the layout table's order: the theme walks them.
  const std::vector<QObject*>& Controls() const { return controls_; }
  // The control of that name, or null.
  QWidget* Control(std::string_view name) const;
  ZkButton& Button(std::string_view name) const;
  HProp& Slider(std::string_view name) const;
  PictureBox& Picture(std::string_view name) const;
  Menus& MenusWindow() const { return *menus_; }
  // The wallpaper picture that Image1 holds; none until the load finds one.
  const WallpaperImage& Wallpaper() const { return wallpaper_; }
  ColorViews& Colors() { return *colors_; }

  // Handlers.
  void Form_Load();
  void Form_Paint();
  void ToolButton_MouseDown(const ToolPreset& tool);
  void StrokeSlider_Change(const StrokeSlider& slider);
  void ModeMenuItem_Click(const BlendModeInfo& mode);
  void zk_button15_Click();
  void zk_button1_Click();
  void zk_button2_Click();
  void zk_button3_Click();
  void zk_button4_Click();
  void zk_button11_Click();
  void zk_button12_Click();
  void HProp2_Change();
  void HProp3_Change();
  void HProp4_Change();
  void Picture1_Paint();
  void Picture1_MouseMove(int16_t button, int16_t shift, float x, float y);
  void Picker_Paint();
  void Picker_MouseMove(int16_t button, int16_t shift, float x, float y);
  // The colour pick from the canvas at client pixel (X, Y).
  void CanvasColorPick(float X, float Y);

  // Tells the user why Get image took nothing or Send image failed; by
  // default a message box.
  std::function<void(const std::string& text)> showRefusal;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void MakeControls();
  void ConnectTools();
  void ConnectSliders();
  void ConnectButtons();
  void ConnectDragButtons();
  void ConnectColorViews();
  void NameTheHost();
  std::string SliderLine(const char* name) const;
  void KeepGetInJournal(JournalEntry& entry);
  ColorViews FindColorViews() const;
  // Steps of the load that the theme and the wallpaper fill in.
  void ApplyHostTheme();
  void LoadWallpaper();
  void TilePickerWallpaper();

  Run& run_;
  const JournalOwners journalOwners_;  // what each handler's journal entry reads
  PaletteOwner owner_;
  int32_t backColor_;
  std::vector<QObject*> controls_;
  std::unique_ptr<Menus> menus_;
  std::optional<ColorViews> colors_;  // set once the controls exist
  ToolButtons toolButtons_{};
  WallpaperImage wallpaper_;
  QImage backdrop_;  // what the palette's Paint event drew: background and tiles
  bool loaded_ = false;
  bool closingWithOwner_ = false;
};

}  // namespace tavik
