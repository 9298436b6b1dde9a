#include "output/driver/drawing_run.h"

#include <optional>

#include "database/drawing_config_dataset.h"
#include "database/drawing_config_loader.h"
#include "database/number_text.h"
#include "output/cad_text.h"
#include "output/drawing_file.h"
#include "output/dxf_skeleton.h"
#include "platform/db/silent_abort.h"

namespace output {
namespace {

std::int32_t currentWorkProject(database::TDP& work) {
  if (!work.ProjektyPom.isOpen() || work.ProjektyPom.isEmpty()) return 0;
  return static_cast<std::int32_t>(work.ProjektyPom.field("N0").asInteger());
}

// The plan heights are divided by the plan view's scale factor when the
// plan is drawn at 1 : 1000 or 1 : 1.
std::optional<double> planHeightDivisor(DrawingRun& run) {
  const PlanScale scale = run.out.settings.planScale;
  if (scale == PlanScale::Scale1000 || scale == PlanScale::Scale1) return run.views.PlanScaleFactor();
  return std::nullopt;
}

// The layers, text styles and hatching of the project under the work
// projects cursor.
void loadDrawingLayers(DrawingRun& run) {
  if (!run.work.CfgDwgPom.isOpen()) return;
  database::DatasetConfigCursor rows(run.work.CfgDwgPom);
  database::LoadDrawingLayers(rows, run.out.config, planHeightDivisor(run));
}

// The projects the plan loop draws: the current one, or with "Projekt" every
// project of the topic in table order. Taken before drawing, so that a
// generator that moves the cursor cannot make the loop repeat or skip one.
std::vector<std::int32_t> plannedProjects(DrawingRun& run, std::int32_t current) {
  if (run.views.PlanScope() != 2) return {current};
  std::vector<std::int32_t> projects;
  for (const ProjectLayer& p : TopicProjectLayers(run.work)) projects.push_back(p.number);
  return projects;
}

void drawPlanOfEachProject(DrawingRun& run, std::int32_t current) {
  DrawingOutput& out = run.out;
  for (std::int32_t project : plannedProjects(run, current)) {
    run.work.LocateWorkProject(project);
    const std::int32_t profiles = run.work.ProfilePom.isOpen() ? run.work.ProfilePom.recordCount() : 0;
    if (!run.views.SizePlanStore(project, profiles)) continue;
    run.views.UpdatePlanScale(true);
    loadDrawingLayers(run);
    RefreshStyleTexts(out);
    out.currentProject = project;
    run.generators.GeneratePlanDrawing(kFileTarget, project);
  }
}

void drawBody(DrawingRun& run, int kind, std::int32_t current) {
  DrawingOutput& out = run.out;
  if (isScr(out.settings) && out.settings.ucsWorld) out.line("_UCS _World");
  if (kind != kDrawingKindPlan) {
    run.generators.GenerateProfileDrawing(kFileTarget, 0, 1);
  } else if (out.settings.exactProfiles) {
    out.currentProject = current;
    run.generators.GeneratePlanDrawing(kFileTarget, current);
  } else {
    drawPlanOfEachProject(run, current);
  }
}

// The closing steps that put back what the run moved: the work cursors on
// the current project and profile, the configuration of the current
// project (which also undoes a font renaming of the prologue) and the plan
// view's scale without the generator settings.
void putBack(DrawingRun& run) {
  run.work.LocateWorkProject(0);
  run.work.LocateWorkProfile(0, 0, 0);
  if (run.work.CfgDwgPom.isOpen()) {
    database::DatasetConfigCursor rows(run.work.CfgDwgPom);
    database::LoadDrawingConfig(rows, run.out.config);
  }
  run.out.currentProject = currentWorkProject(run.work);
  run.views.UpdatePlanScale(false);
}

// On the way out after an error: what can be put back is, and nothing of it
// hides the error that ends the run.
void putBackAfterError(DrawingRun& run) {
  try {
    putBack(run);
  } catch (...) {
  }
}

void reportWriteFailure(DrawingRun& run, const std::string& name) {
  run.ui.waitNotice.CloseWaitNotice();
  run.ui.messages.ShowMessageBox(DrawingFileCaption(run.out.settings), "Nie można zapisać pliku " + name + ".",
                                 "Poprzedni plik o tej nazwie pozostał bez zmian.",
                                 database::MessageLogging::Logged);
}

}  // namespace

std::string DrawingFileCaption(const GeneratorSettings& s) { return "Zapis" + formatNoticeSuffix(s); }

std::string DrawingRunNotice(int kind, const GeneratorSettings& s) {
  return std::string(kind != kDrawingKindPlan ? "Profil podłużny" : "Plan sytuacyjny") + formatNoticeSuffix(s);
}

std::vector<ProjectLayer> TopicProjectLayers(database::TDP& work) {
  std::vector<ProjectLayer> projects;
  db::Dataset& p = work.ProjektyPom;
  if (!p.isOpen()) return projects;
  for (p.first(); !p.eof(); p.next())
    projects.push_back({static_cast<std::int32_t>(p.field("N0").asInteger()),
                        static_cast<std::int32_t>(p.field("N10").asInteger())});
  work.LocateWorkProject(0);
  return projects;
}

std::string GenerateDrawingFile(DrawingRun& run, int kind) {
  DrawingOutput& out = run.out;
  if (out.dxfFrame == nullptr) out.dxfFrame = &dxfSkeletonFrame();
  run.ui.waitNotice.ShowWaitNotice(database::kKeepWaitLine, DrawingRunNotice(kind, out.settings),
                                   database::kKeepWaitLine);
  std::string name;
  try {
    run.work.LocateWorkProject(0);
    const std::int32_t current = currentWorkProject(run.work);
    out.currentProject = current;
    run.views.UpdateProfileScale(true);
    loadDrawingLayers(run);
    database::RefreshDecimalSeparatorChar();

    if (!IsDrawingFileNameSetting(out.settings.fileName)) {
      // A name with a folder in it would write outside the format's folder.
      run.ui.waitNotice.CloseWaitNotice();
      run.ui.messages.ShowMessageBox(drawing_file_text::BadNameCaption,
                                     drawing_file_text::BadName1(OneLineText(out.settings.fileName)),
                                     drawing_file_text::BadName2, database::MessageLogging::NotLogged);
      putBackAfterError(run);
      throw db::SilentAbort();
    }
    name = GetDrawingFileName(out.settings);
    const std::vector<ProjectLayer> projects =
        kind == kDrawingKindPlan ? TopicProjectLayers(run.work) : std::vector<ProjectLayer>{};
    if (!OpenDrawingFile(out, name, run.ui)) {
      // Told and the notice closed by the opening.
      putBackAfterError(run);
      throw db::SilentAbort();
    }
    name = out.file.path();
    WriteDrawingPrologue(out, kind, projects);
    drawBody(run, kind, current);
    CloseDrawingFile(out);
  } catch (const OutputWriteError&) {
    out.file.discard();
    putBackAfterError(run);
    reportWriteFailure(run, name);
    throw db::SilentAbort();
  } catch (...) {
    out.file.discard();
    putBackAfterError(run);
    throw;
  }
  putBack(run);
  run.ui.waitNotice.CloseWaitNotice();
  return name;
}

}  // namespace output
