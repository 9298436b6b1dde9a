// The route form's value keys over a small route: single copies to the
// neighbour, run copies down and up with their stops, the naming of the next
// point and the automatic-value toggle. Expected values follow the rules of
// the keys worked by hand on the route below.
#include <gtest/gtest.h>

#include "forms/route_copy.h"
#include "route_keys_fixture.h"

namespace forms::test {
namespace {

using support::ProfileKey;
namespace f = route_field;

// Main collector: S1 (0) - S2 (50) - terrain point at 60 - S3 (90) - S4 (120)
// - S5 (150). Types and kinds set up for the run stops: S2..S5 are KOMORA
// of kinds B, B, C, B.
class RouteCopy : public RouteKeysTopic {
 protected:
  RouteCopy() {
    topic.addProject(1, {{"N32", txt("STUDNIA")}});
    topic.addProfile(main);
    topic.addProfile(branch, {{"N11", txt("K7")}});
    auto node = [&](ProfileKey k, const char* name, double mb, double odl, const char* typ, const char* rodz,
                    const char* rc1, int opz) {
      topic.addRoutePoint(k, "PZ", mb,
                          {{"N11", txt(name)}, {"N12", num(odl)}, {"N31", txt("Istn.")}, {"N32", txt(typ)},
                           {"N33", txt(rodz)}, {"N27", txt(rc1)}, {"N41", db::Value::integer(opz)}});
    };
    node(main, "S1", 0, 0, "STUDNIA", "A", "101.5", 2);
    node(main, "S2", 50, 50, "KOMORA", "B", "100", 1);
    topic.addRoutePoint(main, "punkt", 60, {{"N11", txt("t1")}, {"N12", num(10)}});
    node(main, "S3", 90, 40, "KOMORA", "B", "100", 1);
    node(main, "S4", 120, 30, "KOMORA", "C", "100", 1);
    node(main, "S5", 150, 30, "KOMORA", "B", "99", 1);
    node(branch, "K7", 0, 0, "STUDNIA", "A", "98", 0);
    node(branch, "B1", 30, 30, "STUDNIA", "A", "97", 0);
    node(branch, "B2", 60, 30, "STUDNIA", "A", "96", 0);
  }
  void openOn(ProfileKey k) {
    open(k, {"N11", "N27", "N31", "N32", "N33", "N41", "N52"});
    // Terrain points shown: the route table unfiltered.
  }
  void copy(const char* from, int n, CopyKey key) {
    onPoint(from);
    route.EditCode = n;
    CopyRouteValue(data(), host, n, key);
  }

