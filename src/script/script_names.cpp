/*
 * Turns the names a script may read into text. There are three forms. A fixed table covers run and
 * window variables. KIND:X:Y pixel names cover the canvas planes or a palette picture box.
 * CONTROL.PROPERTY names cover palette controls and the palette window. IsKnownName checks only a
 * name's form, while ReadName gives the value, or nothing when there is no palette or the pixel
 * lies outside the image. Floats are written with nine significant digits and booleans as True or
 * False.
 */
#include "script/script_names.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>

#include "app/run.h"
#include "engine/pressure_curve.h"
#include "palette/control_names.h"
#include "palette/form2.h"
#include "palette/form2_layout.h"
#include "palette/picture_box.h"
#include "script/script_parser.h"
#include "window/form1.h"

namespace tavik {

namespace {

using Reader = std::function<std::string(Run&, Form1&)>;

template <typename Get>
Reader F(Get get) {
  return [get](Run& r, Form1&) { return FormatFloat(get(r)); };
}
template <typename Get>
Reader I(Get get) {
  return [get](Run& r, Form1&) { return std::to_string(get(r)); };
}
template <typename Get>
Reader B(Get get) {
  return [get](Run& r, Form1&) { return FormatBool(get(r)); };
}

const std::map<std::string, Reader>& Variables() {
  // Built once on first use and then shared; the keys are matched exactly, case included.
  static const std::map<std::string, Reader> names = {
      {"Zoom", F([](Run& r) { return r.view.Zoom; })},
      {"PanX", I([](Run& r) { return r.view.PanX; })},
      {"PanY", I([](Run& r) { return r.view.PanY; })},
      {"ViewAngle", F([](Run& r) { return r.view.Angle; })},
      {"ViewMirror", B([](Run& r) { return r.view.Mirror; })},
      {"ImageWidth", I([](Run& r) { return r.planes.ImageWidth; })},
      {"ImageHeight", I([](Run& r) { return r.planes.ImageHeight; })},
      {"UndoLimit", I([](Run& r) { return r.undo.UndoLimit; })},
      {"SizeSetting", F([](Run& r) { return r.tools.SizeSetting; })},
      {"PressSetting", F([](Run& r) { return r.tools.PressSetting; })},
      {"OpacitySetting", F([](Run& r) { return r.tools.OpacitySetting; })},
      {"StepSetting", F([](Run& r) { return r.tools.StepSetting; })},
      {"PaperSetting", I([](Run& r) { return r.tools.PaperSetting; })},
      {"BrushProfile", I([](Run& r) { return r.tools.BrushProfile; })},
      {"GelShading", I([](Run& r) { return r.tools.GelShading; })},
      {"BlendMode", I([](Run& r) { return r.tools.BlendMode; })},
      {"ColorR", F([](Run& r) { return r.color.ColorR; })},
      {"ColorG", F([](Run& r) { return r.color.ColorG; })},
      {"ColorB", F([](Run& r) { return r.color.ColorB; })},
      {"ColorH", I([](Run& r) { return r.color.ColorH; })},
      {"ColorS", I([](Run& r) { return r.color.ColorS; })},
      {"ColorV", I([](Run& r) { return r.color.ColorV; })},
      {"PickColorMode", B([](Run& r) { return r.view.PickColorMode; })},
      {"StrokePointCount", I([](Run& r) { return r.stroke.StrokePointCount; })},
      {"StampTravel", F([](Run& r) { return r.stroke.StampTravel; })},
      {"TabletActive", B([](Run& r) { return r.pen.TabletActive; })},
      {"PenInProximity", B([](Run& r) { return r.pen.PenInProximity; })},
      {"PenX", F([](Run& r) { return r.pen.PenX; })},
      {"PenY", F([](Run& r) { return r.pen.PenY; })},
      {"PenPressure", F([](Run& r) { return r.pen.PenPressure; })},
      {"PenAltitude", F([](Run& r) { return r.pen.PenAltitude; })},
      {"TabletExtentX", I([](Run& r) { return r.pen.TabletExtentX; })},
      {"TabletExtentY", I([](Run& r) { return r.pen.TabletExtentY; })},
      {"PaperWidth", I([](Run& r) { return r.planes.PaperWidth; })},
      {"PaperHeight", I([](Run& r) { return r.planes.PaperHeight; })},
      {"StabiliserStrength", I([](Run& r) { return r.feel.stabiliser.Strength; })},
      {"PressurePreset",
       [](Run& r, Form1&) {
         // A curve that matches no preset reads as "own".
         const auto preset = PresetOf(r.feel.pressureCurve);
         return std::string(preset ? PresetName(*preset) : "own");
       }},
      {"PressureMinimum", F([](Run& r) { return r.feel.pressureCurve.MinimumSize; })},
      {"UndoRecords", I([](Run& r) { return int64_t(r.undo.Records()); })},
      {"RedoRecords", I([](Run& r) { return int64_t(r.undo.RedoRecords()); })},
      {"Caption", [](Run&, Form1& f) { return f.Caption(); }},
      {"Running", [](Run&, Form1& f) { return std::string(f.Running() ? "1" : "0"); }},
  };
  return names;
}

bool IsPictureBox(const std::string& name) {
  const ControlSpec* design = FindControlSpec(name);
  return design && design->kind == LayoutKind::Picture;
}

// "Pixel:X:Y", "Preview:X:Y", "Coverage:X:Y", "Alpha:X:Y", "PreviewAlpha:X:Y",
// and "Picker:X:Y" for a picture box: the kind and the position.
bool SplitPixelName(const std::string& name, std::string& kind, int& x, int& y) {
  // With no colon, first is npos and first + 1 wraps to 0, so the second search fails too; both
  // results are checked.
  const size_t first = name.find(':'), second = name.find(':', first + 1);
  if (first == std::string::npos || second == std::string::npos) return false;
  kind = name.substr(0, first);
  if (kind != "Pixel" && kind != "Preview" && kind != "Coverage" && kind != "Alpha" &&
      kind != "PreviewAlpha" && !IsPictureBox(kind))
    return false;
  // A whole number an int holds; anything else names no pixel.
  const auto whole = [](double v) {
    // 3.0 passes as 3, while 3.5 and 3e10 fail: one has a fraction and the other is beyond an int.
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() &&
           v == std::trunc(v);
  };
  double fx, fy;
  if (!ParseNumber(name.substr(first + 1, second - first - 1), fx) ||
      !ParseNumber(name.substr(second + 1), fy) || !whole(fx) || !whole(fy))
    return false;
  x = int(fx);
  y = int(fy);
  return true;
}

std::optional<std::string> ReadPixel(const std::string& kind, int x, int y, Run& run, Form1& form) {
  if (IsPictureBox(kind)) {
    // A picture box is read through the palette window, so without one there is no value; its
    // position is not range checked here.
    if (!form.palette()) return std::nullopt;
    return std::to_string(form.palette()->Picture(kind).Point(float(x), float(y)));
  }
  const CanvasPlanes& p = run.planes;
  // A position outside the image gives no value, so the planes are read only inside it.
  if (x < 0 || y < 0 || x >= p.ImageWidth || y >= p.ImageHeight) return std::nullopt;
  if (kind == "Coverage") return std::to_string(p.FXBuffer.At(x, y));
  // A picture without alpha is opaque everywhere.
  if (kind == "Alpha") return std::to_string(p.HasAlpha() ? p.APlane.At(x, y) : 255);
  if (kind == "PreviewAlpha") return std::to_string(p.HasAlpha() ? p.APreview.At(x, y) : 255);
  // Pixel and Preview give three numbers, red, green and blue, spaced, such as "255 128 0".
  const bool preview = kind == "Preview";
  const Plane& r = preview ? p.RPreview : p.RPlane;
  const Plane& g = preview ? p.GPreview : p.GPlane;
  const Plane& b = preview ? p.BPreview : p.BPlane;
  return std::to_string(r.At(x, y)) + " " + std::to_string(g.At(x, y)) + " " +
         std::to_string(b.At(x, y));
}

// "CONTROL.PROPERTY" of a palette control, and Form2's own.
bool SplitControlName(const std::string& name, std::string& control, std::string& property) {
  // The split is at the first dot, so any later dot stays in the property, which then matches no
  // known one.
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return false;
  control = name.substr(0, dot);
  property = name.substr(dot + 1);
  return true;
}

bool OneOf(const std::string& word, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (word == w) return true;
  return false;
}

bool IsKnownProperty(const std::string& control, const std::string& property) {
  // The palette window is checked before the control table and knows only its colour and size.
  if (control == names::kPaletteWindow)
    return OneOf(property, {"BackColor", "ScaleWidth", "ScaleHeight"});
  const ControlSpec* design = FindControlSpec(control);
  if (!design) return false;
  // Position and size are known for every designed control; the other properties depend on its
  // kind, and a kind not listed has only those four.
  if (OneOf(property, {"Left", "Top", "ScaleWidth", "ScaleHeight"})) return true;
  switch (design->kind) {
    case LayoutKind::Button:
      return OneOf(property, {"Value", "Caption", "BackColor", "ForeColor", "Highlight", "Shadow",
                              "Gradient", "Borderless", "Tag"});
    case LayoutKind::Slider:
      return OneOf(property, {"Value", "BackColor", "ForeColor", "Highlight", "Shadow", "Tag"});
    case LayoutKind::Label: return OneOf(property, {"Caption", "ForeColor"});
    case LayoutKind::Picture: return property == "BackColor";
    default: return false;
  }
}

std::string FormatDouble(double value) {
  char text[40];
  // Uses the same nine digits as FormatFloat, so a double property prints like a float variable.
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string FormatVariant(const QVariant& value) {
  // Bool, double and int are formatted like the variables. Anything else uses QVariant's text,
  // which is empty for an invalid variant, such as a property the widget lacks.
  switch (value.typeId()) {
    case QMetaType::Bool: return FormatBool(value.toBool());
    case QMetaType::Double: return FormatDouble(value.toDouble());
    case QMetaType::Int: return std::to_string(value.toInt());
    default: return value.toString().toStdString();
  }
}

std::optional<std::string> ReadProperty(const std::string& control, const std::string& property,
                                        Form1& form) {
  const Form2* palette = form.palette();
  if (!palette) return std::nullopt;
  const QWidget* widget = control == names::kPaletteWindow ? palette : palette->Control(control);
  // Left, Top, ScaleWidth and ScaleHeight come from the widget's geometry; every other property is
  // read as a Qt property by its name.
  if (property == "Left") return std::to_string(widget->x());
  if (property == "Top") return std::to_string(widget->y());
  if (property == "ScaleWidth") return std::to_string(widget->width());
  if (property == "ScaleHeight") return std::to_string(widget->height());
  return FormatVariant(widget->property(property.c_str()));
}

}  // namespace

std::string FormatFloat(float value) {
  char text[40];
  // Nine significant digits let any float read back to the same value; 0.1f prints as 0.100000001.
  std::snprintf(text, sizeof text, "%.9g", double(value));
  return text;
}

std::string FormatBool(bool value) { return value ? "True" : "False"; }

// Checks only the name's form and needs no run or window. A pixel name passes even outside the
// image, where ReadName later gives nothing.
bool IsKnownName(const std::string& name) {
  std::string kind;
  int x, y;
  std::string control, property;
  return Variables().count(name) > 0 || SplitPixelName(name, kind, x, y) ||
         (SplitControlName(name, control, property) && IsKnownProperty(control, property));
}

std::optional<std::string> ReadName(const std::string& name, Run& run, Form1& form) {
  // The table is searched first, so a variable name is never read as a pixel or a property.
  if (auto it = Variables().find(name); it != Variables().end()) return it->second(run, form);
  std::string kind;
  int x, y;
  if (SplitPixelName(name, kind, x, y)) return ReadPixel(kind, x, y, run, form);
  std::string control, property;
  if (SplitControlName(name, control, property) && IsKnownProperty(control, property))
    return ReadProperty(control, property, form);
  return std::nullopt;
}

}  // namespace tavik
