// Terrain points and objects following a moved or deleted route node: the
// items beyond the next node shift, those of the edited segment are asked
// about or left behind (counted in the report, marked "?"), and each is tied
// to the route again under its new chainage.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "computation/route_chainage_shift.h"
#include "computation/terrain_object_following.h"
#include "database/number_text.h"
#include "support/neighbour_services_recorder.h"
#include "support/user_view_topic.h"
#include "support/param_names.h"
#include "support/value_shorthands.h"

namespace computation {
namespace {

using database::DialogAnswer;
using db::Value;
using support::ProfileKey;

using support::num;
using support::txt;

struct Placed {
  double mb;
  std::int64_t pz;
  double odl;
  std::string pkt;
};

// A straight route S1..S4 every 40 m eastward (azimuth 90), terrain points
// P1 at 30, P2 at 60, P3 at 100 and the objects "sk" at 30, "uzbr" at 35,
// "elem" at 50, "arm" at 90, each measured from its segment start.
class TerrainObjectFollowing : public support::UserViewTopic {
 protected:
  TerrainObjectFollowing() {
    topic.addProject(1, {});
    topic.addProfile(key);
    const char* names[] = {"S1", "S2", "S3", "S4"};
    for (int i = 0; i < 4; ++i) {
      const double mb = 40.0 * i;
      topic.addRoutePoint(key, "PZ", mb,
                          {{"N11", txt(names[i])}, {"N12", num(i ? 40 : 0)}, {"N14", num(90)},
                           {"N15", num(0)}, {"N16", num(mb)}, {"N50", num(0)}, {"N51", num(i ? mb - 40 : 0)},
                           {"N42", num(90)}});
    }
    auto terrain = [&](int nr, const char* name, double mb, double odl, double rtp) {
      EXPECT_GT(nr, 0);
      topic.addRoutePoint(key, "punkt", mb, {{"N11", txt(name)}, {"N12", num(odl)}, {"N18", num(rtp)}});
    };
    // The route table numbers its records itself: S1..S4 1..4, P1..P3 5..7.
    terrain(5, "P1", 30, 30, 100.5);
    terrain(6, "P2", 60, 20, 101.25);
    terrain(7, "P3", 100, 20, 102);
    auto object = [&](int nr, const char* id, double mb, double odl, const char* typ) {
      topic.addObject(key, id, mb, {{"N10", num(nr)}, {"N12", num(odl)}, {"N32", txt(typ)}});
    };
    object(1, "sk", 30, 30, "SK");
    object(2, "uzbr", 35, 35, "GAZ");
    object(3, "elem", 50, 10, "ZASUWA");
    object(4, "arm", 90, 10, "ZAWOR");
    openUserView();
    EXPECT_TRUE(profile.findKey({Value::integer(1), Value::integer(1), Value::integer(0), Value::integer(0)}));
    dp->LocateWorkProject();
    dp->LocateWorkProfile();
    relocation = std::make_unique<RouteTerrainObjectRelocation>(*dp, state, ui, forms,
                                                                 ObjectComputationContext{*dp, vocabulary, config, results});
  }

  // S2's distance edited from 40 m, its plan position following along Y.
  void moveS2(double odl) {
    ASSERT_TRUE(dp->TrasaPom.locate("N11", {Value::text("S2")}));
    database::TakeRoutePointSnapshot(dp->TrasaPom, state.snapshot[1]);
    state.LastNodePZ = 12000;
    dp->TrasaPom.edit();
    dp->TrasaPom.field("N12").setAsFloat(odl);
    dp->TrasaPom.field("N16").setAsFloat(odl);
    dp->TrasaPom.post();
    ShiftRouteAfterNodeMove({*dp, state, window, ui, forms, [] {}, relocation.get()});
  }

