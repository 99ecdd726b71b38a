/*
 * Tests StabiliserDialog, which writes Strength into the StabiliserSettings it is given whenever
 * the slider or the number changes. It keeps the two controls in step and clamps to 0 to 100. The
 * tests also check that the options menu opens it on the run's strength and that StabiliserMeaning
 * words each band.
 */
#include "window/stabiliser_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSlider>
#include <QSpinBox>

#include "palette/control_names.h"
#include "window/canvas_run.h"

namespace tavik {

namespace {

// The slider and the number move together and set the strength at once.
TEST(StabiliserDialog, ActsAtOnceWithinZeroToHundred) {
  StabiliserSettings settings;
  StabiliserDialog dialog(nullptr, settings);
  auto* slider = dialog.findChild<QSlider*>();
  auto* number = dialog.findChild<QSpinBox*>();
  ASSERT_TRUE(slider && number);
  slider->setValue(40);
  EXPECT_EQ(settings.Strength, 40);
  EXPECT_EQ(number->value(), 40);
  number->setValue(7);
  EXPECT_EQ(settings.Strength, 7);
  EXPECT_EQ(slider->value(), 7);
  // 250 is clamped to 100, and -3 to 0.
  dialog.SetStrength(250);
  EXPECT_EQ(settings.Strength, 100);
  dialog.SetStrength(-3);
  EXPECT_EQ(settings.Strength, 0);
}

TEST(StabiliserDialog, OpensFromTheOptionsMenuWithTheRunsStrength) {
  CanvasRun c;
  c.run.feel.stabiliser.Strength = 33;
  c.form.findChild<QAction*>(names::kStabiliserMenu)->trigger();
  StabiliserDialog& dialog = c.form.StabiliserOptions();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.findChild<QSlider*>()->value(), 33);
  dialog.SetStrength(60);
  EXPECT_EQ(c.run.feel.stabiliser.Strength, 60);
}

// The window speaks of smoothing and lag, not of pixels.
TEST(StabiliserDialog, SaysWhatAStrengthDoesInAPaintersWords) {
  const struct {
    int32_t strength;
    const char* starts;
  } cases[] = {{0, "Off"},     {1, "Light"},   {24, "Light"},  {26, "Medium"},
               {55, "Medium"}, {57, "Strong"}, {100, "Strong"}};
  for (const auto& c : cases) {
    const std::string meaning = StabiliserMeaning(c.strength);
    // rfind with position 0 is true only when the text starts with the given word.
    EXPECT_EQ(meaning.rfind(c.starts, 0), 0u) << c.strength << ": " << meaning;
    EXPECT_EQ(meaning.find("pixel"), std::string::npos) << c.strength;
  }
}

}  // namespace

}  // namespace tavik
