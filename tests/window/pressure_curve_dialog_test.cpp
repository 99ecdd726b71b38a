/*
 * Tests PressureCurveDialog, which edits the PressureCurve it is given in place. The preset list
 * and the minimum act at once and leave each other alone. Dragging a point on the editor makes an
 * own curve, and the options menu opens the dialog on the run's curve.
 */
#include "window/pressure_curve_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QSpinBox>

#include "palette/control_names.h"
#include "widgets/send_mouse.h"
#include "window/canvas_run.h"
#include "window/pressure_curve_editor.h"

namespace tavik {

namespace {

TEST(PressureCurveDialog, PresetsAndTheMinimumActAtOnce) {
  PressureCurve curve;
  PressureCurveDialog dialog(nullptr, curve);
  auto* presets = dialog.findChild<QComboBox*>("PressurePreset");
  auto* minimum = dialog.findChild<QSpinBox*>("PressureMinimum");
  ASSERT_TRUE(presets && minimum);
  EXPECT_EQ(presets->currentText(), "Linear");
  // Emitting activated by hand stands in for the user's pick, and index 2 is Hard.
  presets->activated(2);  // as the user choosing Hard
  EXPECT_EQ(PresetOf(curve), PressurePreset::Hard);
  minimum->setValue(30);
  EXPECT_EQ(curve.MinimumSize, 30);
  EXPECT_EQ(PresetOf(curve), PressurePreset::Hard) << "the minimum keeps the preset";
  dialog.ChoosePreset(PressurePreset::Soft);
  EXPECT_EQ(presets->currentText(), "Soft");
  EXPECT_EQ(curve.MinimumSize, 30) << "a preset keeps the minimum";
  // 140 is clamped to 100, and the spin box shows the clamped value.
  dialog.SetMinimum(140);
  EXPECT_EQ(curve.MinimumSize, 100);
  EXPECT_EQ(minimum->value(), 100);
}

// Dragging the middle point to the top of the graph gives full size at half
// pressure: a curve of the user's own.
TEST(PressureCurveDialog, DraggingAPointMakesACurveOfOnesOwn) {
  PressureCurve curve;
  PressureCurveDialog dialog(nullptr, curve);
  PressureCurveEditor& editor = dialog.Editor();
  editor.resize(220, 180);
  const QPointF middle = editor.PointAt(2);
  Press(editor, middle);
  // The release at y -40, above the editor, leaves the dragged point at 1, the top of the graph.
  Drag(editor, QPointF(middle.x(), -40));
  Release(editor, QPointF(middle.x(), -40));
  EXPECT_EQ(curve.Points[2], 1);
  // Point 1 keeps its 0.25, so the curve is the user's own and matches no preset.
  EXPECT_EQ(curve.Points[1], 0.25f) << "the others stay";
  EXPECT_EQ(PresetOf(curve), std::nullopt);
  EXPECT_EQ(dialog.findChild<QComboBox*>("PressurePreset")->currentText(), "Own curve");
  EXPECT_FLOAT_EQ(CurvedPressure(curve, 0.5f), 1);
}

TEST(PressureCurveDialog, OpensFromTheOptionsMenuAndSetsTheRunsCurve) {
  CanvasRun c;
  c.form.findChild<QAction*>(names::kPressureCurveMenu)->trigger();
  PressureCurveDialog& dialog = c.form.PressureCurveOptions();
  EXPECT_TRUE(dialog.isVisible());
  dialog.ChoosePreset(PressurePreset::Hard);
  EXPECT_EQ(PresetOf(c.run.feel.pressureCurve), PressurePreset::Hard);
}

}  // namespace

}  // namespace tavik
