// The profile step of the route update over the auxiliary module's cursors:
// which of its parts run for which change, the profile's inflow slot 1 and
// where it leaves the work route and the user's route.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "computation/profile_and_objects.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/work_cursors.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"
#include "support/user_view_topic.h"
#include "support/param_names.h"
#include "support/value_shorthands.h"

namespace computation {
namespace {

using db::Value;
using support::ProfileKey;

using support::num;
using support::txt;

class RelocationRecorder : public TerrainAndObjectRelocation {
 public:
  void RelocateTerrainAndObjects() override { ++calls; }
  int calls = 0;
};

// A collector S1 (0) - S2 (40) - S3 (80) and a branch joined at S2; the user's
// project, profile and route tables beside the work cursors.
class ProfileStep : public support::UserViewTopic {
 protected:
  ProfileStep() {
    topic.addProject(1, {{"N29", txt("1.2")}, {"N30", txt("2.5")}});
    topic.addProfile(main, {{"N32", txt("P")}});
    topic.addProfile(branch, {{"N32", txt("P")}, {"N11", txt("S2")}});
    for (const ProfileKey& k : {main, branch}) {
      topic.addRoutePoint(k, "PZ", 0, {{"N11", txt("S1")}, {"N18", num(100.0)}, {"N69", txt("200")}});
      topic.addRoutePoint(k, "PZ", 40,
                          {{"N11", txt("S2")}, {"N12", num(40)}, {"N18", num(100.0)}, {"N69", txt("200")}});
      topic.addRoutePoint(k, "PZ", 80,
                          {{"N11", txt("S3")}, {"N12", num(40)}, {"N18", num(100.0)}, {"N69", txt("200")}});
    }
    openUserView();
    window.BusyFlag = 1;
  }

  // The user edits node `name` of profile `k`: the snapshot holds it.
  void userEdits(ProfileKey k, const char* name) {
    ASSERT_TRUE(profile.findKey({Value::integer(k.project), Value::integer(k.kolektor), Value::integer(k.profil),
                                 Value::integer(k.trasa)}));
    dp->LocateWorkProject();
    dp->LocateWorkProfile();
    ASSERT_TRUE(dp->TrasaPom.locate("N11", {Value::text(name)}));
    database::TakeRoutePointSnapshot(dp->TrasaPom, route.snapshot[1]);
    dp->TrasaPom.first();  // the update's own walks moved it
  }

  void step() {
    ProfileComputationEnvironment env{window, ui, vocabulary, results, nullptr, {}, "", "{7.33b}", '.'};
    RecalculateProfileAndObjects({*dp, profile, trasa, route, ui, relocation}, env);
  }

  std::vector<std::string> waitLines() const {
    std::vector<std::string> lines;
    for (const auto& call : ui.calls())
      if (call.kind == support::CallKind::ShowWaitNotice) lines.push_back(call.line1);
    return lines;
  }

  const ProfileKey main{1, 1, 0, 0};
  const ProfileKey branch{1, 1, 1, 0};
  database::RouteUpdateState route;
  RelocationRecorder relocation;
  DescriptionVocabulary vocabulary;
  ProfileComputationState results;
};

TEST_F(ProfileStep, RecomputesFillsTheInflowSlotAndStaysOnTheEditedNode) {
  userEdits(main, "S2");
  route.flags.SegmentsChanged = true;
  step();

  // Levels of the flat route, gravity, pipe 0.2 m: 97.5 at S1 (2.5 m deep),
  // then the window floor 0.005 over 40 m per segment.
  EXPECT_NEAR(dp->ProfilePom.field("N42").asFloat(), 97.5, 1e-9);  // _RW2
  const auto rows = topic.rows("Baza3.db");
  EXPECT_NEAR(rows[2].at(22).asNumberRaw(), 97.9, 1e-9);  // S3's RN4 (route key order: S1, S2, S3)
  // The collector's slot 1: the first node's level and pipe.
  EXPECT_NEAR(dp->ProfilePom.field("N41").asFloat(), 97.5, 1e-9);  // _RW1
  EXPECT_NEAR(dp->ProfilePom.field("N43").asFloat(), 0.2, 1e-12);  // _D1
  EXPECT_EQ(waitLines(), (std::vector<std::string>{"Aktualizacja przebiegu profilu", "Aktualizacja położenia obiektów"}));
  EXPECT_EQ(relocation.calls, 1);
  EXPECT_EQ(dp->TrasaPom.field("N11").asString(), "S2");
  EXPECT_EQ(trasa.field("N11").asString(), "S2");
  EXPECT_EQ(window.BusyFlag, 1);
}

TEST_F(ProfileStep, AJoinedBranchKeepsItsInflowSlot) {
  userEdits(branch, "S3");
  route.flags.TerrainChanged = true;
  step();
  EXPECT_TRUE(dp->ProfilePom.field("N41").isNull());
  EXPECT_EQ(relocation.calls, 1);
  EXPECT_EQ(trasa.field("N11").asString(), "S3");
}

struct StepCase {
  const char* what;
  database::RecalcFlags flags;
  bool append;
  const char* typeLetter;
  bool firstNotice;
  bool relocated;
};

class ProfileStepParts : public ProfileStep, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ProfileStepParts, RunForTheChangesThatNeedThem) {
  const StepCase& k = GetParam();
  ASSERT_TRUE(profile.findKey({Value::integer(1), Value::integer(1), Value::integer(0), Value::integer(0)}));
  profile.edit();
  profile.field("N32").setAsString(k.typeLetter);
  profile.post();
  userEdits(main, "S3");
  route.flags = k.flags;
  route.AppendMode = k.append;
  step();
  std::vector<std::string> expected;
  if (k.firstNotice) expected.push_back("Aktualizacja przebiegu profilu");
  if (k.relocated) expected.push_back("Aktualizacja położenia obiektów");
  EXPECT_EQ(waitLines(), expected) << k.what;
  EXPECT_EQ(relocation.calls, k.relocated ? 1 : 0) << k.what;
}

database::RecalcFlags flagsWith(bool full, bool name, bool terrain, bool segments, bool step) {
  database::RecalcFlags f;
  f.FullRegeneration = full;
  f.NameChanged = name;
  f.TerrainChanged = terrain;
  f.SegmentsChanged = segments;
  f.LevelStepChanged = step;
  return f;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ProfileStepParts,
    ::testing::Values(StepCase{"nothing changed", {}, false, "P", false, false},
                      StepCase{"descriptions only", [] { database::RecalcFlags f; f.DescriptionsChanged = true; return f; }(),
                               false, "P", false, false},
                      StepCase{"node moved", flagsWith(true, false, false, false, false), false, "P", true, true},
                      StepCase{"name", flagsWith(false, true, false, false, false), false, "P", false, true},
                      StepCase{"level step", flagsWith(false, false, false, false, true), false, "P", false, true},
                      StepCase{"appended from the start", flagsWith(true, false, true, true, false), true, "P", true,
                               false},
                      StepCase{"appended, computed from the end", flagsWith(true, false, true, true, false), true, "K",
                               true, true}),
    support::NameBy([](const StepCase& c) { return c.what; }));

}  // namespace
}  // namespace computation
