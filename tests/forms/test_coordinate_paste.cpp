// Coordinates pasted from a CAD program: the reading of the pasted line, the
// writes into the current node or terrain point with the route updates they
// start, and the steps of Alt+X and of the import switch.
#include <gtest/gtest.h>

#include "forms/coordinate_paste.h"
#include "route_keys_fixture.h"

namespace forms::test {
namespace {

using support::ProfileKey;

TEST(CoordinatePaste, ReadsTheCadLine) {
  struct Case {
    const char* text;
    double x, y;
    bool usable;
  };
  const Case cases[] = {
      {"X = 512.25   Y = 733.50   Z = 0.00", 512.25, 733.5, true},
      {"X = 512.25   Z = 0.00", 512.25, 0, false},  // no Y: nothing is written
      {"x= 12.5 y= 7 z= 0", 12.5, 7, true},
      {"X = 10.5 Y = 0", 10.5, 0, false},  // Y equal to 0
      {"punkt: x =3.25 y =-4", 3.25, -4, true},
      {"X=1 Y=2", 1, 2, true},
      {"Y = 5 Z = 1", 0, 0, false},  // no X marker at all
      {"", 0, 0, false},
  };
  for (const Case& c : cases) {
    const PastedXY xy = ParsePastedCoordinates(c.text);
    EXPECT_DOUBLE_EQ(xy.x, c.x) << c.text;
    EXPECT_DOUBLE_EQ(xy.y, c.y) << c.text;
    EXPECT_EQ(xy.usable(), c.usable) << c.text;
  }
}

TEST(CoordinatePaste, AltXAndTheImportSwitch) {
  struct Case {
    bool importOn, spatial;
    int pointKind;
    bool switchOn, showField;
    const char* hint;
  };
  const Case cases[] = {
      {false, false, 1, true, false, ""},
      {true, true, 1, false, true, ""},
      {true, false, 2, false, true, ""},
      {true, false, 1, false, false, paste_text::SpatialOnly},
  };
  for (const Case& c : cases) {
    const CoordinateImportStep s = CoordinateImportKey(c.importOn, c.spatial, c.pointKind);
    EXPECT_EQ(s.switchOn, c.switchOn);
    EXPECT_EQ(s.showField, c.showField);
    EXPECT_EQ(s.hint, c.hint);
    EXPECT_EQ(s.hideHint, c.importOn);
  }
  EXPECT_TRUE(CoordinateImportSwitchedOn(false, 2).checkTerrain);
  EXPECT_FALSE(CoordinateImportSwitchedOn(true, 2).checkTerrain);
  EXPECT_FALSE(CoordinateImportSwitchedOn(false, 1).checkTerrain);
  EXPECT_EQ(CoordinateImportSwitchedOn(false, 1).hint,
            "Skrót <Alt + X> umożliwia wstawienie do bieżącego punktu współrzędnych X,Y ze schowka.");
}

// The route update as the paste calls it: the call, the edit code and the
// record as it stands then. A new point is completed the way the update does
// it: a chainage and a name.
struct UpdateRecorder : database::RouteUpdate {
  db::Dataset* trasa = nullptr;
  database::MainWindowState* window = nullptr;
  database::RouteUpdateState* route = nullptr;
  std::vector<std::string> calls;
  void note(const std::string& what, int code) {
    calls.push_back(what + "(" + std::to_string(code) + ") code " + std::to_string(route->EditCode) + " X " +
                    trasa->field("N15").asString() + " Y " + trasa->field("N16").asString() + " Odl " +
                    trasa->field("N12").asString() + (trasa->isEditing() ? " editing" : ""));
    if (trasa->state() == db::DatasetState::Insert) {
      trasa->field("N5").setAsInteger(1);
      trasa->field("N9").setAsString("PZ");
      trasa->field("N6").setAsInteger(10000);
      trasa->field("N8").setAsFloat(100);
      trasa->field("N11").setAsString("NEW");
      trasa->post();
    }
  }
  void UpdateRouteAfterEdit(int code, const std::string& sheet, bool force) override {
    EXPECT_EQ(sheet, "Trasa");
    EXPECT_TRUE(force);
    note("UpdateRouteAfterEdit", code);
  }
  void UpdateTerrainPointAfterEdit(int code) override { note("UpdateTerrainPointAfterEdit", code); }
  void HandleRoutePointChange(int, int) override { ADD_FAILURE() << "no field event expected"; }
};

class PasteOnTheRoute : public RouteKeysTopic {
 protected:
  PasteOnTheRoute() {
    topic.addProject(1);
    topic.addProfile(main);
    topic.addRoutePoint(main, "PZ", 0, {{"N11", txt("S1")}, {"N15", num(30)}, {"N16", num(40)}});
    topic.addRoutePoint(main, "punkt", 10, {{"N11", txt("t1")}, {"N12", num(10)}});
    topic.addRoutePoint(main, "PZ", 50, {{"N11", txt("S2")}, {"N12", num(50)}, {"N15", num(60)}, {"N16", num(80)}});
  }
  void SetUp() override {
    open(main, {});
    update.trasa = &trasa;
    update.window = &window;
    update.route = &route;
  }

