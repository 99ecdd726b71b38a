#include "app/main_sequence.h"

#include <string>

#include "app/image_exchange.h"
#include "journal/session_journal.h"

namespace tavik {

std::string WindowCaptionFor(const std::string& pictureName) {
  return "Tavik 1.1 for " + pictureName + " - Spline based paint engine";
}
const char* const kHostTempDir = "C:\\Program Files\\quorvane";

namespace {

constexpr int32_t kShortUndoLimit = 64;

void TakeImage(Run& run) {
  HostApp& host = *run.HostApp;
  CanvasPlanes& p = run.planes;
  p.ImageWidth = host.Qrv_BufferWidth();
  p.ImageHeight = host.Qrv_BufferHeight();
  AllocateCoverage(p);  // refuses a size of 0 before the planes are fetched
  p.RPlane = host.Qrv_GetRBuffer();
  p.GPlane = host.Qrv_GetGBuffer();
  p.BPlane = host.Qrv_GetBBuffer();
  // A picture with alpha keeps it for the whole run; one without has none.
  if (host.HasAlpha()) p.APlane = host.Qrv_GetABuffer();
  Plane selection = host.Selection();
  const Plane* taken[] = {&p.RPlane, &p.GPlane, &p.BPlane, p.WorkingAlpha(),
                          selection.Empty() ? nullptr : &selection};
  for (const Plane* plane : taken)
    if (plane) RequireImageSize(*plane, p);
  SetSelection(p, std::move(selection));
  p.backdrop = BackdropFor(host, p);
  CopyToPreview(p);
}

// A journal that cannot keep the start is given up: the run goes on.
void BeginJournal(Run& run) {
  if (!run.journal) return;
  try {
    // The host's own folder gives the short history: a replay must have it too.
    std::vector<std::string> setUp;
    if (run.undo.UndoLimit == kShortUndoLimit)
      setUp.push_back(std::string("host tempdir ") + kHostTempDir);
    run.journal->Begin(run.planes, setUp);
  } catch (const std::exception& error) {
    run.messages->Note(std::string("This run keeps no session journal (") + error.what() +
                       "); a crash would lose the painting since the last send.");
    run.journal->Finish(true);
    run.journal = nullptr;
  }
}

}  // namespace

void Main(Run& run, std::unique_ptr<HostApp> host, CanvasWindow& canvasWindow, FormObject& form) {
  run.view.Zoom = 1;
  run.view.PanX = run.view.PanY = 0;
  run.HostApp = std::move(host);
  run.HostApp->SetMessages(*run.messages);
  run.undo.UndoStack.clear();
  run.undo.UndoLimit = run.HostApp->Qrv_GetTempDir() == kHostTempDir ? kShortUndoLimit : 1024;
  BuildProfileTable(run.tables);
  BuildBlendTable(run.tables);
  GetPaper(*run.HostApp, run.planes);
  TakeImage(run);
  BeginJournal(run);
  run.WindowCaption = WindowCaptionFor(run.HostApp->PictureName());
  run.display =
      std::make_unique<CanvasDisplay>(run.view, run.planes, canvasWindow, run.WindowCaption);
  run.display->CreateDisplaySurface();
  int16_t mode = 0;
  run.HostApp->Qrv_SendFormObject(form, mode);
  WarmUndoPool(run.undo, run.planes);  // after the window shows: the first stroke end needs it
}

}  // namespace tavik
