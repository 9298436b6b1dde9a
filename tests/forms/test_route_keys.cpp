// The key dispatch of the route form's grids and the automatic-value toggle,
// on a route of three nodes and a terrain point.
#include <gtest/gtest.h>

#include "forms/route_copy.h"
#include "forms/route_keys.h"
#include "route_keys_fixture.h"

namespace forms::test {
namespace {

using database::RoutePage;
using support::ProfileKey;
namespace f = route_field;

// N1 (0) - N2 (40) - N3 (70) - terrain point t9 (85).
class RouteKeys : public RouteKeysTopic {
 protected:
  // The topic is filled here because SetUp, which runs after the constructor, opens the route from
  // it. N2 carries the computed values, while the entered columns that Ctrl+Enter fills are left
  // empty on it.
  RouteKeys() {
    topic.addProject(1, {{"N32", txt("STUDNIA")}, {"N4", db::Value::integer(0)}});
    topic.addProfile(main);
    topic.addRoutePoint(main, "PZ", 0, {{"N11", txt("N1")}});
    topic.addRoutePoint(main, "PZ", 40,
                        {{"N11", txt("N2")}, {"N12", num(40)}, {"N78", num(101.234)}, {"N85", num(0.4)},
                         {"N17", num(99.5)}, {"N18", num(100.125)}, {"N83", txt("KOMORA")},
                         {"N88", txt("Komora K-1, beton")}, {"N90", txt("K-1")}, {"N92", txt("opis, dalej")},
                         {"N33", txt("B")}, {"N36", txt("1.2")}});
    topic.addRoutePoint(main, "PZ", 70, {{"N11", txt("N3")}, {"N12", num(30)}});
    topic.addRoutePoint(main, "punkt", 85, {{"N11", txt("t9")}, {"N12", num(15)}});
    // The two heights differ so that a node and a terrain point get different automatic OAz
    // values: 0.3 x 2.5 = 0.75, written as 0.8, against 0.3 x 2.0 = 0.6.
    drawing.textStyleTable[database::kProfileTextStyles + 15].height = 2.5;
    drawing.textStyleTable[database::kProfileTextStyles + 8].height = 2.0;
  }
  void SetUp() override { open(main, {"N11", "N27", "N32", "N33", "N34", "N36", "N37", "N49", "N52", "N53"}); }

  // Builds a new form state for each key. The page switches and downKey live in the fixture and
  // carry over between presses; downKey is bound by reference, as the tests read it after the
  // dispatch.
  RouteKeyResult press(RouteKeyCode key, int field, bool ctrl = false, bool alt = false, char letter = 0) {
    RouteKeyFormState state{switches, field, downKey};
    RouteKeyPress p;
    p.key = key;
    p.ctrl = ctrl;
    p.alt = alt;
    p.letter = letter;
    return DispatchRouteKey(data(), host, state, p);
  }

