#pragma once
// The state of one run, one struct per owner, created by Main and passed by
// reference for the whole run.
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "core/message_sink.h"
#include "engine/canvas_planes.h"
#include "engine/color_state.h"
#include "engine/lookup_tables.h"
#include "engine/pen_feel.h"
#include "engine/stroke_path.h"
#include "engine/stroke_stabiliser.h"
#include "engine/tool_settings.h"
#include "engine/undo_history.h"
#include "host/host.h"
#include "tablet/pen_state.h"
#include "view/display.h"
#include "view/view_state.h"

namespace tavik {

class SessionJournal;

// What a drag on the canvas keeps from its press.
struct CaptureState {
  bool ButtonDown = false;
  float DragStartX = 0, DragStartY = 0;  // pointer position at the press
  float DragStartZoom = 0;
  float DragStartPanX = 0, DragStartPanY = 0;
  float DragStartAngle = 0;
  // Where a stabilised stroke paints, trailing the pen; its string has no
  // length (off) outside such a stroke.
  StabiliserTip tip;
};

struct Run {
  std::unique_ptr<tavik::HostApp> HostApp;  // the host object, held for the whole run
  std::string WindowCaption;
  CanvasPlanes planes;
  LookupTables tables;
  ToolSettings tools;
  ColorState color;
  PenState pen;
  PenFeel feel;
  ViewState view;
  StrokeState stroke;
  CaptureState capture;
  UndoHistory undo;
  std::unique_ptr<CanvasDisplay> display;         // made by Main once the canvas window exists
  MessageSink* messages = &StandardErrorLines();  // the run's voice to the user
  std::ostream* trace = nullptr;                  // one line per stamp, when asked for
  SessionJournal* journal = nullptr;              // the run's input, when it keeps one
  // The painting did not reach the host: it was kept elsewhere or lost. The
  // run then ends with a non-zero status.
  bool PaintingNotSent = false;
  // Why the painting could be kept nowhere when the canvas window last
  // stayed open at closing for that; "" when it never did or closed since.
  std::string KeptNowhere;
  // Asks the user what a send does with a picture someone else changed
  // (the question is the text); KeepTheirs, Overwrite or Cancel. Unset, the
  // other version is kept and the painting saved beside it.
  std::function<OtherVersion(const std::string& question)> AskAboutOtherVersion;
};

}  // namespace tavik
