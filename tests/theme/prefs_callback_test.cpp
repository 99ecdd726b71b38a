/*
 * Tests PrefsCallback, which takes a window, a list of its controls and a theme store, and gives
 * the window its backdrop and each listed control a look chosen by the control's kind and, for
 * buttons, its Tag. The fixture writes a Startup section into a temporary file, then runs the
 * callback over a ThemeWindow that holds one control of each kind. The LookOf helpers gather a
 * button's or a slider's colour properties into small structs, so that one EXPECT_EQ compares the
 * whole look. Role reads a palette colour as a number, to compare with ColorNumber values,
 * kBackdrop and kLabelTextColor.
 */
#include "theme/prefs_callback.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <stdexcept>
#include <string>
#include <vector>

#include "theme/theme_keys.h"
#include "theme/theme_test_store.h"
#include "theme/widget_colors.h"
#include "widgets/color_number.h"
#include "widgets/hprop.h"
#include "widgets/zk_button.h"

namespace tavik {

// A button whose Highlight cannot be written and whose Tag cannot be read.
class BrokenButton : public ZkButton {
  Q_OBJECT
  Q_PROPERTY(int Highlight READ Highlight WRITE FailHighlight)
  Q_PROPERTY(QString Tag READ FailTag)

 public:
  using ZkButton::ZkButton;
  // Only writes through Qt's property system by name reach this setter and throw. The direct
  // SetHighlight call in the last test goes to ZkButton's own setter, so the preset value is kept
  // and shows that the themed write failed.
  void FailHighlight(int) { throw std::runtime_error("Highlight cannot be set"); }
  // The last test expects fill 8 and gradient 1.3, which is what a button gets when all three
  // special fills are written and Special_Tool_Color is written last.
  QString FailTag() const { throw std::runtime_error("Tag cannot be read"); }
};

// A window and a label that keep their colours as properties, as the
// palette's own do, and a box of a kind the walk leaves alone.
class ColorWindow : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int BackColor MEMBER backColor)
 public:
  // The starting value must differ from kBackdrop, so that the test can see the write by name.
  int backColor = 0xFFFFFF;
};

class ColorLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(int ForeColor MEMBER foreColor)
 public:
  using QLabel::QLabel;
  // The test expects this to be replaced by kLabelTextColor.
  int foreColor = 0xFFFFFF;
};

class ColorBox : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int BackColor MEMBER backColor)
 public:
  using QWidget::QWidget;
  // A marker value that the walk must leave unchanged, although the class has a BackColor
  // property.
  int backColor = 0x123456;
};

namespace {

// Shift binds tighter than |, so each of the three numbers lands in its own byte. The window gets
// this value whether or not keys are stored.
constexpr int32_t kBackdrop = 143 | 149 << 8 | 158 << 16;

// Every key stored with a value of its own, none equal to the backdrop.
const char* const kDistinctTheme =
    "Shine_Color=1\nShadow_Color=2\nButton_Fill_Color=3\nScroll_Fill_Color=4\n"
    "Scroll_Bar_Color=5\nTextbox_Fill_Color=6\nTextbox_Text_Color=7\nSpecial_Tool_Color=8\n"
    "Special_Setting_Color=9\nSpecial_Action_Color=10\n";

// A window with one control of each kind the walk tells apart, listed in
// Controls in the order they are made.
struct ThemeWindow {
  // window and Controls must be declared before the control fields, because those fields'
  // initializers call Add, which uses both.
  QWidget window;
  std::vector<QWidget*> Controls;

  template <class Control, class... Args>
  Control* Add(Args&&... args) {
    // The arguments go before the parent, to match constructors such as QLabel(text, parent). The
    // window owns and deletes every control, and Controls only points at them.
    auto* control = new Control(std::forward<Args>(args)..., &window);
    Controls.push_back(control);
    return control;
  }
  ZkButton* AddButton(const QString& tag) {
    ZkButton* button = Add<ZkButton>();
    button->SetTag(tag);
    return button;
  }

