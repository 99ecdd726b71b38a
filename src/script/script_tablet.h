#pragma once
// The tablet and the screen of a session script, from its set-up lines.
#include <QPoint>
#include <memory>

#include "tablet/scripted_tablet_device.h"

namespace tavik {

struct ScriptTablet {
  float screenWidth = 1024, screenHeight = 768;  // pixels
  std::shared_ptr<ScriptedTabletDevice> device;  // none: no tablet
  QPoint origin;                                 // the client area's top-left on the screen
};

}  // namespace tavik
