#pragma once
// The recomputation drivers of the main window: the current profile (when
// the user leaves it or clicks the status text), every profile of the work
// project (after an open, a project-wide setting or new catalogue cards), and
// the quiet variant after a copy in a grid. They walk the work cursors and
// call the computation through ProfileRecomputeSteps, so the user's grids
// stay where they are.
//
// Each driver holds BusyFlag for its work and gives back the value it found,
// also when the computation throws; an exception leaves the status
// "przerwane" (the recomputation did not finish) and the range as it was,
// and goes on to the caller.

#include <cstdint>

#include "database/services/file_diagnostics_services.h"
#include "database/services/view_regeneration.h"
#include "database/services/wait_notice.h"
#include "database/main_window_state.h"
#include "database/work_cursors.h"
#include "platform/db/dataset.h"
#include "shell/computation_status.h"

namespace shell {

// Who asks for the profile computation; the computation names the number in
// its service message.
enum class RecomputeMode : int { AllProfiles = 3, CurrentProfile = 4, AfterCopy = 5 };

// The computation steps, each on the work profile as the work cursors stand.
class ProfileRecomputeSteps {
 public:
  virtual ~ProfileRecomputeSteps() = default;
  // The label words of the automatic descriptions of the work project.
  virtual void PrepareDescriptionLabels() = 0;
  // Terrain levels of every route record, then the reference level.
  virtual void InterpolateTerrain() = 0;
  // Invert levels, drops, slopes and depths.
  virtual void RecalculateProfile(RecomputeMode mode) = 0;
  // The profile's inflow into the route it joins.
  virtual void UpdateConnectionInflow() = 0;
  // Terrain points and objects placed again on the route.
  virtual void RelocateTerrainAndObjects() = 0;
};

// What the drivers need of the main window and the main data module.
class RecomputeHost {
 public:
  virtual ~RecomputeHost() = default;
  virtual void LoadDrawingConfig() = 0;
  // Every table of the main data module re-reads its rows.
  virtual void RefreshProjectTables() = 0;
  // The route model applied to the route sheet.
  virtual void ApplyRouteModel() = 0;
  virtual void RebuildSheetCaptions() = 0;
};

struct RecomputeContext {
  database::MainWindowState& state;
  ComputationStatus& status;
  db::Dataset& profile;  // the user's profile table (TDM.Profile)
  database::TDP& dp;
  database::WaitNotice& wait;
  database::ViewRegeneration& views;
  ProfileRecomputeSteps& steps;
  RecomputeHost& host;
};

// Nothing while the user's profile table has no rows.
void RecomputeCurrentProfile(RecomputeContext& ctx);
// Every profile of the work project, from its first; the work project is
// not moved first (the file diagnostics put it on each project in turn).
// With keepNotice the wait notice stays up for the caller.
void RecomputeAllProfiles(RecomputeContext& ctx, bool keepNotice);
// The current profile without status or wait notice, after a copy down a
// column of a grid.
void RecomputeProfileAfterCopy(RecomputeContext& ctx);

// The catalogue cards applied again to every route record of every profile
// of the work project (the descriptions of fittings, segments, point types
// and nodes), then every profile recomputed.
void ReapplyCatalogCards(RecomputeContext& ctx, database::FileDiagnosticsComputation& descriptions);
// After a project-wide setting changed: the catalogue cards when they are
// pending (and no longer pending then), otherwise every profile recomputed.
void RecomputeAfterSettingChange(RecomputeContext& ctx, std::uint8_t& catalogueCardsPending,
                                 database::FileDiagnosticsComputation& descriptions);

// The status text clicked (and before every move): the current profile
// recomputed unless the status is "wykonane".
void ComputationStatusClick(RecomputeContext& ctx);

namespace recompute_text {
inline constexpr const char* ProjectHeading = "Projekt ";
inline constexpr const char* ProfileRun = "Przebieg profilu nr ";
inline constexpr const char* CatalogCards = "Zmiana kart katalogowych";
inline constexpr const char* ProfileNr = "Profil nr: ";
}  // namespace recompute_text

}  // namespace shell
