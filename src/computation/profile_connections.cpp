/*
 * Walks the connections between profiles to delete, clear or select along them. The cascade is a
 * mutual recursion: profile visits the connection nodes of a route after its first node,
 * connectedAtNode collects the profiles joined there and calls profile on them, and a profile's
 * own rows go only after that. The steps share the cursors of one TDP, so a step that nests
 * another keeps its key or node number and seeks back afterwards.
 */
#include "computation/profile_connections.h"

#include <array>
#include <set>
#include <tuple>
#include <vector>

#include "database/profile_table_events.h"
#include "database/work_cursors.h"

namespace computation {
namespace {

namespace txt = connection_text;

std::int32_t intOf(db::Dataset& ds, const char* field) { return static_cast<std::int32_t>(ds.field(field).asInteger()); }

using Key = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

Key keyOf(db::Dataset& profile) { return {intOf(profile, "N1"), intOf(profile, "N2"), intOf(profile, "N3")}; }

// The key fields are read only once the cursor is known to have a record; a closed, empty or
// exhausted table counts as not standing there.
bool standsOn(db::Dataset& profile, const Key& key) {
  return profile.isOpen() && !profile.isEmpty() && !profile.eof() && keyOf(profile) == key;
}

// Puts the work profile on `key`; false when the project holds no such
// profile (any more).
bool locateWork(database::TDP& dp, const Key& key) {
  const auto [k, p, t] = key;
  if (!standsOn(dp.ProfilePom, key))
    dp.ProfilePom.findKey({dp.ProjektyPom.field("N0").value(), db::Value::integer(k), db::Value::integer(p),
                           db::Value::integer(t)});
  return standsOn(dp.ProfilePom, key);
}

// The count taken up front bounds the loop, so it ends even if a delete leaves its record in
// place.
void deleteAll(db::Dataset& ds) {
  const int count = ds.recordCount();
  for (int i = 0; i < count && !ds.isEmpty(); ++i) {
    ds.first();
    ds.deleteRecord();
  }
}

// The profiles being deleted: a profile joined back to one of them (a loop
// in the connections) is deleted once, not again and again.
struct Cascade {
  ProfileConnectionsContext& ctx;
  // Keys are added and never removed, so a finished profile is skipped just like one still in
  // progress.
  std::set<Key> running;

  void connectedAtNode() {
    database::TDP& dp = ctx.dp;
    const Key self = keyOf(dp.ProfilePom);
    const auto [k, p, t] = self;
    const std::string node = dp.TrasaPom.field("N11").asString();
    dp.SetProfileScope(k, p, true);
    std::vector<Key> joined;
    db::Dataset& scope = dp.ProfileSpr;
    const int count = scope.recordCount();
    int walked = 0;
    // Keys are gathered before anything is deleted, because the nested deletes rescope and refresh
    // ProfileSpr and would upset a walk still on it.
    for (scope.first(); !scope.eof() && walked < count; scope.next(), ++walked) {
      const Key key = keyOf(scope);
      if (key == self) continue;
      if (scope.field("N11").asString() == node && intOf(scope, "N6") == p && intOf(scope, "N7") == t)
        joined.push_back(key);
    }
    for (const Key& key : joined) {
      if (running.count(key) || !locateWork(dp, key)) continue;
      ctx.wait.ShowWaitNotice(database::kKeepWaitLine, database::kKeepWaitLine,
                              txt::ProfileNr + dp.WorkProfileLabel());
      profile();
    }
    locateWork(dp, self);
  }

