// The main window's project header and the profile connection summary,
// filled from the work cursors.
#include <gtest/gtest.h>

#include "database/main_header.h"
#include "support/main_header_recorder.h"
#include "test_cursors_fixture.h"

namespace {

using namespace cursors_test;

// Checks what RefreshMainHeader sends to the window and what BuildProfileConnection sums up for a
// profile. One MainHeaderRecorder plays the three services and lists their calls in order, so the
// sequence is part of the expected result. BusyFlag is shared with the caller: a nonzero value
// makes the refresh return without a call, and after a completed refresh it is 0. The work project
// has to be located before the refresh, and the work profile too before the summary is built.
TEST(CursorsMainHeader, CountsLoadersAndDescriptionKinds) {
  Topic topic;
  for (int kind : {0, 0, 1, 3, 3, 3}) topic.topic.addDescriptionRow(2, kind, "a");
  topic.topic.addDescriptionRow(1, 2, "b");
  Cursors c(topic);
  c.userOn({2, 1, 0, 0});
  c.dp.LocateWorkProject();
  database::MainWindowState state;
  support::MainHeaderRecorder ui(state);
  database::MainHeaderServices services{ui, ui, ui};

  state.BusyFlag = 1;
  database::RefreshMainHeader(c.dp, state, services);
  EXPECT_TRUE(ui.calls.empty());

  state.BusyFlag = 0;
  database::RefreshMainHeader(c.dp, state, services);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"ShowProjectCounts", "ShowDesktopCaption", "LoadDrawingConfig",
                                                 "LoadProjectOptionControls", "LoadGeologyOptionControls",
                                                 "LoadSegmentOptionControls", "LoadPlanOptionControls",
                                                 "ShowDescriptionCounts", "ShowProjectSwitches", "ApplyRouteModel"}));
  EXPECT_EQ(ui.projects, 3);
  EXPECT_EQ(ui.profiles, 3);  // profiles of project 2
  EXPECT_EQ(ui.descriptionCounts, (std::array<int, 4>{2, 1, 0, 3}));
  EXPECT_EQ(ui.busyWhileCounting, 1);  // set again after the loaders
  EXPECT_EQ(state.BusyFlag, 0);
  // Counting by kind must not leave a filter behind: the cursor shows the six description rows of
  // project 2 again, without the one of project 1.
  EXPECT_FALSE(c.dp.CfgTxtPom.filtered());
  EXPECT_EQ(c.dp.CfgTxtPom.recordCount(), 6);

  ui.calls.clear();
  // With the options sheet visible, UpdateOptionControlStates takes index 8, where the first
  // refresh had ShowProjectSwitches. The list was cleared because the recorder keeps adding to it.
  ui.optionsSheetVisible = true;
  database::RefreshMainHeader(c.dp, state, services);
  EXPECT_EQ(ui.calls.at(8), "UpdateOptionControlStates");
}

TEST(CursorsMainHeader, NoProjectShowsTheEmptyHeader) {
  // Topic would add three projects, so the builder is used directly and the tables that Topic
  // creates on top of it are made by hand.
  support::TopicBuilder builder;
  for (auto [name, layout] : {std::pair{database::files::VerticalDescriptions, database::Layout::VerticalDescriptions},
                              std::pair{database::files::DrawingConfig, database::Layout::DrawingConfig}})
    builder.session().createTable(builder.folder(), std::string(name), database::tableSchema(layout));
  builder.session().createTable("konfig", std::string(database::files::DrawingDefaults),
                                database::tableSchema(database::Layout::DrawingDefaults));
  // No user's view is bound here; the empty header has to come from the work cursors alone.
  database::TDP dp(builder.session());
  dp.SetWorkCursorsFolder(builder.folder(), "konfig");
  dp.OpenWorkCursors();
  database::MainWindowState state;
  support::MainHeaderRecorder ui(state);
  database::MainHeaderServices services{ui, ui, ui};
  database::RefreshMainHeader(dp, state, services);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"ShowEmptyHeader"}));
  EXPECT_EQ(state.BusyFlag, 0);
}