  Placed terrain(int nr) {
    dp->TerenPom.refresh();
    dp->SeekTerrainPointByNr(nr);
    EXPECT_EQ(dp->TerenPom.field("N10").asInteger(), nr);
    return placed(dp->TerenPom);
  }
  Placed object(int nr) {
    dp->ObiektyPom.refresh();
    dp->SeekWorkObjectByNr(nr);
    EXPECT_EQ(dp->ObiektyPom.field("N10").asInteger(), nr);
    return placed(dp->ObiektyPom);
  }
  static Placed placed(db::Dataset& ds) {
    return {ds.field("N8").asFloat(), ds.field("N6").asInteger(), ds.field("N12").asFloat(), ds.field("N11").asString()};
  }
  static void expectPlaced(const Placed& p, double mb, std::int64_t pz, double odl, const char* pkt) {
    EXPECT_NEAR(p.mb, mb, 1e-9) << pkt;
    EXPECT_EQ(p.pz, pz) << pkt;
    EXPECT_NEAR(p.odl, odl, 1e-9) << pkt;
    EXPECT_EQ(p.pkt, pkt);
  }
  std::vector<support::RecordedCall> questions() const {
    std::vector<support::RecordedCall> v;
    for (const auto& c : ui.dialogs())
      if (c.kind == support::CallKind::YesNo) v.push_back(c);
    return v;
  }

  database::ScopedDecimalSeparator separator{'.'};
  const ProfileKey key{1, 1, 0, 0};
  database::RouteUpdateState state;
  support::NeighbourServicesRecorder forms;
  DescriptionVocabulary vocabulary;
  database::DrawingConfig config;
  ProfileComputationState results;
  std::unique_ptr<RouteTerrainObjectRelocation> relocation;
};

// S2 40 -> 42 m: S3, S4, P3 and "arm" shift by 2 m without a question; P2
// and "elem", between S2 and S3, are asked about once each (P2 keeps its
// distance from S2, "elem" its chainage); the items before S2 stay. Nothing
// left its segment.
TEST_F(TerrainObjectFollowing, LengtheningCarriesTheItemsAndAsksAboutThoseOfTheNextSegment) {
  ui.answerNext(DialogAnswer::Yes);
  ui.answerNext(DialogAnswer::No);
  moveS2(42);

  const auto q = questions();
  ASSERT_EQ(q.size(), 2u);
  const std::string caption = "Zmiana długości profilu nr " + dp->WorkProfileLabel();
  EXPECT_EQ(q[0].caption, caption);
  EXPECT_EQ(q[0].line1, "Czy przesunąć punkt terenu 101.25 (utrzymanie odl. = 20.00m)");
  EXPECT_EQ(q[0].line2, "Dotychczasowy mb = 60.00   proponowany = 62.00");
  EXPECT_EQ(q[1].caption, caption);
  EXPECT_EQ(q[1].line1, "Czy przesunąć obiekt: ZASUWA (utrzymanie odl. = 10.00m)");
  EXPECT_EQ(q[1].line2, "Dotychczasowy mb = 50.00   proponowany = 52.00");

  expectPlaced(terrain(5), 30, 0, 30, "P1");
  expectPlaced(terrain(6), 62, 4200, 20, "P2");
  expectPlaced(terrain(7), 102, 8200, 20, "P3");
  expectPlaced(object(1), 30, 0, 30, "S1");
  expectPlaced(object(2), 35, 0, 35, "S1");
  expectPlaced(object(3), 50, 4200, 8, "S2");  // "Nie": same chainage, new distance
  expectPlaced(object(4), 92, 8200, 10, "S3");
  // Placed along the route from the moved S2 (0, 42).
  terrain(6);
  EXPECT_NEAR(dp->TerenPom.field("N16").asFloat(), 62, 1e-9);
  EXPECT_EQ(dp->TerenPom.field("N7").asInteger(), 4200);

  EXPECT_FALSE(state.RouteChangeSlotTouched[0]);
  for (const auto& [slotList, counts] : forms.counts)
    EXPECT_EQ(counts, database::RouteChangeCounts{}) << slotList.first << "/" << slotList.second;
  EXPECT_EQ(window.ObjectRelocationRunning, 0);
}

// S2 40 -> 25 m: P1 and the objects at 30 and 35 now lie beyond S2 and are
// left behind, marked "?"; P1 and the "uzbr" are counted in slot 0's first
// list, the "sk" is not counted. Everything after S3 comes 15 m nearer.
TEST_F(TerrainObjectFollowing, ShorteningLeavesItemsBehindAndCountsThem) {
  ui.answerNext(DialogAnswer::Yes);
  ui.answerNext(DialogAnswer::No);
  moveS2(25);

  const auto q = questions();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].line2, "Dotychczasowy mb = 60.00   proponowany = 45.00");
  EXPECT_EQ(q[1].line1, "Czy przesunąć obiekt: ZASUWA (utrzymanie odl. = 10.00m)");