  void profile() {
    database::TDP& dp = ctx.dp;
    const Key self = keyOf(dp.ProfilePom);
    running.insert(self);
    db::Dataset& nodes = dp.TrasaPom;
    nodes.first();
    nodes.next();
    // The test starts at the second node and moves the cursor, so the walk below starts over;
    // walked begins at 1 for the skipped first node, giving at most 4 rounds for 5 nodes.
    if (!nodes.eof() && FindRouteConnections(nodes)) {
      const int count = nodes.recordCount();
      int walked = 1;
      nodes.first();
      for (nodes.next(); !nodes.eof() && walked < count; nodes.next(), ++walked) {
        ctx.wait.ShowWaitNotice(database::kKeepWaitLine, txt::ProfileNr + dp.WorkProfileLabel(),
                                database::kKeepWaitLine);
        if (nodes.field("N9").asString() != txt::Connection) continue;
        // Read before the nested deletes move TrasaPom; the seek after them brings the walk back
        // to this node.
        const std::int32_t nr = intOf(nodes, "N10");
        connectedAtNode();
        dp.SeekRouteNodeByNr(nr);
      }
    }
    // Nothing is deleted unless the work cursor is back on this very profile.
    if (!locateWork(dp, self)) return;
    const bool filtered = dp.ObiektyPom.filtered();
    // With the filter on, objects it hides would survive the delete.
    dp.ObiektyPom.setFiltered(false);
    deleteAll(dp.ObiektyPom);
    dp.ObiektyPom.setFiltered(filtered);
    deleteAll(dp.OpisyPom);
    deleteAll(dp.TrasaAll);
    dp.ProfilePom.deleteRecord();
    dp.ProfileSpr.refresh();
  }
};

}  // namespace

// Field number of slot 0 of each inflow slot field of a route point (slot
// s is this + s): _RW, _D, _Kt, OpisW, _OpisW, _OOpisW.
constexpr std::array<int, 6> kSlotFields = {112, 117, 121, 125, 129, 133};

bool FindRouteConnections(db::Dataset& nodes) {
  const int count = nodes.recordCount();
  for (int walked = 0; !nodes.eof() && walked < count; nodes.next(), ++walked)
    if (nodes.field("N9").asString() == txt::Connection) return true;
  return false;
}

void ClearPointInflowSlot(db::Dataset& nodes, std::string_view slotWord) {
  static constexpr std::array<std::string_view, 4> kWords = {"pierwszy", "drugi", "trzeci", "czwarty"};
  int slot = 0;
  for (std::size_t i = 0; i < kWords.size(); ++i)
    if (slotWord == kWords[i]) slot = static_cast<int>(i) + 1;
  // Slot 0 means the word matched none of the four.
  if (slot == 0 || nodes.isEmpty() || nodes.eof()) return;
  nodes.edit();
  // For "drugi" the slot is 2, so N114, N119, N123, N127, N131 and N135 are cleared.
  for (int first : kSlotFields) nodes.field("N" + std::to_string(first + slot)).clear();
  if (slot == 1) nodes.field("N9").setAsString(txt::Node);
  nodes.post();
}

void UpdateInflowAtReceivingPoint(ProfileConnectionsContext& ctx, std::int32_t collector, std::int32_t profile,
                                  std::int32_t branch, std::string_view slotWord, std::string_view pointName) {
  // One positive number is enough to go on: (3, 0, 0) is looked up, (0, 0, 0) is not.
  if (collector <= 0 && profile <= 0 && branch <= 0) return;
  database::TDP& dp = ctx.dp;
  if (locateWork(dp, {collector, profile, branch}) &&
      dp.TrasaPom.locate("N11", {db::Value::text(std::string(pointName))}))
    ClearPointInflowSlot(dp.TrasaPom, slotWord);
  dp.LocateWorkProfile();
}

void DeleteConnectedProfiles(ProfileConnectionsContext& ctx) {
  // The work profile's key is entered beforehand, so a loop leading back to it cannot delete it.
  Cascade cascade{ctx, {keyOf(ctx.dp.ProfilePom)}};
  cascade.connectedAtNode();
}

// The set starts empty because profile enters the work profile itself. ProfilePom is not
// repositioned after the last delete.
void DeleteProfileCascade(ProfileConnectionsContext& ctx) {
  Cascade cascade{ctx, {}};
  cascade.profile();
}

void SelectProfileByNumber(ProfileConnectionsContext& ctx, std::int32_t nr) {
  database::TDP& dp = ctx.dp;
  dp.SetProfileScope(0, 0, false);
  if (!dp.ProfileSpr.locate("N10", {db::Value::integer(nr)})) return;
  const auto [k, p, t] = keyOf(dp.ProfileSpr);
  database::LocateProfile(ctx.user, ctx.state, ctx.messages, ctx.wait, k, p, t);
}

}  // namespace computation
