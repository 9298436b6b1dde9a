#pragma once
// Regeneration of the plan preview from the project tables: the plan of one
// project, or of every project, drawn into the plan view's preview store.
// It runs without a window; the plan view window, when there is one, is
// reached through the narrow interface below (whether it shows, its extents,
// its repaint).

#include <cstdint>
#include <optional>

#include "database/services/wait_notice.h"
#include "generators/plan_drawing.h"
#include "output/drawing_view.h"
#include "platform/db/dataset.h"

namespace database {
class TDP;
}

namespace generators {

// What the regeneration asks of the plan view window.
class PlanViewWindow {
 public:
  virtual ~PlanViewWindow() = default;
  virtual bool PlanViewVisible() = 0;
  // The drawing scales of both views for the preview; the profile view's
  // DrawingFactorX becomes its ScaleFactor.
  virtual void UpdateDrawingScales() = 0;
  struct Extents {
    double minX = 0.0, maxX = 0.0, maxY = 0.0;
  };
  virtual Extents PlanExtents() = 0;
  // The extents computed again from the store, in both directions.
  virtual void ZoomPlanToExtents() = 0;
  // Shifts the origins so that the drawing stays where it was on the screen
  // after the least X grew by dMinX and the greatest Y by dMaxY (drawing
  // units): ViewOriginX += dMinX x PixelsPerUnit, ViewOriginY and
  // SplitOriginY -= dMaxY x PixelsPerUnit.
  virtual void KeepPlanInPlace(double dMinX, double dMaxY) = 0;
  // Repaints the drawing pane and the print preview.
  virtual void RepaintPlan() = 0;
};

// The plan view's two flags that the regeneration reads and clears.
struct PlanViewFlags {
  bool regenerationPending = false;  // the plan must be regenerated when the view is next shown
  bool mapOffsetEdited = false;      // the map offset fields were edited
};

struct PlanRegenerationContext {
  database::TDP& dp;
  output::DrawingView& view;  // the plan view's primitives over its store
  PlanViewSettings settings;
  PlanViewFlags& flags;
  database::WaitNotice* waitNotice = nullptr;
  // The plan view window; without one the plan is drawn as if it showed.
  PlanViewWindow* window = nullptr;
  // The user's project and profile tables (posted first; their number of
  // profiles sizes the current project's row) and the configuration table.
  db::Dataset* userProjects = nullptr;
  db::Dataset* userProfiles = nullptr;
  db::Dataset* configTable = nullptr;
};

// The plan of project `project`, or of every project (nullopt or 0). With
// `force` one project is drawn also while the plan view is hidden and the
// drawing keeps its place on the screen. Each project is drawn into the
// store row of its number: the store gets a row for the highest project
// number, so projects numbered with gaps keep their own rows. Afterwards the
// work cursors stand on the current project and profile and the current
// project's drawing configuration is loaded again.
void RegeneratePlanView(PlanRegenerationContext& ctx, std::optional<std::int32_t> project, bool force);

}  // namespace generators
