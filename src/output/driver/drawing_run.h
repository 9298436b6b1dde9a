#pragma once
// The run behind F4 and Ctrl+F4: one drawing file of the profile sheets or
// of the situation plan, in the format of the generator settings. The
// configuration and the work cursors are put on the current project, the
// file is opened (for DXF another name may be asked for), its prologue is
// written, the generators draw into it, its end commands close it; then the
// cursors, the configuration and the plan view's scale are put back.
//
// The file replaces the previous one of that name only when it is complete:
// a run that fails or is interrupted leaves the old file as it was and no
// part of the new one. Paths are absolute; the process's working folder is
// never changed.

#include <cstdint>
#include <vector>

#include "database/work_cursors.h"
#include "output/drawing_output.h"
#include "output/driver/drawing_generators.h"
#include "output/drawing_prologue.h"
#include "output/output_services.h"

namespace output {

// What the run asks of the two preview windows. The views implement it;
// FixedDrawingRunViews stands in until they exist.
class DrawingRunViews {
 public:
  virtual ~DrawingRunViews() = default;
  // TFormView.UpdateDrawingScale of the profile and of the plan view: the
  // drawing factors from the view's scale, with the generator settings
  // applied when asked.
  virtual void UpdateProfileScale(bool withGenerator) = 0;
  virtual void UpdatePlanScale(bool withGenerator) = 0;
  // DrawingScaleFactor of the plan view.
  virtual double PlanScaleFactor() = 0;
  // The plan view's "Profil", "Odgał.", "Projekt" (2: every project).
  virtual int PlanScope() = 0;
  // Sizes the profile slots of the plan store's row of a project; false when
  // the store cannot hold them (the project is then not drawn).
  virtual bool SizePlanStore(std::int32_t project, std::int32_t profiles) = 0;
};

// The views as they stand before they exist: the current project only, the
// scale as it is, and room for every project.
class FixedDrawingRunViews : public DrawingRunViews {
 public:
  void UpdateProfileScale(bool) override {}
  void UpdatePlanScale(bool) override {}
  double PlanScaleFactor() override { return 1.0; }
  int PlanScope() override { return 0; }
  bool SizePlanStore(std::int32_t, std::int32_t) override { return true; }
};

// Everything one run uses. `out.settings` must hold the generator settings
// of this run (the caller reads them, posting a pending edit of the
// configuration row first); `out.dxfFrame` is set to the DXF skeleton when
// empty.
struct DrawingRun {
  DrawingOutput& out;
  database::TDP& work;
  OutputFileServices ui;
  DrawingGenerators& generators;
  DrawingRunViews& views;
};

// Caption of the messages of a format: "Zapis w formacie DXF", ...
std::string DrawingFileCaption(const GeneratorSettings& s);

// The wait notice's text: "Profil podłużny w formacie DXF", "Plan
// sytuacyjny w formacie ZVK", ...
std::string DrawingRunNotice(int kind, const GeneratorSettings& s);

// The projects of the topic in table order with their colours; the work
// projects cursor ends on the current project.
std::vector<ProjectLayer> TopicProjectLayers(database::TDP& work);

// Writes the drawing file of `kind` (kDrawingKindPlan, otherwise the
// profile). Returns the name of the file written. A file that cannot be
// made or written is reported in the program's message and ends the run
// with db::SilentAbort; any other error goes on to the caller (the
// application's handler) after the closing steps. The wait notice is closed
// after a successful run and on a silent end.
std::string GenerateDrawingFile(DrawingRun& run, int kind);

}  // namespace output
