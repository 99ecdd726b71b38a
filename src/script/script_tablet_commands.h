#pragma once
// Session-script commands of the tablet pen and the screen: `screen` and
// `tablet` before start, `origin`, `packet` and `proximity` after it.
#include <QPoint>
#include <memory>

#include "script/script_context.h"
#include "script/script_parser.h"
#include "tablet/scripted_tablet_device.h"

namespace tavik {

class ScriptTabletCommands {
 public:
  explicit ScriptTabletCommands(ScriptContext& context) : context_(context) {}

  // Each answers the lines it knows (true).
  bool SetUp(const ScriptLine& line);
  bool Command(const ScriptLine& line);
  // Gives the canvas window the script's tablet and screen, before it loads.
  // The window must go before this object.
  void Attach(Form1& form);

 private:
  ScriptContext& context_;
  float screenWidth_ = 1024, screenHeight_ = 768;  // pixels
  std::shared_ptr<ScriptedTabletDevice> device_;   // none: no tablet
  QPoint origin_;                                  // the client area's top-left on the screen
};

}  // namespace tavik
