#pragma once
// An interactive run on a host: the canvas window and the palette, until
// the canvas window closes. The QApplication exists already.
#include <functional>
#include <memory>
#include <string>

#include "core/message_sink.h"
#include "host/host.h"
#include "journal/gimp_place.h"

namespace tavik {

struct InteractiveOptions {
  // The picture file painted on (inside GIMP, the image's name and place):
  // the run keeps a session journal naming it. Empty: no journal.
  std::string picture;
  GimpPlace gimp;
  std::string recordTo;  // the journal kept there as a script at the end
};

// The run's status: Qt's, else 1 when the painting did not reach the host.
// A host that cannot be made ends the run with its error report.
// Messages go to `messages`.
int RunInteractiveOn(const HostFactory& makeHost, MessageSink& messages,
                     const InteractiveOptions& options = {});

// Whether Qt's platform shows windows to a person (not offscreen or minimal).
bool ShowsWindows();

}  // namespace tavik
