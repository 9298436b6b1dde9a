// The recomputation drivers of the main window over a small topic: which
// profile each computation step runs on, the status caption, BusyFlag, the
// range, the wait notice and the views.

#include <gtest/gtest.h>

#include "recompute_fixture.h"

namespace {

using recompute_test::Desk;
using recompute_test::ProfileKey;
using support::CallKind;
using Strings = std::vector<std::string>;

// Joins the three texts with fixed separators, so an empty line still shows as an empty part, as
// in "Projekt 1 | Przebieg profilu nr 1 | ".
std::string heading(const support::RecordedCall& c) { return c.caption + " | " + c.line1 + " | " + c.line2; }

// Reduces the message log to the wait notices shown and closed, in their order. A notice left open
// shows as a missing "close" at the end.
Strings waitTexts(const support::MessageRecorder& m) {
  Strings out;
  for (const auto& c : m.calls()) {
    if (c.kind == CallKind::ShowWaitNotice) out.push_back(heading(c));
    if (c.kind == CallKind::CloseWaitNotice) out.push_back("close");
  }
  return out;
}

TEST(RecomputeCurrentProfile, RunsTheStepsOnTheUsersProfileAndEndsUpToDate) {
  Desk d;
  d.userOn({1, 1, 0, 0});
  d.status.MarkPending();
  // Chooses the range of the current profile, so the run has to switch it for the steps and then
  // put this choice back.
  d.status.SelectComputationRange(true);
  shell::RecomputeCurrentProfile(d.recompute);

  // The digit after "Recalc" tells the drivers apart: 4 for the current profile, 3 in the walk
  // over all profiles and 5 after a copy.
  EXPECT_EQ(d.steps.calls, (Strings{"Labels", "Terrain 1", "Recalc4 1", "Inflow 1", "Relocate 1"}));
  // Every step ran busy, with the range on "wszystkie" and the status
  // "realizacja"; afterwards all three are given back.
  for (int busy : d.steps.busySeen) EXPECT_EQ(busy, 1);
  for (const auto& s : d.steps.statusSeen) EXPECT_EQ(s, "realizacja");
  EXPECT_EQ(d.state.BusyFlag, 0);
  EXPECT_EQ(d.status.Caption(), "wykonane");
  EXPECT_TRUE(d.status.CurrentProfileRangeSelected());
  EXPECT_EQ(waitTexts(d.t.messages), (Strings{"Projekt 1 | Przebieg profilu nr 1 | ", "close"}));
  EXPECT_EQ(d.host.calls, (Strings{"LoadDrawingConfig", "RefreshProjectTables", "ApplyRouteModel"}));
  EXPECT_EQ(d.dp.WorkProfileLabel(), "1");
}

TEST(RecomputeCurrentProfile, WorkCursorsFollowTheUserFromAnotherProject) {
  Desk d;
  d.userOn({1, 2, 0, 0});
  // The work project is set apart from the user's project 1. If the driver did not bring the work
  // cursors back first, the steps would run in project 2.
  d.dp.LocateWorkProject(2);
  // The status is not made pending here and the steps run all the same: the driver does not ask
  // whether a recomputation is due, ComputationStatusClick does.
  shell::RecomputeCurrentProfile(d.recompute);
  EXPECT_EQ(d.steps.calls.at(1), "Terrain 2");
  EXPECT_EQ(d.dp.ProjektyPom.field("N0").asInteger(), 1);
  EXPECT_EQ(d.dp.WorkProfileLabel(), "2");
}

// A profile takes its inflow from its own first node when it names no
// connection point or is a collector (profile number 0).
TEST(RecomputeCurrentProfile, ConnectionInflowForProfilesWithoutPointOrOfNumberZero) {
  struct Case {
    ProfileKey key;
    bool inflow;
  };
  // Either condition is enough: the third profile names a point but has number 0 and still takes
  // its inflow. The second meets neither and is skipped.
  for (const Case& c : {Case{{1, 1, 0, 0}, true},    // "Pkt" empty, number 0
                        Case{{1, 1, 1, 0}, false},   // "S2", number 1
                        Case{{1, 2, 0, 0}, true}}) {  // "S9", number 0
    Desk d;
    d.userOn(c.key);
    d.status.MarkPending();
    shell::RecomputeCurrentProfile(d.recompute);
    const std::string inflow = "Inflow " + d.userLabel();
    EXPECT_EQ(std::count(d.steps.calls.begin(), d.steps.calls.end(), inflow), c.inflow ? 1 : 0) << d.userLabel();
  }
}

TEST(RecomputeCurrentProfile, AComputationErrorLeavesTheStatusInterruptedAndGivesEverythingBack) {
  // Starting from 1 as well as 0 shows that the flag gets its earlier value back and is not just
  // set to zero, which would end the busy state of an outer caller.
  for (std::uint8_t busyBefore : {0, 1}) {
    Desk d;
    d.userOn({1, 1, 0, 0});
    d.status.MarkPending();
    d.status.SelectComputationRange(true);
    d.state.BusyFlag = busyBefore;
    d.state.ViewRegenerationHeld = 1;
    // The step is recorded before it throws, so "Recalc4 1" is still the last entry, and "Inflow
    // 1" and "Relocate 1" never follow.
    d.steps.failAt = "Recalc";
    // The error reaches the caller; the checks below cover what must be put back on the way out.
    EXPECT_THROW(shell::RecomputeCurrentProfile(d.recompute), std::runtime_error);
    EXPECT_EQ(d.state.BusyFlag, busyBefore);
    EXPECT_EQ(d.state.ViewRegenerationHeld, 0);
    EXPECT_EQ(d.status.Caption(), "przerwane");
    EXPECT_TRUE(d.status.CurrentProfileRangeSelected());
    EXPECT_FALSE(d.t.messages.waitNotice().has_value());
    EXPECT_EQ(d.steps.calls.back(), "Recalc4 1");  // nothing after the failing step

    // "przerwane" asks for a recomputation: the next click runs it.
    d.steps.failAt.clear();
    d.steps.calls.clear();
    shell::ComputationStatusClick(d.recompute);
    EXPECT_EQ(d.steps.calls.size(), 5u);
    EXPECT_EQ(d.status.Caption(), "wykonane");
  }
}

// The caption cycle: an edit makes it "oczekiwane", a click recomputes
// through "realizacja" to "wykonane", and a click on "wykonane" does nothing.
TEST(ComputationStatusClick, RecomputesOnlyWhileTheStatusIsNotUpToDate) {
  Desk d;
  d.userOn({1, 1, 0, 0});
  Strings shown;
  // Hooked up only now, so the list holds just the captions set from here on. The first click adds
  // none, because the status is still up to date.
  d.status.showCaption = [&](const std::string& c) { shown.push_back(c); };
  shell::ComputationStatusClick(d.recompute);
  EXPECT_TRUE(d.steps.calls.empty());
  d.status.MarkPending();
  shell::ComputationStatusClick(d.recompute);
  shell::ComputationStatusClick(d.recompute);
  EXPECT_EQ(shown, (Strings{"oczekiwane", "realizacja", "wykonane"}));
  EXPECT_EQ(d.steps.calls.size(), 5u);
}

TEST(ComputationStatusClick, WithoutProfilesDoesNothingWhateverTheStatusShows) {
  for (const char* caption : {"oczekiwane", "przerwane", "obowiązkowe", "realizacja"}) {
    Desk d;
    d.userOn({1, 1, 0, 0});
    // No profile has collector 99, so the filter empties the table as the drivers see it without
    // deleting a row.
    d.profile.setFilter("N1 = 99");
    d.profile.setFiltered(true);
    ASSERT_TRUE(d.profile.isEmpty());
    d.status.SetComputationStatus(caption);
    shell::ComputationStatusClick(d.recompute);
    // The drivers are called directly as well, past the status check of the click, so each has to
    // cope with an empty table by itself. The checks below cover all three calls together.
    shell::RecomputeAllProfiles(d.recompute, false);
    shell::RecomputeProfileAfterCopy(d.recompute);
    EXPECT_TRUE(d.steps.calls.empty()) << caption;
    EXPECT_TRUE(d.t.messages.calls().empty()) << caption;
    EXPECT_TRUE(d.views.calls.empty()) << caption;
    EXPECT_EQ(d.status.Caption(), caption);
  }
}

TEST(RecomputeAllProfiles, WalksEveryProfileOfTheWorkProjectAndEndsOnTheCurrentOne) {
  Desk d;
  // Starts on the middle profile, so the walk has to go back to the first one and afterwards
  // return to 1.1, which is neither end of the table.
  d.userOn({1, 1, 1, 0});
  d.dp.LocateWorkProject();
  d.dp.LocateWorkProfile();
  shell::RecomputeAllProfiles(d.recompute, false);

  // "Labels" runs once, ahead of the walk. Profile 1.1 gets its inflow step here, although
  // RecomputeCurrentProfile leaves it out for the same profile.
  EXPECT_EQ(d.steps.calls, (Strings{"Labels",                                                //
                                    "Terrain 1", "Recalc3 1", "Inflow 1", "Relocate 1",        //
                                    "Terrain 1.1", "Recalc3 1.1", "Inflow 1.1", "Relocate 1.1",  //
                                    "Terrain 2", "Recalc3 2", "Inflow 2", "Relocate 2"}));
  EXPECT_EQ(d.dp.WorkProfileLabel(), "1.1");
  EXPECT_EQ(d.dp.ProjektyPom.field("N0").asInteger(), 1);
  EXPECT_EQ(d.userLabel(), "1.1");
  // Each profile's notice replaces the one before, and a single close follows the last.
  EXPECT_EQ(waitTexts(d.t.messages), (Strings{"Projekt 1 | Przebieg profilu nr 1 | ",
                                              "Projekt 1 | Przebieg profilu nr 1.1 | ",
                                              "Projekt 1 | Przebieg profilu nr 2 | ", "close"}));
  EXPECT_EQ(d.views.calls, (Strings{"RegeneratePlanView(1,0)"}));
  EXPECT_EQ(d.status.Caption(), "wykonane");
  EXPECT_EQ(d.state.BusyFlag, 0);
}

// The file diagnostics put the work project on each project in turn and
// keep their notice up; the walk stays in that project.
TEST(RecomputeAllProfiles, KeepsTheNoticeAndTheWorkProjectTheCallerChose) {
  Desk d;
  d.userOn({1, 1, 0, 0});
  // The user stays in project 1 while the work project is 2. The four steps for one profile show
  // that the walk covered project 2, since project 1 would have given three profiles.
  d.dp.LocateWorkProject(2);
  d.state.BusyFlag = 1;
  d.status.SetComputationStatus("obowiązkowe");
  shell::RecomputeAllProfiles(d.recompute, true);
  EXPECT_EQ(d.steps.calls, (Strings{"Labels", "Terrain 1", "Recalc3 1", "Inflow 1", "Relocate 1"}));
  EXPECT_EQ(d.t.messages.waitNotice()->heading, "Projekt 2");
  // The caller was busy before the call and still is, so the flag must not drop to 0 here.
  EXPECT_EQ(d.state.BusyFlag, 1);
  EXPECT_EQ(d.status.Caption(), "wykonane");
}

TEST(RecomputeProfileAfterCopy, RecomputesQuietlyAndRedrawsBothViews) {
  Desk d;
  d.userOn({1, 1, 1, 0});
  d.status.MarkPending();
  // Regeneration is held when the call begins. The driver has to release it, and both views are
  // then redrawn, the profile view first.
  d.state.ViewRegenerationHeld = 1;
  shell::RecomputeProfileAfterCopy(d.recompute);
  EXPECT_EQ(d.steps.calls, (Strings{"Labels", "Terrain 1.1", "Recalc5 1.1", "Relocate 1.1"}));
  // The quiet run does not count as bringing the profile up to date: the status stays pending, and
  // a later click still recomputes in full.
  EXPECT_EQ(d.status.Caption(), "oczekiwane");
  EXPECT_TRUE(d.t.messages.calls().empty());
  EXPECT_EQ(d.state.ViewRegenerationHeld, 0);
  EXPECT_EQ(d.state.BusyFlag, 0);
  EXPECT_EQ(d.views.calls, (Strings{"RegenerateProfileView(0,0,1)", "RegeneratePlanView(1,0)"}));
  EXPECT_EQ(d.dp.WorkProfileLabel(), "1.1");
}

TEST(RecomputeAfterSettingChange, PendingCatalogueCardsAreAppliedOnceBeforeEveryProfileIsRecomputed) {
  Desk d;
  d.userOn({1, 1, 0, 0});
  // The flag belongs to the caller and is changed through the call: it drops to 0 once the cards
  // are applied, so the second call below goes straight to the profiles.
  std::uint8_t pending = 1;
  shell::RecomputeAfterSettingChange(d.recompute, pending, d.steps);
  EXPECT_EQ(pending, 0);
  // One "Labels" and four entries for each of the nodes S1 to S3 make 13. A node is finished
  // before the next one begins.
  const Strings cards{"Labels",
                      "Fitting S1", "Segment S1", "PointType S1 Studnia/bet.", "Node S1 5550",
                      "Fitting S2", "Segment S2", "PointType S2 /", "Node S2 5550",
                      "Fitting S3", "Segment S3", "PointType S3 /", "Node S3 5550"};
  // Stops the test when too few steps were recorded, as the range built below would otherwise run
  // past the end of the list.
  ASSERT_GE(d.steps.calls.size(), cards.size());
  EXPECT_EQ(Strings(d.steps.calls.begin(), d.steps.calls.begin() + cards.size()), cards);
  // The other 13 are the full walk: "Labels" again and four steps for each of three profiles.
  EXPECT_EQ(d.steps.calls.size(), cards.size() + 13);  // then every profile
  const auto notices = waitTexts(d.t.messages);
  EXPECT_EQ(notices.at(0), "Projekt 1 | Zmiana kart katalogowych | ");
  EXPECT_EQ(notices.at(1), "- | - | Profil nr: 1");
  EXPECT_EQ(d.host.calls.back(), "RebuildSheetCaptions");

  d.steps.calls.clear();
  shell::RecomputeAfterSettingChange(d.recompute, pending, d.steps);
  EXPECT_EQ(d.steps.calls.size(), 13u);  // no cards this time
  EXPECT_EQ(d.state.BusyFlag, 0);
}

TEST(ReapplyCatalogCards, AFailingDescriptionLeavesTheStatusInterrupted) {
  Desk d;
  d.userOn({1, 1, 0, 0});
  // S1 is finished by then and S2 only begun. As one flag stands for the whole pass, it may be
  // cleared only at the very end, and a repeated call goes through S1 again.
  d.steps.failAt = "Segment S2";
  std::uint8_t pending = 1;
  EXPECT_THROW(shell::RecomputeAfterSettingChange(d.recompute, pending, d.steps), std::runtime_error);
  EXPECT_EQ(d.state.BusyFlag, 0);
  EXPECT_EQ(d.status.Caption(), "przerwane");
  EXPECT_FALSE(d.t.messages.waitNotice().has_value());
  EXPECT_EQ(pending, 1);  // the cards are still to be applied
}

}  // namespace
