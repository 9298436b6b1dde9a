/*
 * Runs the profile step of a route update in a fixed order: recompute the profile, relocate what
 * stands on it, fill the inflow slot, then put the cursors back. The work cursors are shared by
 * these steps, so the edited node's number is taken at the start and used to find it again.
 */
#include "computation/profile_and_objects.h"

#include "computation/profile_roles.h"
#include "computation/record_fields.h"
#include "database/work_cursors.h"

namespace computation {

void RecalculateProfileAndObjects(const ProfileStepContext& ctx, ProfileComputationEnvironment& env) {
  database::TDP& dp = ctx.dp;
  const database::RecalcFlags& f = ctx.route.flags;
  const std::int32_t editedNode = ctx.route.snapshot[1].Nr;

  dp.LocateWorkProfile();
  dp.SeekRouteNodeByNr(editedNode);
  if (f.FullRegeneration || f.TerrainChanged || f.SegmentsChanged)
    ctx.waitNotice.ShowWaitNotice("", "Aktualizacja przebiegu profilu", "");
  RecalculateProfile(dp, env, RecalculationCaller::RouteUpdate);

  // A point appended to a profile computed from its start moves nothing
  // that stands before it.
  const bool appendedFromStart =
      ctx.route.AppendMode && database::TypeLetterOf(ctx.userProfile, env.optionFlags) != "K";
  // With type letter "K" the levels are computed from the end, so even an appended point can shift
  // earlier ones and the relocation still runs.
  if (!appendedFromStart &&
      (f.FullRegeneration || f.TerrainChanged || f.SegmentsChanged || f.NameChanged || f.LevelStepChanged)) {
    ctx.waitNotice.ShowWaitNotice("", "Aktualizacja położenia obiektów", "");
    ctx.relocation.RelocateTerrainAndObjects();
  }

  ctx.userProfile.refresh();
  dp.LocateWorkProfile();
  if (!isJoinedBranch(profileRoleOf(dp.ProfilePom))) {
    const auto wersja = static_cast<std::int32_t>(dp.ProjektyPom.field("N4").asInteger());
    UpdateConnectionInflow(dp.ProfilePom, dp.ProjektyPom, dp.TrasaPom,
                           {env.vocabulary, env.optionFlags, wersja, env.decimalSeparator});
  }
  // RecalculateProfile leaves the work route on its first node, so the edited one is sought again.
  dp.SeekRouteNodeByNr(editedNode);
  if (!dp.TrasaPom.eof()) ctx.userRoute.gotoCurrent(dp.TrasaPom);
}

}  // namespace computation