  // An empty Tag makes the plain button: fill Button_Fill_Color and gradient 1.2.
  ZkButton* plain = AddButton("");
  ZkButton* setting = AddButton("Setting");
  ZkButton* action = AddButton("Action");
  ZkButton* tool = AddButton("Tool");
  // A "Color" Tag makes the callback leave the button's look as it is.
  ZkButton* swatch = AddButton("Color");
  HProp* slider = Add<HProp>();
  QLabel* label = Add<QLabel>("Size");
  QLineEdit* lineEdit = Add<QLineEdit>();
  QTextEdit* textEdit = Add<QTextEdit>();
  QPlainTextEdit* plainEdit = Add<QPlainTextEdit>();
  QComboBox* combo = Add<QComboBox>();
  QListWidget* list = Add<QListWidget>();
  QGroupBox* group = Add<QGroupBox>("Group");
  QFrame* frame = Add<QFrame>();
  ColorBox* box = Add<ColorBox>();
};

// The defaulted == compares all five fields, Gradient as an exact double, so any one difference
// fails the check.
struct ButtonLook {
  int32_t BackColor, Highlight, Shadow;
  double Gradient;
  bool Borderless;
  bool operator==(const ButtonLook&) const = default;
};

ButtonLook LookOf(const ZkButton& b) {
  return {b.BackColor(), b.Highlight(), b.Shadow(), b.Gradient(), b.Borderless()};
}

struct SliderLook {
  int32_t BackColor, ForeColor, Highlight, Shadow;
  bool operator==(const SliderLook&) const = default;
};

SliderLook LookOf(const HProp& s) {
  return {s.BackColor(), s.ForeColor(), s.Highlight(), s.Shadow()};
}

// Reads the role from the widget's own palette, so a colour that only a parent has set does not
// count.
int32_t Role(const QWidget& widget, QPalette::ColorRole role) {
  return PaletteColorNumber(widget, role);
}

class PrefsCallbackTest : public ::testing::Test {
 protected:
  // The default argument writes a Startup section with no keys, so every key takes its default.
  // Each call rewrites the file, so a loop can call this again and again.
  void Theme(const std::string& startupLines = "") {
    file.WriteStartup(startupLines);
    PrefsCallback(w.window, w.Controls, file.Store());
  }

