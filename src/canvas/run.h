#pragma once
// The state of one run, one struct per owner, created by Main and passed by
// reference for the whole run.
#include <memory>
#include <ostream>
#include <string>

#include "canvas/display.h"
#include "canvas/planes.h"
#include "canvas/undo_history.h"
#include "canvas/view_state.h"
#include "engine/color_state.h"
#include "engine/lookup_tables.h"
#include "engine/stroke_path.h"
#include "engine/tool_settings.h"
#include "input/pen_state.h"
#include "outside/host.h"

// What a drag on the canvas keeps from its press.
struct CaptureState {
  bool ButtonDown = false;
  float DragStartX = 0, DragStartY = 0;  // pointer position at the press
  float DragStartZoom = 0;
  float DragStartPanX = 0, DragStartPanY = 0;
};

struct Run {
  std::unique_ptr<::HostApp> HostApp;  // the host object, held for the whole run
  std::string WindowCaption;
  CanvasPlanes planes;
  LookupTables tables;
  ToolSettings tools;
  ColorState color;
  PenState pen;
  ViewState view;
  StrokeState stroke;
  CaptureState capture;
  UndoHistory undo;
  std::unique_ptr<CanvasDisplay> display;  // made by Main once the canvas window exists
  std::ostream* trace = nullptr;     // one line per stamp, when asked for
};
