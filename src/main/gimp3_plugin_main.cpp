// The GIMP 3 plug-in's entry point: a GimpPlugIn that registers
// plug-in-tavik, an image procedure under Filters > Artistic, and runs the
// whole program on the one layer selected.
#include <libgimp/gimp.h>

#include <string>

#include "host/gimp/v3/gimp3_backend.h"
#include "main/gimp_plugin_run.h"

namespace {

constexpr const char* kProcedure = "plug-in-tavik";

GimpPDBStatusType PdbStatus(tavik::GimpRunOutcome::Status status) {
  switch (status) {
    case tavik::GimpRunOutcome::Status::Success: return GIMP_PDB_SUCCESS;
    case tavik::GimpRunOutcome::Status::CallingError: return GIMP_PDB_CALLING_ERROR;
    case tavik::GimpRunOutcome::Status::ExecutionError: return GIMP_PDB_EXECUTION_ERROR;
  }
  return GIMP_PDB_EXECUTION_ERROR;
}

tavik::GimpRunOutcome RunOnSelection(GimpRunMode mode, GimpDrawable** drawables,
                                     const std::string& script) {
  size_t count = 0;
  while (drawables && drawables[count]) ++count;
  if (count != 1) return tavik::RefuseLayerCount(count);
  GimpDisplay* display = gimp_default_display();
  tavik::Gimp3Backend gimp;
  return tavik::RunTavikOnLayer(gimp, gimp_item_get_id(GIMP_ITEM(drawables[0])),
                                display ? gimp_display_get_id(display) : 0,
                                mode == GIMP_RUN_NONINTERACTIVE, script);
}

GimpValueArray* Run(GimpProcedure* procedure, GimpRunMode mode, GimpImage* /*image*/,
                    GimpDrawable** drawables, GimpProcedureConfig* config, gpointer /*data*/) {
  gegl_init(nullptr, nullptr);
  gchar* script = nullptr;
  g_object_get(config, "script", &script, nullptr);
  const tavik::GimpRunOutcome outcome = RunOnSelection(mode, drawables, script ? script : "");
  g_free(script);
  GError* error = outcome.message.empty()
                      ? nullptr
                      : g_error_new_literal(GIMP_PLUG_IN_ERROR, 0, outcome.message.c_str());
  return gimp_procedure_new_return_values(procedure, PdbStatus(outcome.status), error);
}

GList* QueryProcedures(GimpPlugIn* /*plugIn*/) {
  return g_list_append(nullptr, g_strdup(kProcedure));
}

// The plug-in's texts are English only: no message catalogue to look for.
gboolean NoLocalization(GimpPlugIn* /*plugIn*/, const gchar* /*procedure*/, gchar** /*domain*/,
                        gchar** /*folder*/) {
  return FALSE;
}

GimpProcedure* CreateProcedure(GimpPlugIn* plugIn, const gchar* name) {
  if (std::string(name) != kProcedure) return nullptr;
  GimpProcedure* procedure =
      gimp_image_procedure_new(plugIn, name, GIMP_PDB_PROC_TYPE_PLUGIN, Run, nullptr, nullptr);
  // Every kind of drawable: one Tavik cannot paint on gets its message
  // instead of a greyed-out menu item.
  gimp_procedure_set_image_types(procedure, "*");
  // More than one selected layer reaches the procedure, which says why it paints none.
  gimp_procedure_set_sensitivity_mask(
      procedure, GIMP_PROCEDURE_SENSITIVE_DRAWABLE | GIMP_PROCEDURE_SENSITIVE_DRAWABLES);
  gimp_procedure_set_menu_label(procedure, "Paint with _Tavik\u2026");
  gimp_procedure_add_menu_path(procedure, "<Image>/Filters/Artistic");
  gimp_procedure_set_documentation(
      procedure, "Paint on the layer with Tavik's spline brushes",
      "Opens Tavik's canvas and tool palette on the selected layer. Send image puts the "
      "painting into the layer as one undo step; closing the canvas sends it too. With a "
      "session script the script runs on the layer without windows.",
      kProcedure);
  gimp_procedure_set_attribution(procedure, "Tavik developers", "Tavik developers", "2026");
  gimp_procedure_add_string_argument(
      procedure, "script", "Script",
      "Path of a Tavik session script to run on the layer; empty to paint interactively", "",
      G_PARAM_READWRITE);
  return procedure;
}

}  // namespace

// The plug-in's GObject type: a GimpPlugIn with the two class functions above.
struct TavikPlugIn {
  GimpPlugIn parent_instance;
};
struct TavikPlugInClass {
  GimpPlugInClass parent_class;
};

G_DEFINE_TYPE(TavikPlugIn, tavik_plug_in, GIMP_TYPE_PLUG_IN)

static void tavik_plug_in_class_init(TavikPlugInClass* klass) {
  GimpPlugInClass* plugInClass = GIMP_PLUG_IN_CLASS(klass);
  plugInClass->query_procedures = QueryProcedures;
  plugInClass->create_procedure = CreateProcedure;
  plugInClass->set_i18n = NoLocalization;
  // libgimp quits the plug-in also when GIMP ends under a run.
  plugInClass->quit = [](GimpPlugIn*) { tavik::EndRunAsGimpEnded(); };
}

static void tavik_plug_in_init(TavikPlugIn* /*plugIn*/) {}

int main(int argc, char** argv) {
  tavik::WatchGimpPipe(argc, argv);
  return gimp_main(tavik_plug_in_get_type(), argc, argv);
}