  TestThemeFile file;
  ThemeWindow w;
};

TEST_F(PrefsCallbackTest, NoStoredSettingsGiveTheHostsDefaultLook) {
  Theme();
  EXPECT_EQ(Role(w.window, QPalette::Window), ColorNumber(143, 149, 158));
  EXPECT_TRUE(w.window.autoFillBackground());

  // Shine and Shadow are the bevel of every themed button, special or not.
  const int32_t shine = ColorNumber(224, 224, 224), shadow = ColorNumber(32, 32, 32);
  EXPECT_EQ(LookOf(*w.plain), (ButtonLook{ColorNumber(192, 192, 192), shine, shadow, 1.2, false}));
  EXPECT_EQ(LookOf(*w.setting),
            (ButtonLook{ColorNumber(182, 197, 197), shine, shadow, 1.3, false}));
  EXPECT_EQ(LookOf(*w.action), (ButtonLook{ColorNumber(189, 191, 181), shine, shadow, 1.3, false}));
  EXPECT_EQ(LookOf(*w.tool), (ButtonLook{ColorNumber(201, 190, 193), shine, shadow, 1.3, false}));
  EXPECT_EQ(LookOf(*w.slider),
            (SliderLook{ColorNumber(143, 149, 158), ColorNumber(255, 255, 255), shine, shadow}));
}

// Each place takes its colour from its own key; the backdrop is no key.
TEST_F(PrefsCallbackTest, EachColorComesFromItsOwnKey) {
  Theme(kDistinctTheme);
  EXPECT_EQ(Role(w.window, QPalette::Window), kBackdrop);
  // Trace: the plain button takes Button_Fill_Color 3 and the bevel Shine 1 and Shadow 2.
  EXPECT_EQ(LookOf(*w.plain), (ButtonLook{3, 1, 2, 1.2, false}));
  EXPECT_EQ(LookOf(*w.setting), (ButtonLook{9, 1, 2, 1.3, false})) << "bevel stays Shine/Shadow";
  EXPECT_EQ(LookOf(*w.action), (ButtonLook{10, 1, 2, 1.3, false}));
  EXPECT_EQ(LookOf(*w.tool), (ButtonLook{8, 1, 2, 1.3, false}));
  // Fill comes from Scroll_Fill_Color (4) and ForeColor from Scroll_Bar_Color (5), with the usual
  // Shine/Shadow bevel.
  EXPECT_EQ(LookOf(*w.slider), (SliderLook{4, 5, 1, 2}));

  // QComboBox and QListWidget take the textbox colours just as the text editors do.
  for (QWidget* edit :
       std::vector<QWidget*>{w.lineEdit, w.textEdit, w.plainEdit, w.combo, w.list}) {
    SCOPED_TRACE(edit->metaObject()->className());
    EXPECT_EQ(Role(*edit, QPalette::Base), 6);
    EXPECT_EQ(Role(*edit, QPalette::Text), 7);
  }
  for (QWidget* backdrop : std::vector<QWidget*>{w.group, w.frame}) {
    EXPECT_EQ(Role(*backdrop, QPalette::Window), kBackdrop) << backdrop->metaObject()->className();
    EXPECT_TRUE(backdrop->autoFillBackground());
  }
  // The label text colour is a constant, not a stored key.
  EXPECT_EQ(Role(*w.label, QPalette::WindowText), kLabelTextColor);
  EXPECT_FALSE(w.label->autoFillBackground()) << "a label is not a backdrop, though a QFrame";
  EXPECT_EQ(w.box->backColor, 0x123456) << "another kind is left alone, BackColor or not";
}

TEST_F(PrefsCallbackTest, OnlyAnExactSpecialTagMakesASpecialButton) {
  const struct {
    const char* tag;
    int32_t fill;
    double gradient;
  } cases[] = {
      {"", 3, 1.2},         {"Setting", 9, 1.3}, {"setting", 3, 1.2}, {"SETTING", 3, 1.2},
      {"Setting ", 3, 1.2}, {"Action", 10, 1.3}, {"action", 3, 1.2},  {"Tool", 8, 1.3},
      {"Tools", 3, 1.2},    {"Mode", 3, 1.2},    {"color", 3, 1.2},
  };
  for (const auto& c : cases) {
    // The same button is retagged and themed again in each case, so each case's result comes only
    // from its own tag.
    w.plain->SetTag(c.tag);
    Theme(kDistinctTheme);
    EXPECT_EQ(LookOf(*w.plain), (ButtonLook{c.fill, 1, 2, c.gradient, false}))
        << '"' << c.tag << '"';
  }
}

TEST_F(PrefsCallbackTest, AColorTaggedButtonKeepsItsLook) {
  // Every part of the look is set away from its default, so that a themed write to any of them
  // would show.
  w.swatch->SetBackColor(0x0000FF);
  w.swatch->SetHighlight(0x111111);
  w.swatch->SetShadow(0x222222);
  w.swatch->SetGradient(2.5);
  w.swatch->SetBorderless(true);
  const ButtonLook before = LookOf(*w.swatch);
  Theme("Borderless_Buttons=1\n");
  EXPECT_EQ(LookOf(*w.swatch), before);
  EXPECT_TRUE(LookOf(*w.plain).Borderless) << "while the others are themed";
}

// Buttons lose their border only at exactly 1; sliders go flat at anything
// but 0, with both bevel edges in the slider's fill.
TEST_F(PrefsCallbackTest, BorderlessSwitches) {
  const struct {
    const char* buttons;
    const char* scrollers;
    bool borderlessButtons;
    bool flatSliders;
  } cases[] = {
      {"0", "0", false, false},  {"1", "1", true, true},     {"2", "2", false, true},
      {"-1", "-1", false, true}, {"01", " 0 ", true, false}, {"yes", "no", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("Borderless_Buttons=") + c.buttons +
                 " Borderless_Scrollers=" + c.scrollers);
    // The switches are appended after the colour keys, so fill 4 and bevel 1/2 are known for the
    // slider checks.
    Theme(std::string(kDistinctTheme) + "Borderless_Buttons=" + c.buttons +
          "\nBorderless_Scrollers=" + c.scrollers + "\n");
    for (ZkButton* b : {w.plain, w.setting, w.action, w.tool})
      EXPECT_EQ(b->Borderless(), c.borderlessButtons) << b->Tag().toStdString();
    EXPECT_EQ(LookOf(*w.slider),
              c.flatSliders ? (SliderLook{4, 5, 4, 4}) : (SliderLook{4, 5, 1, 2}));
  }
}

// A second call sets every property again to the same values, and reads the
// store again.
TEST_F(PrefsCallbackTest, ASecondCallGivesTheSameLookFromTheStoreAsItIsNow) {
  Theme(kDistinctTheme);
  // The snapshot turns each look and every palette role of every control into text, so that one
  // comparison covers them all.
  const auto snapshot = [this] {
    std::vector<std::string> looks;
    for (ZkButton* b : {w.plain, w.setting, w.action, w.tool, w.swatch}) {
      const ButtonLook l = LookOf(*b);
      looks.push_back(std::to_string(l.BackColor) + " " + std::to_string(l.Highlight) + " " +
                      std::to_string(l.Shadow) + " " + std::to_string(l.Gradient) + " " +
                      std::to_string(l.Borderless));
    }
    const SliderLook s = LookOf(*w.slider);
    looks.push_back(std::to_string(s.BackColor) + " " + std::to_string(s.Highlight));
    for (QWidget* c : w.Controls)
      for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base,
                                       QPalette::Text, QPalette::Button, QPalette::ButtonText})
        looks.push_back(std::to_string(Role(*c, role)));
    looks.push_back(std::to_string(Role(w.window, QPalette::Window)));
    return looks;
  };
  const auto once = snapshot();
  PrefsCallback(w.window, w.Controls, file.Store());
  EXPECT_EQ(snapshot(), once);

  // The store is copied before the file is rewritten. It still sees the new text, because each
  // call reads the file afresh.
  const ThemeStore store = file.Store();
  file.WriteStartup("Button_Fill_Color=77\n");
  PrefsCallback(w.window, w.Controls, store);
  EXPECT_EQ(w.plain->BackColor(), 77);
  EXPECT_EQ(w.plain->Highlight(), ColorNumber(224, 224, 224)) << "keys no longer stored: defaults";
}