  expectPlaced(terrain(5), 30, 2500, 5, "?P1");
  expectPlaced(terrain(6), 45, 2500, 20, "P2");
  expectPlaced(terrain(7), 85, 6500, 20, "P3");
  expectPlaced(object(1), 30, 2500, 5, "?S2");
  expectPlaced(object(2), 35, 2500, 10, "?S2");
  expectPlaced(object(3), 50, 2500, 25, "S2");
  expectPlaced(object(4), 75, 6500, 10, "S3");

  EXPECT_TRUE(state.RouteChangeSlotTouched[0]);
  database::RouteChangeCounts first{};
  first[0] = 1;  // P1
  first[1] = 1;  // "uzbr"
  EXPECT_EQ(forms.ReportCounts(0, 0), first);
  EXPECT_EQ(forms.ReportCounts(0, 1), database::RouteChangeCounts{});
  EXPECT_EQ(forms.calls.back().rfind("AddRouteChangeReport(0,S1,S2,S3", 0), 0u) << forms.calls.back();
}

struct DeletionCase {
  const char* name;
  double newMb, delta;  // old 40 (the node after the deleted one), prev 0
  double p1, sk, uzbr;  // chainage after
  const char* p1Pkt;
};

void PrintTo(const DeletionCase& c, std::ostream* os) { *os << c.name; }

class DeletedNode : public TerrainObjectFollowing, public ::testing::WithParamInterface<DeletionCase> {};

// After a deletion the items of the joined segment are placed in proportion
// (a factor above 1 counts as 1) and counted as stretched; the items from
// the old chainage on move with the route.
TEST_P(DeletedNode, PlacesTheJoinedSegmentProportionally) {
  const DeletionCase& k = GetParam();
  relocation->FollowRouteChange({dp->TerenSpr.recordCount(), 1, 80, k.newMb, 40, 0, k.delta});
  EXPECT_TRUE(questions().empty());
  EXPECT_NEAR(terrain(5).mb, k.p1, 1e-9);
  EXPECT_EQ(terrain(5).pkt, k.p1Pkt);
  EXPECT_NEAR(terrain(6).mb, k.newMb + 20, 1e-9);  // the new chainage plus its distance
  EXPECT_NEAR(object(1).mb, k.sk, 1e-9);
  EXPECT_NEAR(object(2).mb, k.uzbr, 1e-9);
  EXPECT_NEAR(object(3).mb, k.newMb + 10, 1e-9);
  EXPECT_EQ(relocation->StretchedTerrainCount, 1);
  EXPECT_EQ(relocation->StretchedObjectCount, 2);
  EXPECT_FALSE(state.RouteChangeSlotTouched[0]);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeletedNode,
                         ::testing::Values(DeletionCase{"Halved", 20, -20, 15, 15, 17.5, "~P1"},
                                           DeletionCase{"FactorAboveOne", 60, 20, 30, 30, 35, "P1"}),
                         support::NameBy([](const DeletionCase& c) { return c.name; }));

// The main window re-places only the objects whose type starts with "!".
TEST_F(TerrainObjectFollowing, FlaggedObjectsAloneAreReplaced) {
  dp->ObiektyPom.refresh();
  dp->SeekWorkObjectByNr(4);
  dp->ObiektyPom.edit();
  dp->ObiektyPom.field("N32").setAsString("!ZAWOR");
  dp->ObiektyPom.post();
  relocation->RelocateFlaggedObjects();
  expectPlaced(object(4), 90, 8000, 10, "S3");
  EXPECT_EQ(object(3).pz, 0);  // never placed: keys as stored
  relocation->RelocateTerrainAndObjects();
  expectPlaced(object(3), 50, 4000, 10, "S2");
  expectPlaced(terrain(6), 60, 4000, 20, "P2");
}

}  // namespace
}  // namespace computation
