// The recomputation drivers with the network computation behind them, on a
// small topic: what the computation writes reaches the route, and the
// drivers end as they do with recorded steps.

#include <gtest/gtest.h>

#include "recompute_fixture.h"
#include "shell/computation_steps.h"

namespace {

using recompute_test::num;
using recompute_test::ProfileKey;
using recompute_test::txt;

// Puts the shared desk's tables and recorders behind a real ComputationSteps, so the drivers
// called with the context "real" run the actual computation. Members are initialized in
// declaration order: what "computation" and "real" are built from has to stay declared above them.
struct RealDesk : recompute_test::Desk {
  std::string openedFileVersion = "5.0";
  support::NoObjectRelocation noRelocation;
  computation::ProfileComputationState results;
  computation::DescriptionVocabulary vocabulary;
  shell::ComputationSteps computation{
      {dp, state, t.messages, drawingConfig, openedFileVersion, noRelocation, vocabulary, results}};
  shell::RecomputeContext real{state, status, profile, dp, t.messages, views, computation, host};

  RealDesk() {
    // Project 2's profile: existing terrain entered at its two ends only (the
    // entries have written their levels).
    const ProfileKey p{2, 1, 0, 0};
    // N12 is the distance from the previous point, so the three points lie at 0, 30 and 30 + 25.5
    // = 55.5. A2 gets neither N52 nor N17, which leaves its level for the computation to fill.
    t.topic.addRoutePoint(p, "PZ", 0.0, {{"N11", txt("A1")}, {"N52", num(100.0)}, {"N17", num(100.0)}});
    t.topic.addRoutePoint(p, "PZ", 30.0, {{"N11", txt("A2")}, {"N12", num(30.0)}});
    t.topic.addRoutePoint(p, "PZ", 55.5, {{"N11", txt("A3")}, {"N12", num(25.5)}, {"N52", num(101.11)}, {"N17", num(101.11)}});
    dp.RefreshWorkCursors();
  }

  // Scans from the first record and leaves the cursor of TrasaAll on the point found. An unknown
  // name records a failure and returns 0, so the calling test still runs on.
  double terrainAt(const std::string& point) {
    for (dp.TrasaAll.first(); !dp.TrasaAll.eof(); dp.TrasaAll.next())
      if (dp.TrasaAll.field("N11").asString() == point) return dp.TrasaAll.field("N17").asFloat();
    ADD_FAILURE() << point;
    return 0;
  }
};

TEST(ComputationSteps, CurrentProfileRecomputationFillsTheTerrainBetweenEnteredLevels) {
  RealDesk d;
  d.userOn({2, 1, 0, 0});
  d.status.MarkPending();
  shell::ComputationStatusClick(d.real);
  EXPECT_EQ(d.status.Caption(), "wykonane");
  EXPECT_EQ(d.state.BusyFlag, 0);
  // The work project's cursor must have followed the user to project 2.
  EXPECT_EQ(d.dp.ProjektyPom.field("N0").asInteger(), 2);
  // 100 + (101.11 - 100) * 30 / 55.5
  EXPECT_NEAR(d.terrainAt("A2"), 100.6, 1e-9);
  EXPECT_NEAR(d.terrainAt("A3"), 101.11, 1e-9);
  EXPECT_FALSE(d.t.messages.waitNotice().has_value());
  // A message box would mean the computation complained; its texts are printed to show why.
  for (const auto& c : d.t.messages.calls())
    EXPECT_NE(c.kind, support::CallKind::Message) << c.caption << " " << c.line1 << " " << c.line2;
}

TEST(ComputationSteps, RecomputeAllWalksTheProjectWithTheComputation) {
  RealDesk d;
  d.userOn({2, 1, 0, 0});
  // Here the test itself puts the work cursor on project 2 before the driver runs.
  d.dp.LocateWorkProject(2);
  shell::RecomputeAllProfiles(d.real, false);
  EXPECT_NEAR(d.terrainAt("A2"), 100.6, 1e-9);
  EXPECT_EQ(d.dp.WorkProfileLabel(), "1");
  EXPECT_EQ(d.status.Caption(), "wykonane");
  // Comparing the whole list also proves that the plan view was regenerated once and nothing else
  // was called.
  EXPECT_EQ(d.views.calls, (std::vector<std::string>{"RegeneratePlanView(2,0)"}));
}

}  // namespace
