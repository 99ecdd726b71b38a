// The GIMP 2.10 plug-in's entry point: registers plug-in-tavik under
// Filters > Artistic, and runs the whole program on the layer GIMP passes,
// interactively or, with a session script, without a person.
#include <libgimp/gimp.h>

#include <string>

#include "host/gimp/v2/gimp2_backend.h"
#include "main/gimp_plugin_run.h"

namespace tavik {
namespace {

constexpr const char* kProcedure = "plug-in-tavik";

void Query() {
  static const GimpParamDef arguments[] = {
      {GIMP_PDB_INT32, const_cast<gchar*>("run-mode"),
       const_cast<gchar*>("The run mode { RUN-INTERACTIVE (0), RUN-NONINTERACTIVE (1) }")},
      {GIMP_PDB_IMAGE, const_cast<gchar*>("image"), const_cast<gchar*>("Input image")},
      {GIMP_PDB_DRAWABLE, const_cast<gchar*>("drawable"),
       const_cast<gchar*>("The layer to paint on (RGB or RGBA)")},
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
      "Tavik developers", "Tavik developers", "2026", "Paint with _Tavik\u2026", "*", GIMP_PLUGIN,
      G_N_ELEMENTS(arguments), 0, arguments, nullptr);
  gimp_plugin_menu_register(kProcedure, "<Image>/Filters/Artistic");
}

GimpPDBStatusType PdbStatus(GimpRunOutcome::Status status) {
  switch (status) {
    case GimpRunOutcome::Status::Success: return GIMP_PDB_SUCCESS;
    case GimpRunOutcome::Status::CallingError: return GIMP_PDB_CALLING_ERROR;
    case GimpRunOutcome::Status::ExecutionError: return GIMP_PDB_EXECUTION_ERROR;
  }
  return GIMP_PDB_EXECUTION_ERROR;
}

void RunProcedure(const gchar* /*name*/, gint count, const GimpParam* params, gint* resultCount,
                  GimpParam** results) {
  static GimpParam values[2];
  static std::string message;
  GimpRunOutcome outcome;
  if (count < 3) {
    outcome = {GimpRunOutcome::Status::CallingError,
               "plug-in-tavik takes run-mode, image, drawable, script"};
  } else {
    const auto mode = static_cast<GimpRunMode>(params[0].data.d_int32);
    const char* script = count > 3 && params[3].data.d_string ? params[3].data.d_string : "";
    Gimp2Backend gimp;
    outcome = RunTavikOnLayer(gimp, params[2].data.d_drawable, gimp_default_display(),
                              mode == GIMP_RUN_NONINTERACTIVE, script);
  }
  message = outcome.message;
  values[0].type = GIMP_PDB_STATUS;
  values[0].data.d_status = PdbStatus(outcome.status);
  *resultCount = 1;
  if (!message.empty()) {
    values[1].type = GIMP_PDB_STRING;
    values[1].data.d_string = message.data();
    *resultCount = 2;
  }
  *results = values;
}

// libgimp calls the quit procedure also when GIMP ends under a run.
void Quit() { EndRunAsGimpEnded(); }

const GimpPlugInInfo kPlugInInfo = {nullptr, Quit, Query, RunProcedure};

}  // namespace
}  // namespace tavik

int main(int argc, char** argv) {
  tavik::WatchGimpPipe(argc, argv);
  return gimp_main(&tavik::kPlugInInfo, argc, argv);
}