  const ProfileKey main{1, 1, 0, 0};
  RouteFormSwitches switches;
  bool downKey = false;
};

// A swallowed key does not reach the grid, so it is the result that keeps Down from appending a
// record.
TEST_F(RouteKeys, DownOnTheLastRecordAppendsOnlyWhereNewPointsGo) {
  struct Case {
    const char* point;
    RoutePage page;
    bool ctrl;
    bool swallowed;
  };
  const Case cases[] = {
      {"t9", RoutePage::Course, false, false},  // the grid appends
      {"t9", RoutePage::Course, true, true},    // Ctrl+Down never appends
      {"t9", RoutePage::Nodes, false, false},   // a terrain point may go on
      {"N2", RoutePage::Nodes, false, false},   // not the last record
  };
  for (const Case& c : cases) {
    onPoint(c.point);
    switches.page = c.page;
    // Cleared for each case, so the check below proves that this very press set it, even when the
    // key was swallowed.
    downKey = false;
    EXPECT_EQ(press(RouteKeyCode::Down, f::RC1, c.ctrl).swallowed, c.swallowed) << c.point;
    EXPECT_TRUE(downKey);
  }
  // A node last on another page.
  onPoint("t9");
  // Without t9 the node N3 is the last record. Down on the nodes page would append there, so it is
  // now swallowed; Up passes and clears downKey.
  trasa.deleteRecord();
  onPoint("N3");
  switches.page = RoutePage::Nodes;
  EXPECT_TRUE(press(RouteKeyCode::Down, f::Typ).swallowed);
  EXPECT_FALSE(press(RouteKeyCode::Up, f::Typ).swallowed);
  EXPECT_FALSE(downKey);
}

TEST_F(RouteKeys, InsertBeforeTheFirstPointIsSwallowed) {
  onPoint("N1");
  EXPECT_TRUE(press(RouteKeyCode::Insert, f::Odl).swallowed);
  onPoint("N2");
  EXPECT_FALSE(press(RouteKeyCode::Insert, f::Odl).swallowed);
}

TEST_F(RouteKeys, EveryKeyStoresTheFocusedFieldAndReleasesDeferredUpdates) {
  onPoint("N2");
  // One hold is left pending. A key with no action of its own must still release it and store the
  // field.
  window.ViewRegenerationHeld = 1;
  press(RouteKeyCode::Other, f::ORTp);
  EXPECT_EQ(route.EditCode, f::ORTp);
  EXPECT_EQ(window.ViewRegenerationHeld, 0);
  EXPECT_TRUE(host.called("MarkAutoValues"));
}

// The last column of the course page depends on the view: OPZ without coordinates, Y with them, X
// when the geodetic order swaps the two. Only from that column does Ctrl+Right leave the page, and
// Ctrl+Left goes back from Typ but not from Rodz.
TEST_F(RouteKeys, CtrlRightAndLeftChangePagesAtTheEdges) {
  struct Case {
    RoutePage page;
    bool planXY, geodetic;
    RouteKeyCode key;
    int field;
    const char* selected;  // nullptr: the page stays
  };
  const Case cases[] = {
      {RoutePage::Course, false, false, RouteKeyCode::Right, f::OPZ, "SelectPage(WEZLY)"},
      {RoutePage::Course, true, false, RouteKeyCode::Right, f::Y, "SelectPage(WEZLY)"},
      {RoutePage::Course, true, true, RouteKeyCode::Right, f::X, "SelectPage(WEZLY)"},
      {RoutePage::Course, true, false, RouteKeyCode::Right, f::OPZ, nullptr},
      {RoutePage::Course, true, true, RouteKeyCode::Right, f::Y, nullptr},
      {RoutePage::Nodes, false, false, RouteKeyCode::Left, f::Typ, "SelectPage(PRZEBIEG)"},
      {RoutePage::Nodes, false, false, RouteKeyCode::Left, f::Rodz, nullptr},
  };
  onPoint("N2");
  for (const Case& c : cases) {
    host.calls.clear();
    switches.page = c.page;
    switches.planXY = c.planXY;
    switches.geodeticXY = c.geodetic;
    const RouteKeyResult r = press(c.key, c.field, true);
    // The whole call list is compared, so the order counts too: the page is selected after the
    // automatic values are marked and before the sheet is prepared and the help redrawn.
    std::vector<std::string> expected{"MarkAutoValues"};
    if (c.selected) expected.push_back(c.selected);
    expected.push_back("PrepareActiveSheet");
    expected.push_back("RefreshHelpOverlay");
    EXPECT_EQ(host.calls, expected) << c.field;
    EXPECT_EQ(r.pageChanged, c.selected != nullptr);
  }
}

TEST_F(RouteKeys, CtrlKeysOnPointNamesStepNamesOnlyWhileTerrainIsHidden) {
  onPoint("N3");
  trasa.edit();
  // N3 gets a name outside the N series, so that stepping on from N2 has something to change back.
  trasa.field("N11").setAsString("Z");
  writes.clear();
  onPoint("N2");
  switches.terrainShown = false;
  EXPECT_TRUE(press(RouteKeyCode::Down, f::Pkt, true).swallowed);
  // The point is looked up by its name. Finding the third node's distance of 30 under N3 shows
  // which record was renamed.
  EXPECT_EQ(valueAt("N3", "N12"), "30");  // Z renamed N3
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].editCode, f::Pkt);
  onPoint("N2");
  switches.terrainShown = true;
  // With terrain shown the key goes on to the grid and the write count stays at 1.
  EXPECT_FALSE(press(RouteKeyCode::Down, f::Pkt, true).swallowed);
  EXPECT_EQ(writes.size(), 1u);
}

