// The canvas window's keys from the desktop: Ctrl+Z undoes as "u" does, and
// keys typed on the palette reach the canvas; the painter's settings.
#include "window/form1.h"
#include "window/key_codes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "palette/form2.h"
#include "palette/palette_tools.h"
#include "widgets/hprop.h"
#include "widgets/send_mouse.h"
#include "widgets/zk_button.h"
#include "window/canvas_run.h"

namespace tavik {

namespace {

// Paints a short stroke through Form1's own mouse handlers at size 4. This leaves exactly one undo
// record, which the tests assert.
void PaintAStroke(CanvasRun& c) {
  c.run.tools.SizeSetting = 4;
  c.form.Form_MouseDown(1, 0, 10, 10);
  for (float x : {15.0f, 20.0f, 25.0f}) c.form.Form_MouseMove(1, 0, x, 12);
  c.form.Form_MouseUp(1, 0, 30, 14);
}

TEST(Form1Keys, CtrlZUndoesAsTheUKeyDoes) {
  // Runs the same check twice, sending Ctrl+Z once to the canvas window and once to the palette.
  // The unary plus turns each captureless lambda into a plain function pointer, so both fit one
  // initializer list.
  for (QWidget* (*target)(CanvasRun&) :
       {+[](CanvasRun& c) -> QWidget* { return &c.form; },
        +[](CanvasRun& c) -> QWidget* { return c.form.palette(); }}) {
    CanvasRun c;
    const auto white = c.Picture();
    PaintAStroke(c);
    ASSERT_NE(c.Picture(), white);
    ASSERT_EQ(c.run.undo.Records(), 1u);
    // The text is character 26, the control character a desktop sends with Ctrl+Z.
    c.Key(*target(c), QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
    EXPECT_EQ(c.Picture(), white);
    EXPECT_EQ(c.run.undo.Records(), 0u);
  }
}

TEST(Form1Keys, KeyAsciiTable) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    int16_t ascii;
  };
  // Only Ctrl+Z without Shift becomes 'u'. Ctrl+Shift+Z keeps 26, while a non-ASCII letter and a
  // bare modifier key give 0.
  const Case cases[] = {
      {Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)), 'u'},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QString(QChar(26)), 26},
      {Qt::Key_Z, Qt::NoModifier, "z", 'z'},
      {Qt::Key_U, Qt::NoModifier, "u", 'u'},
      {Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)), 0},
      {Qt::Key_Shift, Qt::ShiftModifier, "", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyAscii(c.key, c.modifiers, c.text), c.ascii) << c.text.toStdString();
}

// The comma held on the palette is the canvas's pick mode; Ctrl+= released
// there zooms the canvas.
TEST(Form1Keys, KeysTypedOnThePaletteReachTheCanvas) {
  CanvasRun c;
  Form2& palette = *c.form.palette();
  c.Key(palette, QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, ",");
  EXPECT_TRUE(c.run.view.PickColorMode);
  // The release goes to the size slider inside the palette, and it still ends pick mode.
  c.Key(*palette.Control("HProp1"), QEvent::KeyRelease, Qt::Key_Comma, Qt::NoModifier, ",");
  EXPECT_FALSE(c.run.view.PickColorMode);
  // The zoom key acts on its release, stepping 1.0 to 1.25.
  c.Key(palette, QEvent::KeyRelease, Qt::Key_Equal, Qt::ControlModifier, "=");
  EXPECT_EQ(c.run.view.Zoom, 1.25f);
}

// Ctrl counts as it was when "=" went down: a quick press where Ctrl comes
// up first still zooms, and a held key repeats.
TEST(Form1Keys, ZoomKeysJudgeCtrlAtThePressAndRepeatWhileHeld) {
  CanvasRun c;
  c.Key(c.form, QEvent::KeyPress, Qt::Key_Equal, Qt::ControlModifier, "=");
  // Ctrl is already up at this release, yet the zoom still happens because Ctrl counted at the
  // press.
  c.Key(c.form, QEvent::KeyRelease, Qt::Key_Equal, Qt::NoModifier, "=");
  EXPECT_EQ(c.run.view.Zoom, 1.25f);
  c.Key(c.form, QEvent::KeyPress, Qt::Key_Minus, Qt::ControlModifier, "-");
  // Autorepeat presses carry the fifth constructor argument set to true.
  for (int repeat = 0; repeat < 2; ++repeat) {
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Minus, Qt::ControlModifier, "-", true);
    QCoreApplication::sendEvent(&c.form, &held);
  }
  // From 1.25, the first press did not zoom, while the two repeats stepped to 1.0 and then 0.75.
  // The release below takes the last step, to 0.5.
  EXPECT_EQ(c.run.view.Zoom, 0.75f);
  c.Key(c.form, QEvent::KeyRelease, Qt::Key_Minus, Qt::ControlModifier, "-");
  EXPECT_EQ(c.run.view.Zoom, 0.5f);
  EXPECT_NE(c.form.Caption().find("zoom = 50"), std::string::npos);
}

