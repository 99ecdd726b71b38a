#pragma once
// The start of a run: binds the host, builds the tables, takes the paper and
// the image, makes the display and hands the canvas window to the host,
// which shows it.
#include <memory>

#include "app/run.h"

namespace tavik {

// The canvas window's caption for a picture of that name.
std::string WindowCaptionFor(const std::string& pictureName);
// The host's own folder; a host that answers with it gets the short history.
extern const char* const kHostTempDir;

// canvasWindow is what the display draws into; form is what the host shows.
void Main(Run& run, std::unique_ptr<HostApp> host, CanvasWindow& canvasWindow, FormObject& form);

}  // namespace tavik