TEST(CursorsProfileConnection, CaptionsByConnectionAndCounts) {
  Topic topic;
  const ProfileKey k{1, 2, 1, 0};
  topic.topic.addRoutePoint(k, "PZ", 0.0, {{"N11", txt("W1")}});
  topic.topic.addRoutePoint(k, "punkt", 3.0);
  topic.topic.addRoutePoint(k, "PW", 5.0, {{"N11", txt("P1")}});
  topic.topic.addRoutePoint(k, "PZ", 9.0, {{"N11", txt("S2")}});
  // "uzbr" counts as utility, "arm" as fitting and "elem" as element, giving 2, 1 and 3. "odwiert"
  // belongs to none of the three counts.
  for (const char* id : {"uzbr", "uzbr", "arm", "elem", "elem", "elem", "odwiert"}) topic.topic.addObject(k, id, 1.0);
  Cursors c(topic);
  c.userOn(k);
  c.dp.LocateWorkProject();
  c.dp.LocateWorkProfile();
  database::OptionFlagTable flags{};

  const auto s = database::BuildProfileConnection(c.dp, c.profile, flags);
  EXPECT_EQ(s.profileLabel, "2.1");
  EXPECT_EQ(s.profileStatus, "Odgałęzienie");
  EXPECT_EQ(s.outlet, "W1");
  EXPECT_EQ(s.nodeCount, 3);
  EXPECT_EQ(s.connectionPointCount, 1);
  EXPECT_EQ(s.utilityCount, 2);
  EXPECT_EQ(s.fittingCount, 1);
  EXPECT_EQ(s.elementCount, 3);
  EXPECT_EQ(s.runCaption, "od początku profilu");
  // Building the summary leaves TrasaPom on the first node, the one reported as the outlet.
  EXPECT_EQ(c.dp.TrasaPom.field("N11").asString(), "W1");

  using Visible = std::array<bool, 4>;
  // Each row but the last empties or zeroes one of N11, N2, N3 and N7 and so selects its caption.
  // A nullopt means that the summary carries no visibility for the data labels, which differs from
  // four times false.
  struct Case {
    const char* pkt;
    int profil, trasa, odc;
    const char* caption;
    std::optional<Visible> visible;
  } cases[] = {
      {"", 1, 1, 1, "Kolektor nr: ", Visible{false, false, false, false}},
      {"X", 0, 1, 1, "Profil odłączony: ", std::nullopt},
      {"X", 1, 0, 1, "Włączenie do kolektora nr: ", Visible{false, false, false, false}},
      {"X", 1, 1, 0, "Włącz. do odgałęzienia nr: ", Visible{true, false, true, false}},
      {"X", 1, 1, 5, "Włączenie do przyłącza nr: ", Visible{true, true, true, true}},
  };
  // The captions read the user's profile row; a scratch row in edit state
  // stands for it.
  for (const Case& k2 : cases) {
    // The values stay in the edit buffer and cancel() drops them, so the key fields N2 and N3 are
    // never changed in the table and the next case starts from the stored row.
    c.profile.edit();
    c.profile.field("N11").setAsString(k2.pkt);
    c.profile.field("N2").setAsInteger(k2.profil);
    c.profile.field("N3").setAsInteger(k2.trasa);
    c.profile.field("N7").setAsInteger(k2.odc);
    const auto r = database::BuildProfileConnection(c.dp, c.profile, flags);
    EXPECT_EQ(r.connectionCaption, k2.caption);
    EXPECT_EQ(r.dataLabelsVisible, k2.visible) << k2.caption;
    c.profile.cancel();
  }

  // Computed from the end: the level captions swap.
  flags[14] = 1;
  const auto k3 = database::BuildProfileConnection(c.dp, c.profile, flags);
  EXPECT_EQ(k3.runCaption, "od końca profilu");
  EXPECT_EQ(k3.startLevelCaption, "Rz. końc.");
  EXPECT_EQ(k3.endLevelCaption, "Rz. pocz.");
}

}  // namespace
