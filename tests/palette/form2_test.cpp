#include "palette/form2.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWindow>

#include "palette/form2_layout.h"
#include "palette/menus_window.h"
#include "palette/palette_widgets.h"
#include "palette/picture_box.h"
#include "widgets/hprop.h"
#include "widgets/send_mouse.h"
#include "widgets/zk_button.h"

namespace tavik {

namespace {

struct PaletteTest : ::testing::Test {
  tavik::Run run;
  Form2 palette{run, PaletteOwner{}};
};

struct Place {
  const char* name;
  int left, top, width, height;  // pixels
};

// Design places in twips, divided by 15 by hand.
constexpr Place kPlaces[] = {
    {"zk_button8", 8, 8, 29, 29},     {"zk_button2", 104, 72, 29, 29},
    {"HProp1", 50, 118, 80, 18},      {"Label3", 4, 446, 40, 19},
    {"HProp3", 50, 444, 80, 18},      {"zk_button15", 50, 230, 83, 19},
    {"zk_button10", 96, 262, 33, 25}, {"Picker", 50, 296, 81, 81},
    {"Picture2", 54, 300, 81, 81},    {"Picture1", 50, 386, 81, 19},
    {"Label10", 4, 324, 40, 35},      {"Line6", 0, 414, 142, 1},
};

TEST_F(PaletteTest, ControlsSitAtTheirDesignPlacesInPixels) {
  for (const Place& p : kPlaces) {
    const QWidget* control = palette.Control(p.name);
    ASSERT_NE(control, nullptr) << p.name;
    EXPECT_EQ(control->geometry(), QRect(p.left, p.top, p.width, p.height)) << p.name;
  }
  EXPECT_EQ(palette.size(), QSize(141, 490));
  EXPECT_EQ(palette.minimumSize(), palette.maximumSize()) << "not resizable";
}

// The theme walk meets every control in the table's order: 15 buttons,
// 8 sliders and the rest.
TEST_F(PaletteTest, ControlsCollectionFollowsTheTable) {
  ASSERT_EQ(palette.Controls().size(), kForm2Controls.size());
  int buttons = 0, sliders = 0;
  for (size_t i = 0; i < kForm2Controls.size(); ++i) {
    const QObject* control = palette.Controls()[i];
    EXPECT_EQ(control->objectName().toStdString(), kForm2Controls[i].name);
    buttons += qobject_cast<const ZkButton*>(control) != nullptr;
    sliders += qobject_cast<const HProp*>(control) != nullptr;
  }
  EXPECT_EQ(buttons, 15);
  EXPECT_EQ(sliders, 8);
}

TEST_F(PaletteTest, IsAFixedToolWindowWithoutButtonsInItsCaption) {
  EXPECT_EQ(palette.windowTitle(), "Tavik Tools");
  const Qt::WindowFlags flags = palette.windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(
      flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
  EXPECT_EQ(palette.BackColor(), 0x808080);
}

// The twelve square buttons carry an icon and a tooltip; the others no icon.
// Every button but Mode, which says what it is, and every slider has a tooltip.
TEST_F(PaletteTest, SquareButtonsShowIconsAndControlsTooltips) {
  int withIcon = 0;
  for (const ControlSpec& c : kForm2Controls) {
    if (c.kind == LayoutKind::Slider) {
      EXPECT_FALSE(palette.Slider(c.name).toolTip().isEmpty()) << c.name;
    }
    if (c.kind != LayoutKind::Button) continue;
    const ZkButton& button = palette.Button(c.name);
    const bool square = c.width == 435 && c.height == 435;
    EXPECT_EQ(!button.Icon().isNull(), square) << c.name;
    EXPECT_EQ(button.toolTip().isEmpty(), std::string(c.name) == "zk_button15") << c.name;
    withIcon += square;
  }
  EXPECT_EQ(withIcon, 12);
  EXPECT_EQ(palette.Button("zk_button14").cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(PaletteTest, LabelsAreRightAlignedOnTheWindowsBackground) {
  for (const QObject* control : palette.Controls())
    if (const auto* label = qobject_cast<const PaletteLabel*>(control)) {
      EXPECT_TRUE(label->alignment() & Qt::AlignRight) << label->text().toStdString();
      EXPECT_FALSE(label->autoFillBackground());
    }
}

TEST_F(PaletteTest, OnlyTheMaskAndTheWallpaperHolderAreHidden) {
  palette.ShowForm();
  for (const ControlSpec& c : kForm2Controls)
    EXPECT_EQ(palette.Control(c.name)->isVisible(), !c.hidden) << c.name;
  EXPECT_FALSE(palette.Picture("Picker").PersistentImage());
  EXPECT_TRUE(palette.Picture("Picture2").PersistentImage());
  EXPECT_TRUE(palette.Picture("Picture1").PersistentImage());
}

TEST_F(PaletteTest, ModeMenuListsTheElevenModesAndOpensFromTheModeButton) {
  Menus& menus = palette.MenusWindow();
  EXPECT_EQ(menus.windowTitle(), "Form3");
  const QList<QAction*> items = menus.ModeMenu->actions();
  ASSERT_EQ(items.size(), qsizetype(kBlendModes.size()));
  for (size_t i = 0; i < kBlendModes.size(); ++i) {
    EXPECT_EQ(items[i]->objectName().toStdString(), kBlendModes[i].item);
    EXPECT_EQ(items[i]->text().toStdString(), kBlendModes[i].menuCaption);
    EXPECT_FALSE(items[i]->isCheckable());
    EXPECT_TRUE(items[i]->isEnabled());
  }
  palette.ShowForm();
  palette.zk_button15_Click();
  EXPECT_TRUE(menus.ModeMenu->isVisible());
  EXPECT_FALSE(menus.isVisible());
  menus.Unload();
  EXPECT_FALSE(menus.ModeMenu->isVisible());
}

// The drag buttons pass their events on as a Shift+Ctrl drag; Zoom with the
// right button whatever was pressed.
TEST(PaletteDragButtons, PassPointerEventsToTheCanvasAsAViewDrag) {
  struct Passed {
    int16_t button, shift;
    float x, y;
  };
  std::vector<Passed> passed;
  PaletteOwner owner;
  owner.mouseDown = [&](int16_t b, int16_t s, float x, float y) { passed.push_back({b, s, x, y}); };
  owner.mouseMove = owner.mouseDown;
  owner.mouseUp = owner.mouseDown;
  tavik::Run run;
  Form2 palette(run, owner);
  palette.Button("zk_button13").MouseDown(4, 1, 3, 4);
  palette.Button("zk_button14").MouseMove(1, 0, 5.5f, -6);
  palette.Button("zk_button14").MouseUp(4, 0, 7, 8);
  ASSERT_EQ(passed.size(), 3u);
  EXPECT_EQ(passed[0].button, 4);
  EXPECT_EQ(passed[1].button, 2);
  EXPECT_EQ(passed[2].button, 2);
  for (const Passed& p : passed) EXPECT_EQ(p.shift, 3);
  EXPECT_EQ(passed[1].x, 5.5f);
  EXPECT_EQ(passed[1].y, -6.0f);
}

// The palette is a tool window of its owner's (transient for it), so the
// window system keeps it above the canvas. It may take the focus: a window
// that refuses it leaves the keyboard with the window manager after a click
// on its frame, and its keys go to the canvas anyway.
TEST(PaletteWindow, IsAToolWindowOfItsOwnerThatTakesTheFocus) {
  QWidget canvas;
  PaletteOwner owner;
  owner.window = &canvas;
  tavik::Run run;
  Form2 palette(run, owner);
  EXPECT_EQ(palette.parentWidget(), &canvas);
  EXPECT_FALSE(palette.windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

// A close from the window system or anyone else is refused; only the canvas
// window's unload closes the palette.
TEST(PaletteWindow, ClosesOnlyWithTheCanvas) {
  tavik::Run run;
  Form2 palette(run, PaletteOwner{});
  palette.ShowForm();
  ASSERT_NE(palette.windowHandle(), nullptr);
  EXPECT_FALSE(palette.windowHandle()->close()) << "as the window manager's close";
  EXPECT_FALSE(palette.close());
  EXPECT_TRUE(palette.isVisible());
  palette.CloseWithOwner();
  EXPECT_FALSE(palette.isVisible());
}

// Keys typed while the palette is in front, on it or on one of its
// controls, reach the canvas window's key translation.
TEST(PaletteWindow, PassesTypedKeysToTheCanvas) {
  std::vector<std::pair<QEvent::Type, int>> reached;
  PaletteOwner owner;
  owner.keyPress = [&](QKeyEvent& e) { reached.emplace_back(e.type(), e.key()); };
  owner.keyRelease = owner.keyPress;
  tavik::Run run;
  Form2 palette(run, owner);
  for (QWidget* target : {static_cast<QWidget*>(&palette), palette.Control("HProp1"),
                          palette.Control("zk_button8")}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_U, Qt::NoModifier, "u");
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Comma, Qt::NoModifier, ",");
    QCoreApplication::sendEvent(target, &release);
  }
  ASSERT_EQ(reached.size(), 6u);
  for (size_t i = 0; i < reached.size(); ++i)
    EXPECT_EQ(reached[i], (i % 2 ? std::pair{QEvent::KeyRelease, int(Qt::Key_Comma)}
                                 : std::pair{QEvent::KeyPress, int(Qt::Key_U)}))
        << i;
}

// A host whose texts name it "GIMP"; the palette makes no call on it.
struct NamedHost : HostApp {
  std::string Qrv_GetTempDir() override { return ""; }
  int32_t Qrv_GetPaperWidth() override { return 0; }
  int32_t qrv_GetPaperHeight() override { return 0; }
  Plane Qrv_GetPaper() override { return {}; }
  int32_t Qrv_BufferWidth() override { return 0; }
  int32_t Qrv_BufferHeight() override { return 0; }
  Plane Qrv_GetRBuffer() override { return {}; }
  Plane Qrv_GetGBuffer() override { return {}; }
  Plane Qrv_GetBBuffer() override { return {}; }
  void Qrv_SendFormObject(FormObject&, int16_t&) override {}
  void Qrv_SaveUndo() override {}
  void Qrv_SetRbuffer(const Plane&) override {}
  void Qrv_SetGbuffer(const Plane&) override {}
  void Qrv_SetBbuffer(const Plane&) override {}
  void qrv_Refresh() override {}
  std::string Qrv_WallpaperFilename() override { return ""; }
  std::string HostDisplayName() const override { return "GIMP"; }
};

TEST(PaletteWindow, ImageExchangeTooltipsNameTheHost) {
  tavik::Run bare;
  Form2 withoutHost(bare, PaletteOwner{});
  EXPECT_EQ(withoutHost.Button("zk_button3").toolTip(), "Get image from the picture file");
  tavik::Run run;
  run.HostApp = std::make_unique<NamedHost>();
  Form2 palette(run, PaletteOwner{});
  EXPECT_EQ(palette.Button("zk_button3").toolTip(), "Get image from GIMP");
  EXPECT_EQ(palette.Button("zk_button4").toolTip(), "Send image to GIMP");
}

// A click on the hue strip or inside the triangle picks as a drag does.
TEST(PaletteWindow, AClickOnTheHueStripOrTheTrianglePicks) {
  tavik::Run run;
  Form2 palette(run, PaletteOwner{});
  palette.ShowForm();
  palette.Slider("HProp2").SetValue(255);              // a saturated red: hue 0
  Press(palette.Picture("Picture1"), QPointF(27, 9));  // a third of the strip: hue 120
  EXPECT_EQ(run.color.ColorH, 120);
  EXPECT_EQ(palette.Slider("HProp3").Value(), 255);
  Press(palette.Picture("Picker"), QPointF(1, 79));  // near the black corner
  EXPECT_LT(run.color.ColorV, 20);
  EXPECT_EQ(run.color.ColorH, 120) << "a triangle pick keeps the hue";
}

}  // namespace

}  // namespace tavik
