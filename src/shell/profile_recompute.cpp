/*
 * Runs the recomputation steps over one profile or over all profiles of the work project, in the
 * order terrain, profile, inflow, relocation. The steps take no profile argument; the work cursors
 * are placed before they are called. Each run lives inside a RecomputeRun, which holds the busy
 * state and puts the window's status back even when a step throws. Display work follows the steps,
 * and views are regenerated only after the run's scope has closed.
 */
#include "shell/profile_recompute.h"

#include <string>

namespace shell {
namespace {

bool NoProfiles(db::Dataset& profile) { return !profile.isOpen() || profile.isEmpty(); }

std::string ProjectHeadingOf(database::TDP& dp) {
  return recompute_text::ProjectHeading + std::to_string(dp.ProjektyPom.field("N0").asInteger());
}

// The work cursors onto the user's project and profile.
void LocateCurrentProfile(database::TDP& dp) {
  dp.LocateWorkProject();
  dp.LocateWorkProfile();
}

// The work cursors re-read, then back on the user's profile: re-reading the
// project cursor puts its details on their first records.
void RefreshOnCurrentProfile(database::TDP& dp) {
  dp.RefreshWorkCursors();
  LocateCurrentProfile(dp);
}

// One recomputation's hold on the main window: BusyFlag for its length
// (given back as found), the range "wszystkie" and the status "realizacja"
// while it runs. Left without finish() (an exception went through) the
// status says "przerwane", the range and the notice are given back.
class RecomputeRun {
 public:
  // With showsStatus false the run only holds the busy state, leaving range and status untouched
  // unless it is interrupted.
  RecomputeRun(RecomputeContext& ctx, bool showsStatus)
      : ctx_(ctx), showsStatus_(showsStatus), busy_(ctx.state) {
    if (!showsStatus_) return;
    // Read before the next line switches the range, otherwise the user's choice would be lost.
    localWasChecked_ = ctx_.status.CurrentProfileRangeSelected();
    ctx_.status.SelectComputationRange(false);
    ctx_.status.SetComputationStatus(computation_status::Running);
    ctx_.status.RepaintMainWindow();
  }
  // Does its work only when finish() was not reached. An interrupted run reports its status and
  // closes the notice even with showsStatus false; only the range depends on that flag.
  ~RecomputeRun() {
    if (finished_) return;
    ctx_.state.ViewRegenerationHeld = 0;
    ctx_.status.SetComputationStatus(computation_status::Interrupted);
    restoreRange();
    ctx_.wait.CloseWaitNotice();
  }
  RecomputeRun(const RecomputeRun&) = delete;
  RecomputeRun& operator=(const RecomputeRun&) = delete;

  void finish() {
    // Set first, so the destructor has nothing left to do but release busy_. The notice is not
    // closed here, which lets the caller decide whether it stays up.
    finished_ = true;
    ctx_.state.ViewRegenerationHeld = 0;
    if (!showsStatus_) return;
    ctx_.status.SetComputationStatus(computation_status::Done);
    restoreRange();
  }

 private:
  void restoreRange() {
    if (showsStatus_ && localWasChecked_) ctx_.status.SelectComputationRange(true);
  }

