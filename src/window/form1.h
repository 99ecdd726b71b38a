#pragma once
// The canvas window: the image, the keys and the pointer, and the run's load
// and unload. Each Qt event override translates its arguments and calls the
// handler of the same name; tests and session scripts call the handlers.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/closing_policy.h"
#include "app/run_owners.h"
#include "app/settings_file.h"
#include "app/stroke_capture.h"
#include "host/host.h"
#include "tablet/tablet_input.h"
#include "view/canvas_window.h"
#include "window/pointer_gestures.h"

class QMenuBar;
class QAction;
class QPainter;

namespace tavik {

class CanvasArea;
class Form2;
class PressureCurveDialog;
class StabiliserDialog;
class ThemeStore;

class Form1 : public QWidget, public FormObject, public CanvasWindow {
  Q_OBJECT
 public:
  explicit Form1(Run& run);
  ~Form1() override;

  // FormObject: the host shows the window; the load runs once, before that.
  void ShowForm() override;
  void KeepAboveHostWindow(uint64_t hostWindow) override;

  // CanvasWindow
  int32_t ClientWidth() const override;
  int32_t ClientHeight() const override;
  bool IsWindowVisible() const override;
  bool IsNormalState() const override;
  void SetCaption(const std::string& caption) override;
  void ShowSurfaceRect(int32_t x, int32_t y, int32_t w, int32_t h) override;
  void FillMargins() override;
  void SetClientSize(int32_t w, int32_t h) override;
  std::pair<int32_t, int32_t> LargestClientSize() const override;

  // Handlers.
  void Form_Load();
  void Form_Unload(int16_t& cancel);
  void Form_KeyDown(int16_t keyCode, int16_t shift);
  void Form_KeyUp(int16_t keyCode, int16_t shift);
  void Form_KeyPress(int16_t keyAscii);
  void Form_MouseDown(int16_t button, int16_t shift, float x, float y);
  void Form_MouseMove(int16_t button, int16_t shift, float x, float y);
  void Form_MouseUp(int16_t button, int16_t shift, float x, float y);
  void Form_Paint();
  void Form_Wheel(const WheelGesture& gesture);
  void DisplayBuffers();
  void Tablet_PacketArrival(const TabletPacket& packet);
  void Tablet_ProximityChange(int16_t IsInContext, int16_t IsPhysical, int32_t ContextHandle,
                              const std::string& ContextName);

  // The closing question; by default a Yes/No message box. Returns true for Yes.
  AskYesNo askYesNo;
  // The colour pick from the canvas, while the comma key is held.
  StrokeCapture::ColorPick colorPick;
  // The tablet device, the screen and the client origin; Qt's by default,
  // a script sets its own before the load opens the tablet.
  TabletPlatform tabletPlatform;

  bool Running() const { return loaded_ && !unloaded_; }
  std::string Caption() const;
  Run& CurrentRun() { return run_; }
  // The host's colour theme on a window: its background, then its controls
  // by kind and Tag, from the theme keys of the settings store.
  void PrefsCallback(QWidget& FormObject);
  // The wallpaper tiled over a window, drawn with the painter of its paint.
  void Draw_Pattern(QWidget& ThisObject, QPainter& painter);
  // Where the theme keys are read: the user's store unless a script gives one.
  std::unique_ptr<ThemeStore> themeStore;
  // Where the painter's settings are kept between runs; empty (scripts and
  // tests unless they ask) reads and writes nothing.
  std::string settingsFile;

  // The tool palette, once the load has shown it.
  Form2* palette() const { return palette_.get(); }

  // The Options menu's two small windows, made at their first use; a
  // script sets them as the user would, without showing them.
  StabiliserDialog& StabiliserOptions();
  PressureCurveDialog& PressureCurveOptions();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void PlaceSurface();  // hands the display surface to the client area
  int32_t MenuHeight() const;
  QMargins FrameMargins() const;
  void KeepOnScreen();
  void SizeToPicture();
  void ShowPalette();
  void TiePaletteToThisWindow();
  void ReadPaletteSliders();
  void OpenTablet();
  void CloseTablet();
  std::unique_ptr<CTablet> MakeTablet();
  void UnloadOtherWindows();
  void ApplyRememberedTools();
  void RememberSettings();
  std::optional<QRect> RememberedCanvas() const;
  QSize RoomForCanvas() const;
  void PlaceAtStart();
  void PlaceBesideHostWindow(uint64_t hostWindow);
  bool ZoomKeyReleased(int16_t keyCode, int16_t shift);
  void StepBrushSize(int step);
  void WideSizeMenu(bool wide);
  void AddOptionsMenu();
  void AddViewMenu();
  bool TurnKey(int16_t keyCode);
  void ToggleBackdrop();
  void GetPaperMenu();
  QPointF PaintsAt(QPointF pointer) const;

  Run& run_;
  const JournalOwners journalOwners_;  // what each handler's journal entry reads
  StrokeCapture capture_;
  QMenuBar* menuBar_;
  CanvasArea* area_;
  std::unique_ptr<Form2> palette_;
  StabiliserDialog* stabiliserDialog_ = nullptr;  // children of this window
  PressureCurveDialog* pressureCurveDialog_ = nullptr;
  QAction* wideSizes_ = nullptr;     // the Options item that widens the Size slider
  QAction* backdropItem_ = nullptr;  // the View item that shows the backdrop
  std::unique_ptr<CTablet> Tablet;   // from the load's OpenTablet until the window goes
  bool loaded_ = false;
  bool unloaded_ = false;
  bool spaceHeld_ = false;      // Space down: a left drag pans
  PainterSettings remembered_;  // read at the load
  // The zoom key held down, and whether Ctrl was held when it went down.
  struct ZoomKey {
    int16_t code = 0;
    bool ctrl = false;
  } zoomKey_;
};

}  // namespace tavik
