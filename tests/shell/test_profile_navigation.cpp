// The moves between profiles and projects: the function keys, the
// navigators, the refresh of forms and views after a profile change and the
// project change.

#include <gtest/gtest.h>

#include <algorithm>

#include "recompute_fixture.h"

namespace {

using recompute_test::Desk;
using Strings = std::vector<std::string>;
using shell::TableMove;

// Matches the whole recorded text, arguments included, so a call made with other arguments than
// those written in the test does not count as found.
bool has(const Strings& calls, const std::string& what) {
  return std::find(calls.begin(), calls.end(), what) != calls.end();
}

// Nothing at all at the end the move goes towards: no recomputation, no
// refresh, no move; the same whether the end was reached by a jump to it or
// by a step onto it (the key pressed once more on the last profile).
TEST(MoveProfile, AtTheEndOfTheTableDoesNothing) {
  struct Case {
    TableMove move;
    bool fromLast;
    bool steppedThere;
  };
  // Four moves, each tried at the end it points to and with that end reached in both ways, make
  // the eight cases.
  for (const Case& c : {Case{TableMove::Next, true, false}, Case{TableMove::Last, true, false},
                        Case{TableMove::Prior, false, false}, Case{TableMove::First, false, false},
                        Case{TableMove::Next, true, true}, Case{TableMove::Last, true, true},
                        Case{TableMove::Prior, false, true}, Case{TableMove::First, false, true}}) {
    SCOPED_TRACE(::testing::Message() << "move " << static_cast<int>(c.move) << (c.fromLast ? " at the last" : " at the first")
                                      << (c.steppedThere ? " stepped onto" : " jumped to"));
    Desk d;
    if (c.steppedThere) {
      // From the middle profile 1.1 one step onto 2 (F7) or onto 1 (F6).
      d.userOn({1, 1, 1, 0});
      shell::MoveProfile(d.navigation, c.fromLast ? TableMove::Next : TableMove::Prior);
      ASSERT_EQ(d.userLabel(), c.fromLast ? "2" : "1");
      // The step onto the end is itself a real move and leaves calls in the recorders. Without
      // clearing them the checks below would see that step and not the second key press.
      d.steps.calls.clear();
      d.host.calls.clear();
      d.views.calls.clear();
    } else {
      d.userOn({1, 1, 0, 0});
      // The dataset's own first and last move the cursor without going through MoveProfile, so
      // this branch has nothing to clear.
      if (c.fromLast) d.profile.last(); else d.profile.first();
    }
    const std::string before = d.userLabel();
    // A pending status gives a recomputation something to do. If one ran, the caption would leave
    // "oczekiwane", which the last check would catch.
    d.status.MarkPending();
    shell::MoveProfile(d.navigation, c.move);
    EXPECT_TRUE(d.steps.calls.empty());
    EXPECT_TRUE(d.host.calls.empty());
    EXPECT_TRUE(d.views.calls.empty());
    EXPECT_EQ(d.userLabel(), before);
    EXPECT_EQ(d.status.Caption(), "oczekiwane");
  }
}

TEST(MoveProfile, RecomputesTheProfileLeftThenRefreshesForTheNewOne) {
  Desk d;
  d.userOn({1, 1, 0, 0});
  d.status.MarkPending();
  shell::MoveProfile(d.navigation, TableMove::Next);
  EXPECT_EQ(d.userLabel(), "1.1");
  // Entry 0 is "Labels", which names no profile, so entry 1 is the first that tells where the
  // steps ran. "Terrain 1.1" here would mean that the table had moved before the recomputation.
  EXPECT_EQ(d.steps.calls.at(1), "Terrain 1");  // the profile left
  EXPECT_EQ(d.status.Caption(), "wykonane");
  EXPECT_TRUE(has(d.host.calls, "ShowProfileConnection"));
  EXPECT_TRUE(has(d.views.calls, "RegenerateProfileView(1,1,0)"));
  // The recomputation had put the work cursor on profile 1, so it has to be moved again after the
  // step to the new profile.
  EXPECT_EQ(d.dp.WorkProfileLabel(), "1.1");
}

// The refresh follows only when the sequence number moved the way the key
// points; the table has moved all the same.
TEST(MoveProfile, NoRefreshWhenTheSequenceNumberDoesNotFollowTheMove) {
  Desk d;
  d.userOn({1, 1, 1, 0});
  d.profile.edit();
  // The sequence numbers along the table become 1, 7, 3. Stepping from 1.1 to 2 therefore goes
  // from 7 down to 3 while the key points up, and the refresh is skipped.
  d.profile.field("N4").setAsInteger(7);  // beyond the next profile's 3
  d.profile.post();
  shell::MoveProfile(d.navigation, TableMove::Next);
  EXPECT_EQ(d.userLabel(), "2");
  EXPECT_TRUE(d.host.calls.empty());
  EXPECT_TRUE(d.views.calls.empty());

  shell::MoveProfile(d.navigation, TableMove::Prior);  // 3 -> 7: not smaller
  EXPECT_EQ(d.userLabel(), "1.1");
  EXPECT_TRUE(d.host.calls.empty());
  // Both earlier moves left the host's list empty, so it needs no clearing here, and what it holds
  // afterwards comes from this move alone.
  shell::MoveProfile(d.navigation, TableMove::First);  // 7 -> 1
  EXPECT_EQ(d.userLabel(), "1");
  EXPECT_TRUE(has(d.host.calls, "ShowProfileConnection"));
}

// Unlike MoveProfile, which does nothing at all at the end of its table, the project move
// recomputes first and only then finds that it can go no further.
TEST(MoveProject, RecomputesFirstAndMovesUnlessAtTheEnd) {
  Desk d;
  d.userOn({1, 1, 0, 0});
  d.status.MarkPending();
  shell::MoveProject(d.navigation, TableMove::Next);
  EXPECT_EQ(d.projekty.field("N0").asInteger(), 2);
  EXPECT_EQ(d.steps.calls.at(1), "Terrain 1");
  d.projekty.last();
  // The first move left the status up to date, so it is made pending again to give the second one
  // a reason to recompute.
  d.status.MarkPending();
  d.steps.calls.clear();
  shell::MoveProject(d.navigation, TableMove::Last);
  EXPECT_EQ(d.projekty.field("N0").asInteger(), 2);
  EXPECT_FALSE(d.steps.calls.empty());  // the recomputation comes before the end test
}

TEST(ProfileNavigatorClick, RecomputesTheProfileReachedAndRefreshes) {
  Desk d;
  // The navigator has already moved the table when its click handler runs, so the cursor is put
  // straight on the profile reached. The recomputation is for that one, not for the profile left
  // as with the function keys.
  d.userOn({1, 2, 0, 0});
  d.status.MarkPending();
  shell::ProfileNavigatorClick(d.navigation);
  EXPECT_EQ(d.steps.calls.at(1), "Terrain 2");
  EXPECT_TRUE(has(d.host.calls, "RefreshHelpOverlay"));
}

// The views after a profile change: the range over the project shown keeps
// its drawing; an edited profile row redraws nothing.
TEST(RefreshAfterProfileChange, ViewsByRangeAndEditState) {
  struct Case {
    int rangeItem;
    bool editing;
    std::int32_t shownProject;
    Strings views;
    bool paintBox, clearsPoints;
  };
  // The row's project is 1 in all four cases. Range item 2 keeps the drawing and repaints only the
  // paint box while project 1 is the one shown; with project 2 shown the drawing is regenerated.
  // Range item 0 regenerates it even for the same project, and it alone clears the range points.
  for (const Case& c : {Case{0, false, 1, {"RepaintPlanGrid()", "RegenerateProfileView(1,1,0)"}, false, true},
                        Case{2, false, 1, {"RepaintPlanGrid()"}, true, false},
                        Case{2, false, 2, {"RepaintPlanGrid()", "RegenerateProfileView(1,1,0)"}, false, false},
                        Case{1, true, 1, {}, false, false}}) {
    Desk d;
    d.userOn({1, 1, 0, 0});
    d.host.rangeItem = c.rangeItem;
    d.currentProjectNumber = c.shownProject;
    if (c.editing) d.profile.edit();
    shell::RefreshAfterProfileChange(d.profileChange);
    Strings views;
    // The reset of the forms is no redraw, so it is taken out before the lists are compared. What
    // remains is compared whole and in order: the plan grid is repainted before the profile view
    // is regenerated.
    for (const auto& v : d.views.calls)
      if (v != "ResetFormsAfterProfileChange()") views.push_back(v);
    EXPECT_EQ(views, c.views) << c.rangeItem;
    EXPECT_EQ(has(d.host.calls, "RepaintProfilePaintBox"), c.paintBox);
    EXPECT_EQ(has(d.host.calls, "ClearProfileRangePoints"), c.clearsPoints);
    // The help overlay comes last in every case, the edited row included, although that one
    // redraws no view.
    EXPECT_EQ(d.host.calls.back(), "RefreshHelpOverlay");
    if (c.editing) d.profile.cancel();
  }
}

TEST(RefreshAfterProfileChange, EditorAndImportToolsOfVisibleViews) {
  Desk d;
  d.userOn({1, 1, 0, 0});
  d.host.planVisible = true;
  d.host.profileVisible = true;
  d.views.boolAnswer = true;
  shell::RefreshAfterProfileChange(d.profileChange);
  // Counted rather than looked up with has, which would be content with a single call where two
  // are required.
  EXPECT_EQ(std::count(d.views.calls.begin(), d.views.calls.end(), "RedoImportSelection()"), 2);
  EXPECT_TRUE(has(d.views.calls, "FindNearestRoutePoint()"));
  EXPECT_EQ(d.t.messages.callsOf(support::CallKind::HideStatusHint).size(), 1u);
}

TEST(ApplyProjectChange, AnotherProjectResetsTheListingsAndRelocatesFlaggedObjectsWhenAsked) {
  for (bool flagged : {false, true}) {
    Desk d;
    d.userOn({2, 1, 0, 0});
    d.currentProjectNumber = 1;
    // Only bit 0x4 asks for the relocation. The other value, 0x3, is not zero either, so a test
    // for a non-zero flag would relocate in both rounds.
    d.drawingConfig.optionFlags[13] = flagged ? 0x4 : 0x3;
    shell::ApplyProjectChange(d.projectChange);
    EXPECT_EQ(d.currentProjectNumber, 2);
    EXPECT_TRUE(has(d.views.calls, "ResetListingsForProject(dane)"));
    EXPECT_EQ(d.relocation.calls, flagged ? Strings{"Flagged 1"} : Strings{});
    EXPECT_EQ(d.dp.ProjektyPom.field("N0").asInteger(), 2);
    EXPECT_EQ(d.state.BusyFlag, 0);
    // The first and last host calls are pinned: the configuration tables are filtered before the
    // rest of the change, and the startup status is hidden once everything else is done.
    EXPECT_EQ(d.host.calls.front(), "FilterDrawingConfigTables");
    EXPECT_EQ(d.host.calls.back(), "HideStartupStatus");
  }
}

TEST(ApplyProjectChange, TheSameProjectKeepsListingsAndObjects) {
  Desk d;
  d.userOn({1, 1, 0, 0});
  // The relocation is asked for here too, so the empty relocation list is due to the project being
  // unchanged and not to the option.
  d.drawingConfig.optionFlags[13] = 0x4;
  shell::ApplyProjectChange(d.projectChange);
  EXPECT_FALSE(has(d.views.calls, "ResetListingsForProject(dane)"));
  EXPECT_TRUE(d.relocation.calls.empty());
  EXPECT_TRUE(has(d.host.calls, "RefreshMainHeader"));
}

TEST(RefindRowsByNr, EachTableBackOnItsRememberedRow) {
  Desk d;
  d.userOn({1, 1, 0, 0});
  db::Dataset trasa(d.t.topic.session(), d.t.topic.folder(), std::string(database::files::Route));
  trasa.open();
  trasa.last();
  // One dataset fills all five places, so a single cursor shows the outcome; the first place is
  // the one read back as rows.trasa.
  const auto rows = shell::RememberRowsByNr({trasa, trasa, trasa, trasa, trasa});
  const auto lastNr = trasa.field("N10").asInteger();
  ASSERT_GT(lastNr, 0);
  EXPECT_EQ(rows.trasa, lastNr);
  // Leaves the remembered row, so that standing on it again can only be the work of
  // RefindRowsByNr.
  trasa.first();
  shell::RefindRowsByNr(d.dp, {trasa, trasa, trasa, trasa, trasa}, {rows.trasa, 0, 0, 0, 0});
  EXPECT_EQ(trasa.field("N10").asInteger(), lastNr);
  EXPECT_EQ(trasa.field("N11").asString(), "S3");
  // No row carries 999. The search then leaves the table at its end, which is how a caller can
  // tell that the remembered row is gone.
  shell::RefindRowsByNr(d.dp, {trasa, trasa, trasa, trasa, trasa}, {999, 0, 0, 0, 0});
  EXPECT_TRUE(trasa.eof());
}

}  // namespace
