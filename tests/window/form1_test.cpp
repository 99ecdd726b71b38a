// The canvas window's keys from the desktop: Ctrl+Z undoes as "u" does, and
// keys typed on the palette reach the canvas.
#include "window/form1.h"

#include <gtest/gtest.h>

#include "palette/form2.h"
#include "widgets/send_mouse.h"
#include "window/canvas_run.h"

namespace tavik {

namespace {

void PaintAStroke(CanvasRun& c) {
  c.run.tools.SizeSetting = 4;
  c.form.Form_MouseDown(1, 0, 10, 10);
  for (float x : {15.0f, 20.0f, 25.0f}) c.form.Form_MouseMove(1, 0, x, 12);
  c.form.Form_MouseUp(1, 0, 30, 14);
}

TEST(Form1Keys, CtrlZUndoesAsTheUKeyDoes) {
  for (QWidget* (*target)(CanvasRun&) :
       {+[](CanvasRun& c) -> QWidget* { return &c.form; },
        +[](CanvasRun& c) -> QWidget* { return c.form.palette(); }}) {
    CanvasRun c;
    const auto white = c.Picture();
    PaintAStroke(c);
    ASSERT_NE(c.Picture(), white);
    ASSERT_EQ(c.run.undo.records(), 1u);
    c.Key(*target(c), QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
    EXPECT_EQ(c.Picture(), white);
    EXPECT_EQ(c.run.undo.records(), 0u);
  }
}

TEST(Form1Keys, KeyAsciiTable) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    int16_t ascii;
  };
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
  c.Key(*palette.Control("HProp1"), QEvent::KeyRelease, Qt::Key_Comma, Qt::NoModifier, ",");
  EXPECT_FALSE(c.run.view.PickColorMode);
  c.Key(palette, QEvent::KeyRelease, Qt::Key_Equal, Qt::ControlModifier, "=");
  EXPECT_EQ(c.run.view.Zoom, 1.25f);
}

}  // namespace

}  // namespace tavik