TEST_F(RouteKeys, AltEnterTogglesAutoAdvanceAndCatalogueShortcutsReachTheCatalogue) {
  onPoint("N2");
  EXPECT_TRUE(press(RouteKeyCode::Enter, f::Odl, false, true).swallowed);
  EXPECT_TRUE(host.called("ToggleAutoAdvance"));
  switches.page = RoutePage::Nodes;
  EXPECT_TRUE(press(RouteKeyCode::Letter, f::Typ, true, false, 'K').swallowed);
  // N2 has no entered type, so the catalogue is given the KOMORA stored in its N83.
  EXPECT_TRUE(host.called("CatalogueShortcut(K,KOMORA)"));
}

// Ctrl+Enter on an empty field writes the automatic value, pressed again it
// empties the field; the values are those the cell shows.
TEST_F(RouteKeys, CtrlEnterTogglesBetweenAutomaticAndEnteredValue) {
  struct Case {
    const char* point;
    int field;
    const char* written;
  };
  const Case cases[] = {
      {"N2", f::Dn, "400"},        // _Dn 0.4 m in millimetres
      {"N2", f::RC1, "101.23"},    // _RC1 to 2 decimals
      {"N2", f::ORTi, "99.5"},     // the computed existing terrain
      {"N2", f::ORTp, "100.13"},   // the computed design terrain, 2 decimals
      {"N2", f::Typ, "STUDNIA"},   // the project's default type
      {"N2", f::Ozn1, "Komora K-1"},  // variant "_Text", cut before ","
      {"N2", f::OAz, "0.8"},       // 0.3 x 2.5 of plan style 15 (node)
      {"t9", f::OAz, "0.6"},       // 0.3 x 2.0 of plan style 8 (terrain point)
  };
  for (const Case& c : cases) {
    onPoint(c.point);
    writes.clear();
    EXPECT_TRUE(press(RouteKeyCode::Enter, c.field, true).swallowed);
    EXPECT_EQ(valueAt(c.point, RouteKeyFieldName(c.field).c_str()), c.written) << c.field;
    // The point is chosen again so that the second press acts on the same record and finds the
    // value just written.
    onPoint(c.point);
    press(RouteKeyCode::Enter, c.field, true);
    EXPECT_EQ(valueAt(c.point, RouteKeyFieldName(c.field).c_str()), "") << c.field;
    // Both presses go through the write event: one for the value, one for the emptying.
    ASSERT_EQ(writes.size(), 2u) << c.field;
    EXPECT_EQ(writes[0].editCode, c.field);
  }
}

// Variant 1 takes N90 as it is. Variant 3 takes N92 and cuts it before the comma, so "opis, dalej"
// gives "opis".
TEST_F(RouteKeys, AutomaticDescriptionFollowsTheProjectsVariant) {
  for (auto [variant, text] : {std::pair{1, "K-1"}, std::pair{3, "opis"}}) {
    projekty.edit();
    projekty.field("N4").setAsInteger(variant);
    projekty.post();
    onPoint("N2");
    EXPECT_EQ(RouteAutoValueText(data(), f::Ozn1), text) << variant;
  }
}

// Rodz starts as B and has no automatic value here: the first press empties it and the second
// finds nothing to write. Mat keeps its 1.2, so three presses leave one write.
TEST_F(RouteKeys, CtrlEnterEmptiesAKindAndLeavesTheOtherColumnsAlone) {
  onPoint("N2");
  press(RouteKeyCode::Enter, f::Rodz, true);
  EXPECT_EQ(valueAt("N2", "N33"), "");
  press(RouteKeyCode::Enter, f::Rodz, true);
  EXPECT_EQ(valueAt("N2", "N33"), "");
  press(RouteKeyCode::Enter, f::Mat, true);
  EXPECT_EQ(valueAt("N2", "N36"), "1.2");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].field, "N33");
}

}  // namespace
}  // namespace forms::test
