// The GIMP plug-in's entry point: registers plug-in-tavik under
// Filters > Artistic, and runs the whole program on the layer GIMP passes,
// interactively or, with a session script, without a person.
#include <libgimp/gimp.h>

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/error_report.h"
#include "core/guarded_call.h"
#include "host/gimp/gimp_host.h"
#include "host/gimp/gimp_layer.h"
#include "host/gimp/v2/gimp2_backend.h"
#include "main/interactive_run.h"
#include "main/quiet_platform_notices.h"
#include "script/script_runner.h"

namespace tavik {
namespace {

// The procedure name that Query both installs and registers in the menu, and by which GIMP's
// procedure database finds the plug-in.
constexpr const char* kProcedure = "plug-in-tavik";

// GIMP calls this when it queries the plug-in: it installs one procedure taking run-mode, image,
// drawable and script, and puts it under Filters > Artistic.
void Query() {
  // RunProcedure reads these by position (params[0] the mode, params[2] the drawable, params[3]
  // the script), so their order must stay as it is; the const_casts only satisfy GimpParamDef's
  // non-const gchar* fields.
  static const GimpParamDef arguments[] = {
      {GIMP_PDB_INT32, const_cast<gchar*>("run-mode"),
       const_cast<gchar*>("The run mode { RUN-INTERACTIVE (0), RUN-NONINTERACTIVE (1) }")},
      {GIMP_PDB_IMAGE, const_cast<gchar*>("image"), const_cast<gchar*>("Input image")},
      {GIMP_PDB_DRAWABLE, const_cast<gchar*>("drawable"),
       const_cast<gchar*>("The layer to paint on (8-bit RGB or RGBA)")},
      {GIMP_PDB_STRING, const_cast<gchar*>("script"),
       const_cast<gchar*>("Path of a Tavik session script to run on the layer; empty to paint "
                          "interactively")},
  };
  gimp_install_procedure(
      kProcedure, "Paint on the layer with Tavik's spline brushes",
      "Opens Tavik's canvas and tool palette on the active layer. Send image puts the painting "
      "into the layer as one undo step; closing the canvas sends it too. With a session script "
      "the script runs on the layer without windows.",
      // Every kind of drawable: one Tavik cannot paint on gets its message
      // instead of a greyed-out menu item.
      "Tavik developers", "Tavik developers", "2026", "Paint with _Tavik\u2026", "*",
      GIMP_PLUGIN, G_N_ELEMENTS(arguments), 0, arguments, nullptr);
  gimp_plugin_menu_register(kProcedure, "<Image>/Filters/Artistic");
}

// What RunProcedure hands back to GIMP; the defaults mean success with no message, which is what
// `return {}` gives.
struct Outcome {
  GimpPDBStatusType status = GIMP_PDB_SUCCESS;
  std::string message;
};

// Every failure goes to GIMP's standard error with a "tavik-gimp: " prefix and also into the
// returned message.
Outcome Failed(GimpPDBStatusType status, const std::string& message) {
  std::cerr << "tavik-gimp: " << message << "\n";
  return {status, message};
}

// The program needs a QApplication for the whole of one run.
int RunProgram(GimpBackend& gimp, int32_t drawable, const std::string& script) {
  // Static because QApplication keeps using argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "tavik-gimp";
  static char* argv[] = {name, nullptr};
  // Only a script run quiets platform notices, and it must happen before QApplication is built.
  if (!script.empty()) QuietPlatformNotices();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavik");
  // Exceptions that reach the top level end the run through EndRunWithError.
  SetTopLevelErrorHandler(EndRunWithError);
  const int32_t display = gimp_default_display();
  // The runner calls this factory when it needs a host; it captures `gimp` by reference, which
  // stays valid because RunOnLayer owns the backend for the whole run.
  auto makeHost = [&gimp, drawable, display]() -> std::unique_ptr<HostApp> {
    return std::make_unique<GimpHost>(gimp, drawable, display);
  };
  // TAVIK_GIMP_BENCH=1 prints the script's timings (bench/gimp_plugin_bench.sh).
  const char* bench = std::getenv("TAVIK_GIMP_BENCH");
  // Only the first character is checked, so any value starting with '1' turns timings on.
  if (!script.empty()) return RunScript({script, "", "", bench && *bench == '1', makeHost});
  return RunInteractiveOn(makeHost);
}

// Checks run in this order: whether the layer can be painted at all, then whether a
// non-interactive call has a script; only then the program runs. A nonzero status becomes an
// execution error, e.g. status 3 with script s.tvk gives "Tavik ended with status 3 running
// s.tvk".
Outcome RunOnLayer(GimpRunMode mode, int32_t drawable, const std::string& script) {
  Gimp2Backend gimp;
  const std::string why = WhyGimpLayerCannotBePainted(gimp, drawable);
  // GIMP shows the message of a failed procedure to the painter itself.
  if (!why.empty()) return Failed(GIMP_PDB_EXECUTION_ERROR, why);
  if (script.empty() && mode == GIMP_RUN_NONINTERACTIVE)
    return Failed(GIMP_PDB_CALLING_ERROR,
                  "plug-in-tavik needs a session script when it runs non-interactively");
  const int status = RunProgram(gimp, drawable, script);
  if (status != 0)
    return Failed(GIMP_PDB_EXECUTION_ERROR,
                  "Tavik ended with status " + std::to_string(status) +
                      (script.empty() ? "" : " running " + script));
  return {};
}

void RunProcedure(const gchar* /*name*/, gint count, const GimpParam* params, gint* resultCount,
                  GimpParam** results) {
  // Static because GIMP reads the results after RunProcedure returns; values[1] points into
  // `message`'s buffer, so `message` must hold the text until then.
  static GimpParam values[2];
  static std::string message;
  gegl_init(nullptr, nullptr);
  Outcome outcome;
  if (count < 3) {
    outcome = Failed(GIMP_PDB_CALLING_ERROR, "plug-in-tavik takes run-mode, image, drawable, script");
  } else {
    const auto mode = static_cast<GimpRunMode>(params[0].data.d_int32);
    // The script argument is optional, and a null string counts as empty, meaning an interactive
    // run.
    const char* script = count > 3 && params[3].data.d_string ? params[3].data.d_string : "";
    outcome = RunOnLayer(mode, params[2].data.d_drawable, script);
  }
  message = outcome.message;
  values[0].type = GIMP_PDB_STATUS;
  values[0].data.d_status = outcome.status;
  *resultCount = 1;
  if (!message.empty()) {
    values[1].type = GIMP_PDB_STRING;
    values[1].data.d_string = message.data();
    *resultCount = 2;
  }
  *results = values;
}

// Only query and run are given; there are no init or quit procedures.
const GimpPlugInInfo kPlugInInfo = {nullptr, nullptr, Query, RunProcedure};

}  // namespace
}  // namespace tavik

int main(int argc, char** argv) { return gimp_main(&tavik::kPlugInInfo, argc, argv); }
