#include "forms/network_input.h"

#include <algorithm>

#include "database/project_copy.h"
#include "database/tables_main_module.h"
#include "platform/db/typed_text.h"

namespace forms {
namespace {

std::int32_t intOf(db::Dataset& ds, const char* field) {
  return ds.isEmpty() ? 0 : static_cast<std::int32_t>(ds.field(field).asInteger());
}

// The work cursors stand exactly on the chosen profile: the positioning
// leaves them elsewhere (on the first of too few rows, or where they were)
// when it is not there.
bool standsOnChoice(database::TDP& dp, const InputDialogResult& c) {
  if (dp.ProjektyPom.isEmpty() || dp.ProfilePom.isEmpty() || dp.ProfilePom.eof()) return false;
  return intOf(dp.ProjektyPom, "N0") == c.projekt && intOf(dp.ProfilePom, "N0") == c.projekt &&
         intOf(dp.ProfilePom, "N1") == c.kolektor && intOf(dp.ProfilePom, "N2") == c.odgalezienie &&
         intOf(dp.ProfilePom, "N3") == c.profil;
}

}  // namespace

std::int32_t LimitProjectNumber(std::int32_t value, std::int32_t highestProject) {
  return std::clamp(value, 1, std::max(1, highestProject));
}

std::int32_t LimitCollectorNumber(std::int32_t value, std::int32_t highestCollector) {
  return std::clamp(value, 1, std::max(1, highestCollector));
}

std::int32_t HighestProjectNumber(database::TDP& dp) {
  db::Dataset& projects = dp.ProjektyPom;
  if (projects.isEmpty()) return 0;
  const db::Record here = projects.currentRecord();
  projects.last();
  const std::int32_t highest = intOf(projects, "N0");
  projects.locate("N0", {here.at(0)});
  return highest;
}

std::int32_t HighestCollectorNumber(database::TDP& dp) {
  dp.SetProfileScope(0, 0, false);
  db::Dataset& scope = dp.ProfileSpr;
  if (scope.isEmpty()) return 0;
  scope.last();
  const std::int32_t highest = intOf(scope, "N1");
  scope.first();
  return highest;
}

std::string MissingProfileLine(const InputDialogResult& c) {
  return "Projekt nr: " + std::to_string(c.projekt) + "  Brak profilu: " + std::to_string(c.kolektor) + "." +
         std::to_string(c.odgalezienie) + "." + std::to_string(c.profil);
}

bool CopyChosenProfile(ProfileCopyContext& ctx, const InputDialogResult& choice, std::int32_t highestCollector) {
  if (InputCancelled(choice)) return false;
  database::TDM& dm = ctx.dm;
  // The new outlet's name is typed: refused before anything is copied.
  const std::string outlet = db::TypedTextFor(dm.Profile.field("N11"), choice.text);
  database::TDP& dp = ctx.dp;
  bool copied = false;
  {
    database::BusyScope busy(ctx.state);
    dp.LocateWorkProject(choice.projekt);
    dp.LocateWorkProfile(choice.kolektor, choice.odgalezienie, choice.profil);
    if (standsOnChoice(dp, choice)) {
      const auto project = static_cast<std::int32_t>(dm.Projekty.field("N0").asInteger());
      database::ProjectCopyContext copy{dm, dp, ctx.wait, ctx.changes};
      database::CopyProfile(copy, project, highestCollector + 1);
      dm.Profile.refresh();
      std::int64_t lastSequence = 0;
      for (dm.Profile.first(); !dm.Profile.eof(); dm.Profile.next())
        lastSequence = std::max(lastSequence, dm.Profile.field("N4").asInteger());
      dm.Profile.last();
      // The copy comes last in the project's order as an added profile
      // does. Keeping its source's sequence number, it stood level with
      // the source: a move between them (F5..F8) counted as no move, and
      // the views and the forms went on showing the profile left.
      dm.Profile.edit();
      dm.Profile.field("N4").setAsInteger(lastSequence + 1);
      dm.Profile.post();
      dp.ProfileSpr.refresh();
      copied = true;
    } else {
      ctx.messages.ShowMessageBox(input_text::WrongValue, input_text::NotFound, MissingProfileLine(choice),
                                  database::MessageLogging::NotLogged);
    }
    dp.LocateWorkProject(0);
  }
  if (!copied) return false;
  // The copy is the user's now: its own edit runs the profile table's events.
  ctx.routeUpdate.FixedNodePositions = false;
  dp.LocateWorkProject(0);
  dp.LocateWorkProfile(0, 0, 0);
  dm.Profile.edit();
  dm.Profile.field("N11").setAsString(outlet);
  if (ctx.applyRouteModel) ctx.applyRouteModel();
  if (ctx.regeneratePlan) ctx.regeneratePlan(static_cast<std::int32_t>(dm.Projekty.field("N0").asInteger()));
  return true;
}

}  // namespace forms