  const ProfileKey main{1, 1, 0, 0};
  UpdateRecorder update;
};

TEST_F(PasteOnTheRoute, NodeMovesToThePastedPoint) {
  onPoint("S2");
  ApplyPastedCoordinates(data(), update, 1, ParsePastedCoordinates("X = 512.25   Y = 733.50   Z = 0.00"));
  EXPECT_EQ(update.calls, std::vector<std::string>{"UpdateRouteAfterEdit(16) code 16 X 512.25 Y 733.5 Odl 50"});
  // What the update and the report's undo read: the node as it was.
  EXPECT_EQ(route.snapshot[1].Pkt, "S2");
  EXPECT_DOUBLE_EQ(route.snapshot[1].X, 60);
  EXPECT_DOUBLE_EQ(route.currentPoint.X, 60);
  EXPECT_DOUBLE_EQ(route.currentPoint.Y, 80);
  EXPECT_EQ(window.BusyFlag, 0);
}

TEST_F(PasteOnTheRoute, NewNodeIsCompletedBeforeItMoves) {
  onPoint("S2");
  trasa.append();
  ApplyPastedCoordinates(data(), update, 1, {200, 300});
  const std::vector<std::string> expected{"UpdateRouteAfterEdit(15) code 15 X  Y  Odl  editing",
                                          "UpdateRouteAfterEdit(16) code 16 X 200 Y 300 Odl "};
  EXPECT_EQ(update.calls, expected);
  EXPECT_EQ(route.snapshot[1].Pkt, "NEW");
  EXPECT_EQ(route.currentPoint.EditCode, 15);
}

// A terrain point takes the pasted X and the plane distance of the pasted
// point from the node before it: (30, 40) to (33, 44) is 5.
TEST_F(PasteOnTheRoute, TerrainPointTakesItsDistanceFromTheNodeBefore) {
  dp->TrasaPom.first();
  database::TakeRoutePointSnapshot(dp->TrasaPom, route.snapshot[0]);
  onPoint("t1");
  ApplyPastedCoordinates(data(), update, 2, ParsePastedCoordinates("x= 33 y= 44 z= 0"));
  EXPECT_EQ(update.calls, std::vector<std::string>{"UpdateTerrainPointAfterEdit(12) code 12 X 33 Y  Odl 5"});
}

TEST_F(PasteOnTheRoute, LineWithoutBothNumbersWritesNothing) {
  onPoint("S2");
  for (const char* text : {"X = 512.25   Z = 0.00", "X = 512.25 Y = 0"})
    ApplyPastedCoordinates(data(), update, 1, ParsePastedCoordinates(text));
  EXPECT_TRUE(update.calls.empty());
  EXPECT_EQ(valueAt("S2", "N15"), "60");
}

}  // namespace
}  // namespace forms::test
