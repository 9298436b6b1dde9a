/*
 * Redraws the preview of the plan, either for one project or for all of them, after saving pending
 * edits and refreshing the work tables. The preview store is grown first, then each project's
 * layers are loaded, its old shapes cleared and the plan drawn again. A single project that is not
 * visible is left marked as pending instead. Because the walks move the shared work cursors, these
 * are put back at the end, before the full drawing configuration is loaded from them.
 */
#include "generators/plan_regeneration.h"

#include <algorithm>

#include "database/drawing_config_dataset.h"
#include "database/drawing_config_loader.h"
#include "database/number_text.h"
#include "database/work_cursors.h"
#include "generators/plan_fields.h"

namespace generators {
namespace {

constexpr const char* kRegenerationLine = "Regeneracja planu";

// Unsaved edits must be posted before the refresh, or the plan would be drawn from the old values.
void postWhenEditing(db::Dataset* ds) {
  if (ds != nullptr && ds->isOpen() && ds->isEditing()) ds->post();
}

// With no window attached the view counts as visible, so drawing is not put off.
bool visible(PlanRegenerationContext& ctx) { return ctx.window == nullptr || ctx.window->PlanViewVisible(); }

// The store's rows: one per project number up to the highest, and at least
// one per project record (numbers may have gaps until the next renumbering).
unsigned neededRows(db::Dataset& projects) {
  // Numbers 1, 2 and 5 need 5 rows although there are only 3 records. The walk leaves the cursor
  // at the end of the table, so callers must reposition it.
  std::int32_t highest = 0;
  int records = 0;
  for (projects.first(); !projects.eof(); projects.next()) {
    ++records;
    highest = std::max(highest, fields::integer(projects, "N0"));
  }
  return static_cast<unsigned>(std::max(highest, records));
}

// The work project's layers and styles (no scaling: this is the preview).
// A project without configuration rows keeps what is loaded.
bool hasConfigRows(database::TDP& dp) { return dp.CfgDwgPom.isOpen() && !dp.CfgDwgPom.isEmpty(); }

void loadProjectLayers(PlanRegenerationContext& ctx) {
  if (!hasConfigRows(ctx.dp)) return;
  database::DatasetConfigCursor rows(ctx.dp.CfgDwgPom);
  database::LoadDrawingLayers(rows, ctx.view.output().config, std::nullopt);
}

void drawProject(PlanRegenerationContext& ctx, std::int32_t project) {
  loadProjectLayers(ctx);
  output::PreviewStore& store = ctx.view.store();
  // Clearing comes first, as shapes from the previous run would otherwise remain under the new
  // ones.
  store.ClearLayers(project, -1);
  PlanDrawing plan(ctx.view, PlanCursorsOf(ctx.dp), ctx.settings);
  plan.GeneratePlanDrawing(output::kPreviewTarget, project);
}

void zoomKeepingPlace(PlanRegenerationContext& ctx, bool force) {
  if (ctx.window == nullptr) return;
  // The old extents must be read before zooming, as they are the reference for the shift. If minX
  // moves from 10 to 12, the plan is shifted by 2. Equal minX and maxX mean there was no earlier
  // plan to hold in place.
  const PlanViewWindow::Extents old = ctx.window->PlanExtents();
  ctx.window->ZoomPlanToExtents();
  if (old.minX != old.maxX && force) {
    const PlanViewWindow::Extents now = ctx.window->PlanExtents();
    if (now.minX != old.minX || now.maxY != old.maxY)
      ctx.window->KeepPlanInPlace(now.minX - old.minX, now.maxY - old.maxY);
  }
}

}  // namespace

// No project, or project 0, means all of them.
void RegeneratePlanView(PlanRegenerationContext& ctx, std::optional<std::int32_t> project, bool force) {
  database::TDP& dp = ctx.dp;
  postWhenEditing(ctx.configTable);
  postWhenEditing(ctx.userProjects);
  if (!dp.ProjektyPom.isOpen()) return;
  dp.ProjektyPom.refresh();
  if (ctx.window != nullptr) ctx.window->UpdateDrawingScales();
  database::RefreshDecimalSeparatorChar();

  output::PreviewStore& store = ctx.view.store();
  // If the store cannot grow, nothing is drawn and the flags stay as they were, but the cursors
  // and configuration are still restored below.
  const bool grown = store.EnsureDrawings(neededRows(dp.ProjektyPom));
  if (grown) {
    if (!project || *project == 0) {
      if (ctx.waitNotice != nullptr) ctx.waitNotice->ShowWaitNotice(kRegenerationLine, "", "");
      db::Dataset& projects = dp.ProjektyPom;
      for (projects.first(); !projects.eof(); projects.next()) {
        const std::int32_t number = fields::integer(projects, "N0");
        // A project whose row cannot be grown is left out; the walk goes on.
        if (number < 1 || !store.EnsureProfiles(number, dp.ProfilePom.recordCount())) continue;
        drawProject(ctx, number);
      }
      if (ctx.window != nullptr) ctx.window->ZoomPlanToExtents();
      if (ctx.waitNotice != nullptr) ctx.waitNotice->CloseWaitNotice();
      ctx.flags.regenerationPending = false;
      if (ctx.window != nullptr && ctx.window->PlanViewVisible()) ctx.window->RepaintPlan();
    } else {
      // Counting the rows left the project cursor at its end, so it is moved back before drawing.
      dp.LocateWorkProject(0);
      const int profiles = ctx.userProfiles != nullptr && ctx.userProfiles->isOpen() ? ctx.userProfiles->recordCount()
                                                                                     : dp.ProfilePom.recordCount();
      if (store.EnsureProfiles(*project, profiles)) {
        // Set before the visibility test, so a hidden plan stays pending and only a finished
        // drawing clears it.
        ctx.flags.regenerationPending = true;
        if (force || visible(ctx)) {
          drawProject(ctx, *project);
          ctx.flags.regenerationPending = false;
          zoomKeepingPlace(ctx, force);
          if (ctx.window != nullptr) ctx.window->RepaintPlan();
        }
      }
    }
    ctx.flags.mapOffsetEdited = false;
  }

  // The configuration rows are read after this repositioning, so that they are the work project's.
  dp.LocateWorkProject(0);
  dp.LocateWorkProfile();
  if (hasConfigRows(dp)) {
    database::DatasetConfigCursor rows(dp.CfgDwgPom);
    database::LoadDrawingConfig(rows, ctx.view.output().config);
  }
}

}  // namespace generators