TEST_F(PrefsCallbackTest, AWindowWithNoControlsOnlyGetsItsBackground) {
  const ButtonLook before = LookOf(*w.plain);
  const int32_t labelText = Role(*w.label, QPalette::WindowText);
  file.WriteStartup(kDistinctTheme);
  // With an empty control list, only the window itself is themed.
  PrefsCallback(w.window, {}, file.Store());
  EXPECT_EQ(Role(w.window, QPalette::Window), kBackdrop);
  EXPECT_EQ(LookOf(*w.plain), before) << "children not listed are not walked";
  EXPECT_EQ(Role(*w.label, QPalette::WindowText), labelText);
}

// Colours go by name to a window or label that keeps them as properties,
// as the palette's own do.
TEST_F(PrefsCallbackTest, AWindowOrLabelWithAColorPropertyIsSetByName) {
  // The label is a child of the window, so it is deleted when the window goes out of scope.
  ColorWindow window;
  auto* label = new ColorLabel("Hue", &window);
  file.WriteStartup(kDistinctTheme);
  PrefsCallback(window, {label}, file.Store());
  EXPECT_EQ(window.backColor, kBackdrop);
  EXPECT_EQ(label->foreColor, kLabelTextColor);
}

// From the walk on, a failing step is skipped: the control's other steps and
// the next controls are still done. A Tag that cannot be read passes every
// Tag test, so all three special fills are written and the last one stays.
TEST_F(PrefsCallbackTest, AFailingStepIsSkippedAndTheWalkGoesOn) {
  // A separate ThemeWindow keeps the fixture's w untouched.
  ThemeWindow broken;
  auto* failing = new BrokenButton(&broken.window);
  failing->SetHighlight(0x0F0F0F);
  // The nullptr comes first and the failing button next, so that the plain button and the slider
  // after them show the walk went on.
  std::vector<QWidget*> controls{nullptr, failing, broken.plain, broken.slider};
  file.WriteStartup(std::string(kDistinctTheme) + "Borderless_Buttons=1\n");
  PrefsCallback(broken.window, controls, file.Store());

  // Trace: fill 8 is the last special fill written. Highlight keeps 0x0F0F0F because its write
  // threw. Shadow 2 and Borderless true show that the button's later steps were still done.
  EXPECT_EQ(LookOf(*failing), (ButtonLook{8, 0x0F0F0F, 2, 1.3, true}));
  EXPECT_EQ(LookOf(*broken.plain), (ButtonLook{3, 1, 2, 1.2, true}));
  EXPECT_EQ(LookOf(*broken.slider), (SliderLook{4, 5, 1, 2}));
}

}  // namespace

}  // namespace tavik

#include "prefs_callback_test.moc"
