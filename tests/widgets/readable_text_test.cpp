#include "widgets/readable_text.h"

#include <gtest/gtest.h>

#include "widgets/color_number.h"

namespace tavik {

namespace {

TEST(ReadableText, ContrastRatioRunsFromOneToTwentyOne) {
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21, 1e-9);
  EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21, 1e-9);
  EXPECT_NEAR(ContrastRatio(QColor(143, 149, 158), QColor(143, 149, 158)), 1, 1e-9);
  EXPECT_NEAR(ContrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
}

// The slider colours the defaults give: the palette's design colours, the
// theme's default keys, the slider's own defaults. The number must reach
// 4.5:1 over both the bar and the background, a plate taking over where
// black and white cannot.
TEST(ReadableText, TheNumberReadsOverBothColorsOfEverySliderDefault) {
  struct Pair {
    const char* what;
    int32_t back, bar;
  };
  const Pair defaults[] = {{"design", 0x9E958F, 0xE0E0E0},
                           {"theme keys", 10392975, 16777215},
                           {"slider", 0x8F959E, 0xE0E0E0},
                           {"black and white", 0, 0xFFFFFF}};
  for (const Pair& p : defaults) {
    const QColor back = ColorFromNumber(p.back), bar = ColorFromNumber(p.bar);
    const ReadableText r = ReadableTextOver(back, bar);
    if (r.plate) {
      EXPECT_GE(ContrastRatio(r.text, r.plateColor), kReadableContrast) << p.what;
    } else {
      EXPECT_GE(ContrastRatio(r.text, back), kReadableContrast) << p.what;
      EXPECT_GE(ContrastRatio(r.text, bar), kReadableContrast) << p.what;
    }
  }
  EXPECT_FALSE(ReadableTextOver(ColorFromNumber(10392975), Qt::white).plate);
  EXPECT_EQ(ReadableTextOver(ColorFromNumber(10392975), Qt::white).text, QColor(Qt::black));
  EXPECT_TRUE(ReadableTextOver(Qt::black, Qt::white).plate);
}

}  // namespace

}  // namespace tavik