  RecomputeContext& ctx_;
  bool showsStatus_;
  bool localWasChecked_ = false;
  bool finished_ = false;
  // As a member it is released after the destructor's body, so the status and the range are given
  // back while the window still counts as busy.
  database::BusyScope busy_;
};

// A profile without a connection point, or a main collector, takes its
// inflow from its own first node.
bool InflowFromOwnRoute(db::Dataset& profilePom) {
  return profilePom.field("N11").asString().empty() || profilePom.field("N2").asInteger() == 0;
}

std::int32_t CurrentProjectOf(db::Dataset& profile) {
  return static_cast<std::int32_t>(profile.field("N0").asInteger());
}

}  // namespace

void RecomputeCurrentProfile(RecomputeContext& ctx) {
  // Returns before a RecomputeRun exists, so without profiles neither the status nor the range
  // changes.
  if (NoProfiles(ctx.profile)) return;
  database::TDP& dp = ctx.dp;
  {
    RecomputeRun run(ctx, true);
    ctx.host.LoadDrawingConfig();
    ctx.steps.PrepareDescriptionLabels();
    dp.RefreshWorkCursors();
    // Has to precede the notice, whose heading and profile label are both read from the work
    // cursors.
    LocateCurrentProfile(dp);
    ctx.wait.ShowWaitNotice(ProjectHeadingOf(dp), recompute_text::ProfileRun + dp.WorkProfileLabel(), "");
    ctx.steps.InterpolateTerrain();
    ctx.steps.RecalculateProfile(RecomputeMode::CurrentProfile);
    // A profile with a connection point and a nonzero N2 skips this step here, whereas
    // RecomputeAllProfiles performs it for each profile.
    if (InflowFromOwnRoute(dp.ProfilePom)) ctx.steps.UpdateConnectionInflow();
    ctx.steps.RelocateTerrainAndObjects();
    // The tables and the route model below are brought up to date only after the work cursors have
    // been re-read and stand on the user's profile again.
    RefreshOnCurrentProfile(dp);
    ctx.host.RefreshProjectTables();
    ctx.host.ApplyRouteModel();
    run.finish();
    ctx.wait.CloseWaitNotice();
  }
}

void RecomputeAllProfiles(RecomputeContext& ctx, bool keepNotice) {
  if (NoProfiles(ctx.profile)) return;
  database::TDP& dp = ctx.dp;
  {
    RecomputeRun run(ctx, true);
    ctx.host.LoadDrawingConfig();
    ctx.steps.PrepareDescriptionLabels();
    dp.RefreshWorkCursors();
    db::Dataset& profiles = dp.ProfilePom;
    // Bounded by the count: a step that moved the cursor back cannot loop.
    const int count = profiles.recordCount();
    int done = 0;
    for (profiles.first(); !profiles.eof() && done < count; profiles.next(), ++done) {
      ctx.wait.ShowWaitNotice(ProjectHeadingOf(dp), recompute_text::ProfileRun + dp.WorkProfileLabel(), "");
      ctx.steps.InterpolateTerrain();
      ctx.steps.RecalculateProfile(RecomputeMode::AllProfiles);
      ctx.steps.UpdateConnectionInflow();
      ctx.steps.RelocateTerrainAndObjects();
    }
    dp.RefreshWorkCursors();
    // The loop has run the profile cursor to its end, and the re-read does not bring it back to
    // the user's profile.
    dp.LocateWorkProfile();
    ctx.host.RefreshProjectTables();
    ctx.host.ApplyRouteModel();
    run.finish();
    // With keepNotice the notice stays up after a successful run, and closing it falls to the
    // caller. If a step throws, the run closes it regardless.
    if (!keepNotice) ctx.wait.CloseWaitNotice();
  }
  // Outside the block on purpose of scope: the run's hold on BusyFlag has ended by the time the
  // plan is drawn.
  ctx.views.RegeneratePlanView(CurrentProjectOf(ctx.profile), false);
}

void RecomputeProfileAfterCopy(RecomputeContext& ctx) {
  if (NoProfiles(ctx.profile)) return;
  database::TDP& dp = ctx.dp;
  {
    // Runs without a status or a notice of its own; both views are regenerated after the block,
    // once the hold has been released.
    RecomputeRun run(ctx, false);
    ctx.steps.PrepareDescriptionLabels();
    dp.RefreshWorkCursors();
    LocateCurrentProfile(dp);
    ctx.steps.InterpolateTerrain();
    ctx.steps.RecalculateProfile(RecomputeMode::AfterCopy);
    if (InflowFromOwnRoute(dp.ProfilePom)) ctx.steps.UpdateConnectionInflow();
    ctx.steps.RelocateTerrainAndObjects();
    RefreshOnCurrentProfile(dp);
    run.finish();
  }
  ctx.views.RegenerateProfileView(0, 0, 1);
  ctx.views.RegeneratePlanView(CurrentProjectOf(ctx.profile), false);
}

void ReapplyCatalogCards(RecomputeContext& ctx, database::FileDiagnosticsComputation& descriptions) {
  database::TDP& dp = ctx.dp;
  db::Dataset& profiles = dp.ProfilePom;
  if (!profiles.isOpen() || profiles.isEmpty()) return;
  {
    RecomputeRun run(ctx, false);
    ctx.wait.ShowWaitNotice(ProjectHeadingOf(dp), recompute_text::CatalogCards, "");
    descriptions.PrepareDescriptionLabels();
    db::Dataset& route = dp.TrasaPom;
    const int count = profiles.recordCount();
    int done = 0;
    for (profiles.first(); !profiles.eof() && done < count; profiles.next(), ++done) {
      // Only the third line changes from profile to profile; the first two arguments are
      // kKeepWaitLine, so the heading set before the loop is not built again.
      ctx.wait.ShowWaitNotice(database::kKeepWaitLine, database::kKeepWaitLine,
                              recompute_text::ProfileNr + dp.WorkProfileLabel());
      // A profile without route rows has no last node to read. The loop's own step still runs, so
      // it counts towards the limit.
      if (route.isEmpty()) continue;
      route.last();
      // Fetched before the walk because BuildNodeDescription() needs the last node's key at every
      // row, including the first. The walk then starts over from the top.
      const auto lastNodeKey = static_cast<std::int32_t>(route.field("N6").asInteger());
      for (route.first(); !route.eof(); route.next()) {
        descriptions.BuildFittingDescription();
        descriptions.BuildSegmentDescription();
        descriptions.ApplyConfiguredDescription(route.field("N32").asString(), route.field("N33").asString());
        descriptions.BuildNodeDescription(lastNodeKey);
      }
    }
    run.finish();
  }
  // The descriptions are rebuilt before everything is recomputed. The first run has ended but left
  // its notice up; this call opens a run of its own and, with keepNotice false, closes the notice
  // at its end.
  RecomputeAllProfiles(ctx, false);
  ctx.host.RebuildSheetCaptions();
}

void RecomputeAfterSettingChange(RecomputeContext& ctx, std::uint8_t& catalogueCardsPending,
                                 database::FileDiagnosticsComputation& descriptions) {
  if (NoProfiles(ctx.profile)) return;
  if (catalogueCardsPending) {
    ReapplyCatalogCards(ctx, descriptions);
    // Cleared only after the cards were applied: if that throws, the flag stays set and the next
    // setting change tries again. Both branches include one full recomputation, since
    // ReapplyCatalogCards ends with it.
    catalogueCardsPending = 0;
  } else {
    RecomputeAllProfiles(ctx, false);
  }
  ctx.host.RebuildSheetCaptions();
}

void ComputationStatusClick(RecomputeContext& ctx) {
  // The status is asked only when the table is open. An open but empty table passes this test and
  // is turned away by RecomputeCurrentProfile.
  if (!ctx.profile.isOpen() || ctx.status.UpToDate()) return;
  RecomputeCurrentProfile(ctx);
}

}  // namespace shell
