#pragma once
// An interactive run on a host: the canvas window and the palette, until
// the canvas window closes. The QApplication exists already.
#include <functional>
#include <memory>

#include "host/host.h"

namespace tavik {

// The run's status: Qt's, else 1 when the painting did not reach the host.
// A host that cannot be made ends the run with its error report.
int RunInteractiveOn(const HostFactory& makeHost);

}  // namespace tavik
