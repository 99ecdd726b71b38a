/*
 * Checks the horizontal slider through its public face: how its value is set in code, by name, by
 * mouse and by arrow key, and what its Change callback receives. It also checks how it paints the
 * bar, bevel and number, and where an error thrown from Change ends up. Every test builds its own
 * slider, most through Recorded, and reads results from the recorded changes or from a grabbed
 * image of the widget.
 */
#include "widgets/hprop.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/guarded_call.h"
#include "widgets/color_number.h"
#include "widgets/send_mouse.h"

namespace tavik {

namespace {

// A slider of the palette's size (1200 x 270 twips), range 1..255, that
// records every value its Change reports.
struct Recorded {
  HProp slider;
  std::vector<double> changes;

  Recorded() {
    // The mouse points below are in this 80 by 18 pixel frame, with the track's middle at y 9.
    slider.resize(80, 18);
    slider.SetMin(1);
    slider.SetMax(255);
    // Reads Value inside the callback, so each entry is the value already stored when Change
    // fires.
    slider.onChange = [this] { changes.push_back(slider.Value()); };
  }
};

TEST(HProp, CodeSetRaisesChangeBeforeReturningAndKeepsTheValue) {
  Recorded r;
  // Includes a repeated 200 and values outside 1..255: a code set raises Change every time and
  // neither clamps nor rounds.
  for (double value : {200.0, 200.0, 127.5, 0.0, 300.0, -4.0, 1e-3}) {
    r.changes.clear();
    r.slider.SetValue(value);
    ASSERT_EQ(r.changes, std::vector<double>{value}) << "raised once, with the value set";
    EXPECT_EQ(r.slider.Value(), value) << "kept as set";
  }
  // Setting the value by property name goes the same way and also raises Change.
  r.slider.setProperty("Value", 42.25);
  EXPECT_EQ(r.changes.back(), 42.25);
}

TEST(HProp, ChangingTheRangeLeavesTheValueAndRaisesNothing) {
  Recorded r;
  r.slider.SetValue(200);
  r.changes.clear();
  // Max now lies below the current 200, yet the value is not pulled into range.
  r.slider.SetMax(32);
  r.slider.setProperty("Min", 5);
  EXPECT_EQ(r.slider.Value(), 200);
  EXPECT_EQ(r.slider.Min(), 5);
  EXPECT_TRUE(r.changes.empty());
}

TEST(HProp, LeftDragGivesWholeValuesWithinTheRange) {
  Recorded r;
  Press(r.slider, QPointF(1, 9));
  EXPECT_EQ(r.slider.Value(), 1) << "the track's left end is Min";
  // Steps of 3.3 give 24 fractional positions, and each must still yield a whole value.
  for (double x = 2; x <= 79; x += 3.3) Drag(r.slider, QPointF(x, 9));
  Drag(r.slider, QPointF(200, 9));
  Drag(r.slider, QPointF(-50, 9));
  Release(r.slider, QPointF(-50, 9));
  ASSERT_GT(r.changes.size(), 20u);
  for (size_t i = 0; i < r.changes.size(); ++i) {
    const double v = r.changes[i];
    EXPECT_EQ(v, std::floor(v));
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 255);
    if (i > 0) {
      EXPECT_NE(v, r.changes[i - 1]) << "raised only when the value moves";
    }
  }
  // The second-last change comes from x = 200 and the last from x = -50. The release at -50 adds
  // nothing because the value is already 1.
  EXPECT_EQ(r.changes[r.changes.size() - 2], 255) << "beyond the right end is Max";
  EXPECT_EQ(r.changes.back(), 1);
}

TEST(HProp, OnlyTheLeftButtonMovesIt) {
  Recorded r;
  r.slider.SetValue(50);
  r.changes.clear();
  // A right press, a move with no button held and a right-button drag each leave the value alone.
  Press(r.slider, QPointF(70, 9), Qt::RightButton);
  Drag(r.slider, QPointF(60, 9), Qt::NoButton);
  Drag(r.slider, QPointF(60, 9), Qt::RightButton);
  EXPECT_TRUE(r.changes.empty());
  EXPECT_EQ(r.slider.Value(), 50);
}

TEST(HProp, ArrowKeysStepFromTheRoundedValueWithinTheRange) {
  struct KeyCase {
    double from;
    int key;
    double to;
  };
  // 10.4 rounds to 10 and steps to 9, and 10.6 rounds to 11 and steps to 12. 0 is below Min, so
  // either key lands on 1, and 300 - 1 = 299 is held to the Max of 255.
  const KeyCase cases[] = {
      {100, Qt::Key_Right, 101}, {100, Qt::Key_Up, 101},  {100, Qt::Key_Left, 99},
      {100, Qt::Key_Down, 99},   {10.4, Qt::Key_Left, 9}, {10.6, Qt::Key_Right, 12},
      {0, Qt::Key_Right, 1},     {0, Qt::Key_Left, 1},    {300, Qt::Key_Left, 255},
  };
  for (const KeyCase& c : cases) {
    Recorded r;
    r.slider.SetValue(c.from);
    r.changes.clear();
    EXPECT_TRUE(SendKey(r.slider, c.key));
    EXPECT_EQ(r.slider.Value(), c.to) << c.from << " key " << c.key;
    EXPECT_EQ(r.changes, std::vector<double>{c.to});
  }
  Recorded atEnd;
  atEnd.slider.SetValue(255);
  atEnd.changes.clear();
  SendKey(atEnd.slider, Qt::Key_Right);
  EXPECT_TRUE(atEnd.changes.empty()) << "no Change when the value stays";
  EXPECT_FALSE(SendKey(atEnd.slider, Qt::Key_A)) << "other keys pass on";
}

// The bar's colour at the track's left and right ends.
struct Ends {
  QColor left, right;
};

// Samples two pixels in from the left and three in from the right, inside the one-pixel bevel, so
// it reads the bar or the background rather than the frame.
Ends BarEnds(HProp& slider) {
  const QImage face = slider.grab().toImage();
  return {face.pixelColor(2, 2), face.pixelColor(slider.width() - 3, 2)};
}

TEST(HProp, DrawsTheBarFromThePropertiesSetByName) {
  HProp slider;
  slider.resize(80, 18);
  slider.setProperty("Min", 1);
  slider.setProperty("Max", 255);
  slider.setProperty("BackColor", ColorNumber(143, 149, 158));
  slider.setProperty("ForeColor", ColorNumber(255, 255, 255));
  slider.setProperty("Highlight", ColorNumber(224, 224, 224));
  slider.setProperty("Shadow", ColorNumber(32, 32, 32));
  const QColor back(143, 149, 158), bar(255, 255, 255);

  struct BarCase {
    double value;
    QColor left, right;
  };
  // 0 and 1000 lie outside the range: the bar is empty at or below Min and full at or above Max,
  // although the stored value stays unclamped.
  const BarCase cases[] = {
      {1, back, back}, {128, bar, back}, {255, bar, bar}, {0, back, back}, {1000, bar, bar},
  };
  for (const BarCase& c : cases) {
    slider.SetValue(c.value);
    const Ends ends = BarEnds(slider);
    EXPECT_EQ(ends.left, c.left) << c.value;
    EXPECT_EQ(ends.right, c.right) << c.value;
  }
  const QImage face = slider.grab().toImage();
  // The bevel takes Highlight at the top left corner and Shadow at the bottom right.
  EXPECT_EQ(face.pixelColor(0, 0), QColor(224, 224, 224));
  EXPECT_EQ(face.pixelColor(79, 17), QColor(32, 32, 32));
}

TEST(HProp, TheValueIsShownAsAWholeNumber) {
  // Halves round to even, so 2.5 shows as 2, and -0.4 shows as 0 with no minus sign.
  const std::pair<double, const char*> shown[] = {{14.9333, "15"}, {211.976, "212"}, {0, "0"},
                                                  {2.5, "2"},      {-0.4, "0"},      {255, "255"}};
  for (const auto& [value, text] : shown) EXPECT_EQ(HProp::ValueText(value), text) << value;
  HProp slider;
  slider.resize(80, 18);
  slider.SetValue(15);
  const QImage whole = slider.grab().toImage();
  slider.SetValue(14.9333);
  EXPECT_EQ(slider.grab().toImage(), whole) << "same bar, same number";
  slider.SetValue(16);
  EXPECT_NE(slider.grab().toImage(), whole);
}

// The number is one dark colour on both sides of the bar's end, over the
// default theme's white bar and grey background.
TEST(HProp, TheNumberIsNotCutByTheBarsEnd) {
  HProp slider;
  slider.resize(80, 18);
  slider.SetBackColor(ColorNumber(143, 149, 158));
  slider.SetForeColor(ColorNumber(255, 255, 255));
  slider.SetMax(100);
  slider.SetValue(50);  // the bar ends at the middle of the number "50"
  const QImage face = slider.grab().toImage();
  int darkLeft = 0, darkRight = 0;
  // Counts pixels darker than grey 60 in a 40-pixel band around the middle, split at x 40 where
  // the bar ends. Text drawn in one colour then gives both halves dark pixels.
  for (int y = 2; y < 16; ++y)
    for (int x = 20; x < 60; ++x)
      if (qGray(face.pixel(x, y)) < 60) (x < 40 ? darkLeft : darkRight) += 1;
  EXPECT_GT(darkLeft, 5);
  EXPECT_GT(darkRight, 5);
}

// A global, because the handler lambda below captures nothing.
std::string reachedTopLevel;

TEST(HProp, ChangeErrorsGoToTheCodeThatSetTheValueOrToTheTopLevel) {
  Recorded r;
  r.slider.onChange = [] { throw std::runtime_error("change failed"); };
  // A set made in code passes the exception straight to its caller.
  EXPECT_THROW(r.slider.SetValue(3), std::runtime_error);

  // A mouse press has no calling code to receive the error, so the slider hands it to the
  // top-level handler. The previous handler is put back right after the press.
  const TopLevelErrorHandler previous =
      SetTopLevelErrorHandler([](const std::exception& e) { reachedTopLevel = e.what(); });
  Press(r.slider, QPointF(70, 9));
  SetTopLevelErrorHandler(previous);
  EXPECT_EQ(reachedTopLevel, "change failed");
}

}  // namespace

}  // namespace tavik
