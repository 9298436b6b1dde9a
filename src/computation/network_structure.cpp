/*
 * Renumbers the profiles of the work project in two passes, because a direct change could run into
 * a key still in use. The first pass moves the records to interim collectors and marks them in N4;
 * the second walks a snapshot of those keys and gives the marked records their final numbers.
 * After that N4 is reused for the ordinal, the optional route model is applied and the lookup
 * cursor is refreshed. The computation range and status are set around this work, even when there
 * is nothing to renumber.
 */
#include "computation/network_structure.h"

#include <cstdlib>
#include <set>
#include <tuple>

#include "database/work_cursors.h"

namespace computation {
namespace {

using Key = std::tuple<std::int32_t, std::int32_t, std::int32_t>;  // Kolektor, Profil, Trasa

std::int32_t int32Of(db::Dataset& ds, const char* field) {
  return static_cast<std::int32_t>(ds.field(field).asInteger());
}

Key keyOf(db::Dataset& profile) { return {int32Of(profile, "N1"), int32Of(profile, "N2"), int32Of(profile, "N3")}; }

// Leaves ProfilePom on the record found, which the callers then edit. The order of the values must
// follow the key: project, N1, N2, N3.
bool seekProfile(database::TDP& dp, std::int32_t project, const Key& k) {
  const auto& [kolektor, profil, trasa] = k;
  return dp.ProfilePom.findKey({db::Value::integer(project), db::Value::integer(kolektor), db::Value::integer(profil),
                                db::Value::integer(trasa)});
}

// Every collector multiplied by 1000 (0 and below to 1000), so that the
// final numbers 1..n meet none of the old keys on the way.
void moveToInterimKeys(database::TDP& dp, std::int32_t project) {
  db::Dataset& profiles = dp.ProfilePom;
  // The keys are collected before the first edit, since the loop below changes N1, a part of the
  // key being walked.
  std::vector<Key> keys;
  for (profiles.first(); !profiles.eof(); profiles.next()) keys.push_back(keyOf(profiles));
  std::set<Key> taken(keys.begin(), keys.end());
  // Going from the highest key down frees large numbers first: with collectors 1 and 1000, 1000
  // moves to 1000000 before 1 needs 1000.
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    if (!seekProfile(dp, project, *it)) continue;
    const auto& [kolektor, profil, trasa] = *it;
    // For equal N2 and N3, collector 1 is handled first and takes 1000; collector 0 then finds it
    // taken and goes to 1001.
    std::int32_t interim = kolektor <= 0 ? 1000 : std::abs(kolektor * 1000);
    while (taken.count({interim, profil, trasa}) != 0 && Key{interim, profil, trasa} != *it) ++interim;
    taken.erase(*it);
    taken.insert({interim, profil, trasa});
    profiles.edit();
    // The mark the second pass looks for when it reads the row's `wersja`.
    profiles.field("N4").setAsInteger(1);
    profiles.field("N1").setAsInteger(interim);
    profiles.field("N5").setAsInteger(0);
    profiles.post();
  }
}

}  // namespace

std::vector<ProfileTableRow> LoadProfileTable(db::Dataset& profileSpr) {
  std::vector<ProfileTableRow> rows;
  profileSpr.refresh();
  for (profileSpr.first(); !profileSpr.eof(); profileSpr.next()) {
    ProfileTableRow r;
    r.kolektor = int32Of(profileSpr, "N1");
    r.profil = int32Of(profileSpr, "N2");
    r.trasa = int32Of(profileSpr, "N3");
    r.wersja = int32Of(profileSpr, "N4");
    r.obiekt = int32Of(profileSpr, "N5");
    r.pz = int32Of(profileSpr, "N6");
    r.odc = int32Of(profileSpr, "N7");
    r.pkt = profileSpr.field("N11").asString();
    rows.push_back(std::move(r));
  }
  return rows;
}

void AnalyseNetworkStructure(NetworkStructureContext& ctx) {
  database::TDP& dp = ctx.dp;
  // Must be read before the next call changes the range; the last line restores the selection from
  // it.
  const bool currentOnly = ctx.range.CurrentProfileRangeSelected();
  ctx.range.SelectComputationRange(false);
  ctx.range.SetComputationStatus(network_text::Mandatory);

  db::Dataset& profiles = dp.ProfilePom;
  if (!dp.ProjektyPom.isEmpty() && !profiles.isEmpty()) {
    const std::int32_t project = int32Of(dp.ProjektyPom, "N0");
    ctx.wait.ShowWaitNotice("Projekt " + std::to_string(project), network_text::Analysis, "");
    moveToInterimKeys(dp, project);

    dp.SetProfileScope(0, 0, false);
    // The scope is widened first so that the table covers the whole project. Being a copy, it
    // keeps the interim keys valid for seeking while N1 changes in the records.
    std::vector<ProfileTableRow> table = LoadProfileTable(dp.ProfileSpr);
    std::int32_t n = 0;
    for (ProfileTableRow& row : table) {
      if (row.wersja != 1) continue;
      if (!seekProfile(dp, project, {row.kolektor, row.profil, row.trasa})) continue;
      profiles.edit();
      // The new collector number alone now tells the profiles apart, so N2 and N3 can go to 0: the
      // second marked row, say (3000, 2, 1), becomes (2, 0, 0).
      profiles.field("N1").setAsInteger(++n);
      profiles.field("N2").setAsInteger(0);
      profiles.field("N3").setAsInteger(0);
      profiles.field("N4").setAsInteger(0);
      profiles.post();
      row.wersja = 0;
    }

    ctx.wait.ShowWaitNotice(database::kKeepWaitLine, database::kKeepWaitLine, "");
    std::int32_t ordinal = 0;
    // N4 is not among the values seekProfile looks up, so it can be changed during the walk
    // itself.
    for (profiles.first(); !profiles.eof(); profiles.next()) {
      profiles.edit();
      profiles.field("N4").setAsInteger(++ordinal);
      profiles.post();
    }
    if (ctx.applyRouteModel) ctx.applyRouteModel();
    dp.ProfileSpr.refresh();
  }

  ctx.range.SetComputationStatus(network_text::Done);
  if (currentOnly) ctx.range.SelectComputationRange(true);
}

}  // namespace computation
