#include "script/script_names.h"

#include <cstdio>
#include <functional>
#include <map>

#include "canvas/run.h"
#include "script/script_parser.h"
#include "startup/form1.h"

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
  static const std::map<std::string, Reader> names = {
      {"Zoom", F([](Run& r) { return r.view.Zoom; })},
      {"PanX", I([](Run& r) { return r.view.PanX; })},
      {"PanY", I([](Run& r) { return r.view.PanY; })},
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
      {"UndoRecords", I([](Run& r) { return int64_t(r.undo.records()); })},
      {"Caption", [](Run&, Form1& f) { return f.Caption(); }},
      {"Running", [](Run&, Form1& f) { return std::string(f.Running() ? "1" : "0"); }},
  };
  return names;
}

// "Pixel:X:Y", "Preview:X:Y", "Coverage:X:Y": the kind and the position.
bool SplitPixelName(const std::string& name, std::string& kind, int& x, int& y) {
  const size_t first = name.find(':'), second = name.find(':', first + 1);
  if (first == std::string::npos || second == std::string::npos) return false;
  kind = name.substr(0, first);
  if (kind != "Pixel" && kind != "Preview" && kind != "Coverage") return false;
  double fx, fy;
  if (!ParseNumber(name.substr(first + 1, second - first - 1), fx) ||
      !ParseNumber(name.substr(second + 1), fy) || fx != int(fx) || fy != int(fy))
    return false;
  x = int(fx);
  y = int(fy);
  return true;
}

std::optional<std::string> ReadPixel(const std::string& kind, int x, int y, Run& run) {
  const CanvasPlanes& p = run.planes;
  if (x < 0 || y < 0 || x >= p.ImageWidth || y >= p.ImageHeight) return std::nullopt;
  if (kind == "Coverage") return std::to_string(p.FXBuffer.at(x, y));
  const bool preview = kind == "Preview";
  const Plane& r = preview ? p.RPreview : p.RPlane;
  const Plane& g = preview ? p.GPreview : p.GPlane;
  const Plane& b = preview ? p.BPreview : p.BPlane;
  return std::to_string(r.at(x, y)) + " " + std::to_string(g.at(x, y)) + " " +
         std::to_string(b.at(x, y));
}

}  // namespace

std::string FormatFloat(float value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", double(value));
  return text;
}

std::string FormatBool(bool value) { return value ? "True" : "False"; }

bool IsKnownName(const std::string& name) {
  std::string kind;
  int x, y;
  return Variables().count(name) > 0 || SplitPixelName(name, kind, x, y);
}

std::optional<std::string> ReadName(const std::string& name, Run& run, Form1& form) {
  if (auto it = Variables().find(name); it != Variables().end()) return it->second(run, form);
  std::string kind;
  int x, y;
  if (SplitPixelName(name, kind, x, y)) return ReadPixel(kind, x, y, run);
  return std::nullopt;
}