  const ProfileKey main{1, 1, 0, 0}, branch{1, 1, 1, 0};
};

TEST_F(RouteCopy, CtrlDownAndUpCopyToTheNeighbourAndRecomputeAtOnce) {
  openOn(main);
  copy("S1", f::RC1, CopyKey::Down);
  EXPECT_EQ(valueAt("S2", "N27"), "101.5");
  copy("S4", f::RC1, CopyKey::Up);
  // The neighbour above S4 is S3; the terrain point is a record like any other.
  EXPECT_EQ(valueAt("S3", "N27"), "100");
  const std::vector<FieldWrite> expected{{"S2", "N27", "101.5", f::RC1, false}, {"S3", "N27", "100", f::RC1, false}};
  EXPECT_EQ(writes, expected);
  EXPECT_EQ(trasa.field("N11").asString(), "S3");
  EXPECT_EQ(trasa.state(), db::DatasetState::Browse);
  EXPECT_FALSE(host.called("RecomputeProfileAfterCopy"));
}

TEST_F(RouteCopy, KindIsCopiedOnlyOntoANodeOfTheSameType) {
  openOn(main);
  copy("S1", f::Rodz, CopyKey::Down);  // STUDNIA onto KOMORA
  EXPECT_EQ(valueAt("S2", "N33"), "B");
  copy("S3", f::Rodz, CopyKey::Down);  // KOMORA onto KOMORA
  EXPECT_EQ(valueAt("S4", "N33"), "B");
}

TEST_F(RouteCopy, CtrlUpOnTheSecondPointOfAJoinedBranchChangesNothing) {
  openOn(branch);
  copy("B1", f::RC1, CopyKey::Up);
  EXPECT_EQ(valueAt("K7", "N27"), "98");
  EXPECT_TRUE(writes.empty());
  copy("B2", f::RC1, CopyKey::Up);
  EXPECT_EQ(valueAt("B1", "N27"), "96");
}

// Typ carries the source's status and kind; the run skips the terrain point
// and stops at S4, whose kind differs from the first neighbour's (S2: B)
// although its type is still the run's KOMORA.
TEST_F(RouteCopy, CtrlPgDnOnTypeStopsWhereTheKindChanges) {
  openOn(main);
  copy("S1", f::Typ, CopyKey::PageDown);
  for (const char* p : {"S2", "S3"}) {
    EXPECT_EQ(valueAt(p, "N32"), "STUDNIA") << p;
    EXPECT_EQ(valueAt(p, "N33"), "A") << p;
    EXPECT_EQ(valueAt(p, "N31"), "Istn.") << p;
  }
  EXPECT_EQ(valueAt("S4", "N32"), "KOMORA");
  EXPECT_EQ(valueAt("S5", "N32"), "KOMORA");
  EXPECT_EQ(valueAt("t1", "N32"), "");
  // Only the type's own write reaches the event, held back during the run.
  const std::vector<FieldWrite> expected{{"S2", "N32", "STUDNIA", f::Typ, true},
                                         {"S3", "N32", "STUDNIA", f::Typ, true}};
  EXPECT_EQ(writes, expected);
  EXPECT_EQ(window.ViewRegenerationHeld, 0);
  EXPECT_EQ(status.statuses, std::vector<std::string>{"oczekiwane"});
  EXPECT_TRUE(status.currentOnly);
  EXPECT_TRUE(host.called("RecomputeProfileAfterCopy"));
  EXPECT_FALSE(host.called("RecomputeAllProfiles"));
  EXPECT_EQ(trasa.state(), db::DatasetState::Browse);
}

TEST_F(RouteCopy, RunRecomputesEveryProfileWhenTheRangeWasAll) {
  openOn(main);
  status.currentOnly = false;
  route.FixedNodePositions = true;
  copy("S2", f::RC1, CopyKey::PageDown);
  // S3 and S4 hold the run value 100, S5 holds 99.
  EXPECT_EQ(valueAt("S3", "N27"), "100");
  EXPECT_EQ(valueAt("S5", "N27"), "99");
  EXPECT_EQ(writes.size(), 2u);
  EXPECT_TRUE(host.called("RecomputeAllProfiles"));
  EXPECT_FALSE(host.called("RecomputeProfileAfterCopy"));
  EXPECT_FALSE(route.FixedNodePositions);
}

TEST_F(RouteCopy, DeclinedRunWritesNothing) {
  openOn(main);
  host.confirm = false;
  copy("S1", f::RC1, CopyKey::PageDown);
  copy("S5", f::RC1, CopyKey::PageUp);
  EXPECT_TRUE(writes.empty());
  EXPECT_TRUE(status.statuses.empty());
}

// Terrain levels run over the terrain points too, and the computed levels are
// read again from the entered ones at the end.
TEST_F(RouteCopy, CtrlPgDnOnTerrainLevelIncludesTerrainPoints) {
  openOn(main);
  onPoint("S2");
  trasa.edit();
  trasa.field("N52").setAsFloat(104.25);
  writes.clear();
  copy("S2", f::ORTi, CopyKey::PageDown);
  for (const char* p : {"t1", "S3", "S4", "S5"}) {
    EXPECT_EQ(valueAt(p, "N52"), "104.25") << p;
    EXPECT_EQ(valueAt(p, "N17"), "104.25") << p;
  }
  EXPECT_EQ(writes.size(), 4u);
}

// Upwards on the level step: the run ends on the route's second point
// (segment key 0), S1 keeps its value; started from there nothing moves.
TEST_F(RouteCopy, CtrlPgUpOnLevelStepEndsAtTheSecondPoint) {
  openOn(main);
  onPoint("S1");
  trasa.edit();
  trasa.field("N41").setAsString("1");
  trasa.post();
  onPoint("S5");
  trasa.edit();
  trasa.field("N41").setAsString("3");
  writes.clear();
  copy("S5", f::OPZ, CopyKey::PageUp);
  EXPECT_EQ(valueAt("S4", "N41"), "3");
  EXPECT_EQ(valueAt("S3", "N41"), "3");
  EXPECT_EQ(valueAt("S2", "N41"), "3");
  EXPECT_EQ(valueAt("S1", "N41"), "1");
  EXPECT_EQ(writes.size(), 3u);
  writes.clear();
  copy("S2", f::OPZ, CopyKey::PageUp);
  EXPECT_TRUE(writes.empty());
}

TEST_F(RouteCopy, CtrlPgUpOnAJoinedBranchStopsBeforeItsStart) {
  openOn(branch);
  copy("B2", f::RC1, CopyKey::PageUp);
  // B1 (97) is the first neighbour; it is written, then the run ends there.
  EXPECT_EQ(valueAt("B1", "N27"), "96");
  EXPECT_EQ(valueAt("K7", "N27"), "98");
}

// The next point takes the next label of the current name; on the first
// point Ctrl+Up gives the point the previous label of its own name.
TEST_F(RouteCopy, StepPointNameNamesTheNeighbour) {
  openOn(branch);
  onPoint("K7");
  route.EditCode = f::Pkt;
  StepPointName(data(), true);
  EXPECT_EQ(trasa.field("N11").asString(), "K8");
  EXPECT_EQ(valueAt("B2", "N11"), "B2");
  trasa.first();
  StepPointName(data(), false);
  EXPECT_EQ(trasa.field("N11").asString(), "K6");
  const std::vector<FieldWrite> expected{{"K8", "N11", "K8", f::Pkt, false}, {"K6", "N11", "K6", f::Pkt, false}};
  EXPECT_EQ(writes, expected);
  EXPECT_EQ(trasa.state(), db::DatasetState::Browse);
}

}  // namespace
}  // namespace forms::test