TEST(Form1Keys, CtrlYAndCtrlShiftZRedoOnTheCanvasAndThePalette) {
  CanvasRun c;
  const auto white = c.Picture();
  PaintAStroke(c);
  const auto painted = c.Picture();
  c.Key(c.form, QEvent::KeyPress, Qt::Key_U, Qt::NoModifier, "u");
  ASSERT_EQ(c.Picture(), white);
  // Character 25 is Ctrl+Y, and sending it to the palette redoes the stroke.
  c.Key(*c.form.palette(), QEvent::KeyPress, Qt::Key_Y, Qt::ControlModifier, QString(QChar(25)));
  EXPECT_EQ(c.Picture(), painted);
  c.Key(c.form, QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
  ASSERT_EQ(c.Picture(), white);
  // Ctrl+Shift+Z redoes, matching KeyAscii keeping 26 for it rather than 'u'.
  c.Key(c.form, QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier,
        QString(QChar(26)));
  EXPECT_EQ(c.Picture(), painted);
}

// The outline follows the size at once: its radius is read from the tools.
TEST(Form1Keys, BracketsStepTheSizeSliderWithinItsRange) {
  CanvasRun c;
  HProp& size = c.form.palette()->Slider("HProp1");
  c.Key(c.form, QEvent::KeyPress, Qt::Key_BracketRight, Qt::NoModifier, "]");
  // The size starts at 2, and one "]" gives 3.
  EXPECT_EQ(size.Value(), 3);
  EXPECT_EQ(c.run.tools.SizeSetting, 3.0f);
  // Five "[" presses from 3 stop at 1, the bottom of the slider's range.
  for (int i = 0; i < 5; ++i)
    c.Key(*c.form.palette(), QEvent::KeyPress, Qt::Key_BracketLeft, Qt::NoModifier, "[");
  EXPECT_EQ(c.run.tools.SizeSetting, 1.0f);
}

// Closing writes the painter's settings; the next run opens with them.
TEST(Form1Settings, ToolSizeModeAndColorComeBackInTheNextRun) {
  // The temporary directory and its settings file go away when the test ends.
  QTemporaryDir dir;
  const std::string file = dir.filePath("tavik.conf").toStdString();
  {
    CanvasRun first(60, 40, file);
    Form2& palette = *first.form.palette();
    // The checks on the second run read these back: HProp1 as size 12, HProp3 as ColorG 200, blend
    // mode 7, and the preset's button held down.
    palette.ToolButton_MouseDown(kToolPresets[3]);
    palette.ModeMenuItem_Click(kBlendModes[7]);
    palette.Slider("HProp1").SetValue(12);
    palette.Slider("HProp3").SetValue(200);
    // Closing writes the settings. The inner scope ends the first run before the second one reads
    // the file.
    first.form.close();
    EXPECT_FALSE(first.form.Running());
  }
  CanvasRun second(60, 40, file);
  EXPECT_EQ(second.run.tools.SizeSetting, 12.0f);
  EXPECT_EQ(second.run.tools.GelShading, 1);
  EXPECT_EQ(second.run.tools.BlendMode, 7);
  EXPECT_EQ(second.run.color.ColorG, 200.0f);
  EXPECT_TRUE(second.form.palette()->Button(kToolPresets[3].button).Value());

  // An empty settings path, the default, means nothing is read, so the size stays at its default
  // of 2.
  CanvasRun unremembered;  // tests and scripts: nothing read
  EXPECT_EQ(unremembered.run.tools.SizeSetting, 2.0f);
}

}  // namespace

}  // namespace tavik
