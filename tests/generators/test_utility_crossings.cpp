// Utilities crossing the profile: their cross-sections, callouts, the
// description texts with the leader line placed clear of each other, and
// their values in the profile table, in both drawing directions.

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "generators/profile_routines.h"
#include "profile_fixture.h"
#include "support/test_dirs.h"

namespace generators_test {
namespace {

using namespace generators;

// A profile from route node 0 to route node 100 (no node texts), drawn at
// 1 m per unit across and 0.1 m per unit up over the comparison level 90 at
// the table's top (Y 0): Y = (level - 90) x 10. The ground lies at 101
// (Y 110), the profiled pipe's invert at 99 (Y 90) under a 0.3 m pipe.
// Crossing descriptions use style 19, 2 units high at width factor 1: a
// line takes a step of 2.8, and a text of n characters is 1.8 n long.
class UtilityCrossingsTest : public ProfileDrawingTest {
 protected:
  const ProfileKey key{1, 1, 0, 0};

  UtilityCrossingsTest() {
    auto& style = out.config.textStyleTable[19];
    style.height = 2.0;
    style.widthFactor = 1.0;
    view.profileYOrigin = 0;
    state.profileStartX = 0;
    state.startChainage = 0;
    state.endChainage = 100;
    state.profileEndX = 100;
    state.initialComparisonLevel = 90;
    for (int row : {13, 16, 20, 23, 24}) out.options.optionFlags[static_cast<std::size_t>(row)] = 0;
    out.options.optionValues[23] = 0;
  }

  // A water main crossing at chainage `mb`, its axis at `axis`, 0.2 m
  // inside and 0.22 m outside, described "W200" and "PE"; `fields` add to
  // or replace these.
  void addWaterMain(double mb, double axis, const FieldValues& fields = {}) {
    FieldValues all = {{"N8", num(mb)},          {"N9", txt("uzbr")},   {"N17", num(101)}, {"N18", num(101)},
                       {"N20", num(0.3)},        {"N22", num(99)},      {"N35", txt("NIE")},
                       {"N78", num(axis)},       {"N82", txt("2")},     {"N83", txt("WOD.")},
                       {"N85", num(0.2)},        {"N86", num(0.22)},    {"N88", txt("W200")},
                       {"N89", txt("PE")}};
    for (const auto& [name, value] : fields) {
      bool replaced = false;
      for (auto& [n, v] : all)
        if (n == name) v = value, replaced = true;
      if (!replaced) all.emplace_back(name, value);
    }
    addVerticalDescription(all);
  }

  void open() {
    data.topic.addProject(1);
    data.topic.addProfile(key);
    data.topic.addRoutePoint(key, "PZ", 0, {{"N17", num(101)}, {"N18", num(101)}, {"N42", num(90)}});
    data.topic.addRoutePoint(key, "PZ", 100, {{"N17", num(101)}, {"N18", num(101)}, {"N42", num(90)}});
    openOn(key);
  }

  void draw(int direction) {
    store.ClearLayers(0, kEntry);
    hints.clear();
    state.profileDirection = direction;
    DrawUtilityCrossings(ctx, 20);
  }

  struct Placed {
    std::string text;
    double x, y;
  };
  void expectTexts(int layerNo, const std::vector<Placed>& want, const std::string& what) {
    const auto got = texts(layerNo);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].text, want[i].text) << what << " text " << i;
      EXPECT_NEAR(got[i].x1, want[i].x, 1e-9) << what << " text " << i;
      EXPECT_NEAR(got[i].y1, want[i].y, 1e-9) << what << " text " << i;
      EXPECT_EQ(got[i].rotation, 90.0f) << what << " text " << i;
      EXPECT_EQ(got[i].style, 19) << what << " text " << i;
    }
  }
  using Points = std::vector<std::pair<double, double>>;
  // The leader lines: straight ones as two points, ones with knees as four.
  std::vector<Points> leaders() const {
    std::vector<Points> all;
    for (const auto& l : lines(25)) all.push_back({{l.x1, l.y1}, {l.x2, l.y2}});
    for (const auto& p : polylines(25)) {
      Points pts;
      for (const auto& v : p.vertices) pts.emplace_back(v.X, v.Y);
      all.push_back(pts);
    }
    return all;
  }
  static void expectPoints(const Points& got, const Points& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(got[i].first, want[i].first, 1e-9) << what << " point " << i;
      EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << what << " point " << i;
    }
  }
};

// Below the pipe, at the table: the texts rise from the table's top (Y 0
// plus 1), line 1 a step before the leader less 0.5, line 2 after it; the
// leader runs from the axis (Y 80) down to the table.
TEST_F(UtilityCrossingsTest, AUtilityBelowThePipeIsDescribedAtTheTableInBothDirections) {
  addWaterMain(40, 98, {{"N27", txt("P2")}});
  open();
  // Drawn against the chainage the crossing stands at X 100 - 40 = 60.
  for (const auto& [direction, x] : {std::pair{1, 40.0}, std::pair{-1, 60.0}}) {
    const std::string what = "direction " + std::to_string(direction);
    draw(direction);
    // The cross-section on "Uzbr. podziemne": radius 0.11 at the axis.
    const auto circles = layer(9).arcs;
    ASSERT_EQ(layer(9).counts[output::kArcArray], 1) << what;
    EXPECT_NEAR(circles[0].cx, x, 1e-9) << what;
    EXPECT_NEAR(circles[0].cy, 80, 1e-9) << what;
    EXPECT_NEAR(circles[0].radius, 0.11, 1e-9) << what;
    // One callout of the axis level, to the right and up.
    const auto values = texts(27);
    ASSERT_EQ(values.size(), 1u) << what;
    EXPECT_EQ(values[0].text, "98.00") << what;
    EXPECT_GT(values[0].x1, x) << what;
    expectTexts(23, {{"W200", x - 0.5, 1}, {"PE", x - 0.5 + 2.8, 1}}, what);
    const auto l = leaders();
    ASSERT_EQ(l.size(), 1u) << what;
    expectPoints(l[0], {{x, 80}, {x, 0}}, what);
  }
}

// Above the pipe (Y 105), with water descriptions set above the terrain
// and the distance option at 0.5: the texts start at the ground (Y 110) +
// 5 when that is above the axis + 2, the leader ends 1 unit past the
// longest text (7.2). An overhead line (kind 32) at 102 (Y 120) starts at
// its axis + 2 instead, which lies higher.
TEST_F(UtilityCrossingsTest, AUtilityAboveThePipeIsDescribedAboveTheTerrain) {
  addWaterMain(60, 100.5);
  addWaterMain(80, 102, {{"N82", txt("32")}, {"N83", txt("LINIA")}});
  open();
  out.options.optionFlags[24] = 0x2 | 0x20;  // "Wodociągi", "Uzbr. nadziemne"
  out.options.optionValues[23] = 0.5;
  for (const auto& [direction, x1, x2] : {std::tuple{1, 60.0, 80.0}, std::tuple{-1, 40.0, 20.0}}) {
    const std::string what = "direction " + std::to_string(direction);
    draw(direction);
    expectTexts(23, {{"W200", x1 - 0.5, 116}, {"PE", x1 - 0.5 + 2.8, 116}}, what);
    expectTexts(24, {{"W200", x2 - 0.5, 123}, {"PE", x2 - 0.5 + 2.8, 123}}, what);
    auto l = leaders();
    ASSERT_EQ(l.size(), 2u) << what;
    // Against the chainage the overhead line (chainage 80) comes first.
    if (direction < 0) std::swap(l[0], l[1]);
    expectPoints(l[0], {{x1, 105}, {x1, 123.2}}, what + " water");
    expectPoints(l[1], {{x2, 120}, {x2, 130.2}}, what + " overhead");
  }
}

// Without the distance option a utility above the pipe starts its texts 2
// units over its axis (plus 1) and the leader ends 1 unit past the text.
TEST_F(UtilityCrossingsTest, AnUpperDescriptionStandsOverItsAxisWithoutTheDistanceOption) {
  addWaterMain(60, 100.5);
  open();
  out.options.optionFlags[24] = 0x2;
  draw(1);
  expectTexts(23, {{"W200", 59.5, 108}, {"PE", 62.3, 108}}, "upper");
  const auto l = leaders();
  ASSERT_EQ(l.size(), 1u);
  expectPoints(l[0], {{60, 105}, {60, 113.2}}, "upper");
}

// Two crossings one metre apart, each 2.8 wide on either side of its
// leader: the first keeps its place; the second moves to the first's right
// edge (42.8) plus its left width (45.6), and its leader bends at the knee
// 10 + 7.2 over the table and again 10 lower.
TEST_F(UtilityCrossingsTest, ACrossingTooCloseToThePreviousOneMovesRightWithAKneedLeader) {
  addWaterMain(40, 98);
  addWaterMain(41, 98);
  open();
  draw(1);
  expectTexts(23, {{"W200", 39.5, 1}, {"PE", 42.3, 1}, {"W200", 45.1, 1}, {"PE", 47.9, 1}}, "moved");
  const auto l = leaders();
  ASSERT_EQ(l.size(), 2u);
  expectPoints(l[0], {{40, 80}, {40, 0}}, "first");
  expectPoints(l[1], {{41, 80}, {41, 17.2}, {45.6, 7.2}, {45.6, 0}}, "second");
  EXPECT_TRUE(hints.callsOf(support::CallKind::ShowStatusHint).empty());
}

// With sideways shifting off the second description stays at its crossing
// and stacks over the first (7.2 long) while both stay under the pipe's
// invert; where they would not, it overlaps at the table and the hint says
// so.
TEST_F(UtilityCrossingsTest, WithoutSidewaysShiftingADescriptionStacksOrIsReported) {
  addWaterMain(40, 98);
  addWaterMain(41, 98);
  // The pipe's invert at 91 (Y 10) leaves no room for 7.2 + 7.2.
  addWaterMain(70, 98);
  addWaterMain(71, 98, {{"N22", num(91)}});
  open();
  out.options.optionFlags[23] = 0x1;  // "przesunięcie poziome" cleared
  draw(1);
  expectTexts(23,
              {{"W200", 39.5, 1}, {"PE", 42.3, 1}, {"W200", 40.5, 8.2}, {"PE", 43.3, 8.2},
               {"W200", 69.5, 1}, {"PE", 72.3, 1}, {"W200", 70.5, 1}, {"PE", 73.3, 1}},
              "stacked");
  for (const auto& l : leaders()) EXPECT_EQ(l.size(), 2u) << "straight leaders only";
  const auto shown = hints.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].hint, database::HintKind::Notice);
  EXPECT_EQ(shown[0].line1, "Niektóre opisy są zbyt duże aby zastosować przesunięcie pionowe.");
}

// Above the terrain nothing stacks: a description that had to move but may
// not is written at its crossing and reported, never silently over the
// previous one.
TEST_F(UtilityCrossingsTest, AnUpperDescriptionThatMayNotMoveIsReported) {
  addWaterMain(60, 100.5);
  addWaterMain(61, 100.5);
  open();
  out.options.optionFlags[24] = 0x2;
  out.options.optionFlags[23] = 0x1;
  draw(1);
  expectTexts(23, {{"W200", 59.5, 108}, {"PE", 62.3, 108}, {"W200", 60.5, 108}, {"PE", 63.3, 108}}, "upper");
  const auto shown = hints.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].hint, database::HintKind::Notice);
}

// Types the computation writes in upper case choose their style and layer
// as the mixed-case ones do: a fitting ("ARMATURA") is described in style 16
// on "Opis armatury", its symbol on "Armatura"; a collision ("KOLIZJA") is
// drawn as the collision mark.
TEST_F(UtilityCrossingsTest, UpperCaseTypesOfTheComputationAreRecognised) {
  for (const char* type : {"Armatura", "ARMATURA"}) {
    addWaterMain(type[1] == 'r' ? 30 : 50, 98,
                 {{"N9", txt("arm")}, {"N82", txt("256")}, {"N83", txt(type)}, {"N84", txt("OKR.")}});
  }
  addWaterMain(70, 98, {{"N9", txt("sk")}, {"N82", txt("64")}, {"N83", txt("KOLIZJA")}, {"N88", txt("")},
                        {"N89", txt("")}});
  open();
  draw(1);
  // Wide (0.22 against 0.2 and two walls of 0.005): inner and outer circle.
  ASSERT_EQ(layer(9).counts[output::kArcArray], 2);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(layer(9).arcs[i].cx, 70, 1e-9);
  EXPECT_NEAR(layer(9).arcs[0].radius, 0.1, 1e-9);
  EXPECT_NEAR(layer(9).arcs[1].radius, 0.11, 1e-9);
  const auto described = texts(20);
  ASSERT_EQ(described.size(), 4u);
  for (const auto& t : described) EXPECT_EQ(t.style, 16) << t.text;
  EXPECT_EQ(layer(6).counts[output::kArcArray], 2);
  EXPECT_TRUE(texts(23).empty());
}

// The table values go at the description's X: forced with "TAK", never
// with "NIE".
TEST_F(UtilityCrossingsTest, TableValuesFollowTheDescriptionAndItsSwitch) {
  addWaterMain(40, 98, {{"N35", txt("tak")}});
  addWaterMain(41, 98, {{"N35", txt("tak")}});
  addWaterMain(60, 98, {{"N35", txt("NIE")}});
  open();
  layOutTable({1}, 0, 8);
  out.options.optionFlags[3] = 0x2;  // design terrain of underground utilities
  draw(1);
  const auto values = texts(16);
  ASSERT_EQ(values.size(), 2u);
  for (const auto& v : values) EXPECT_EQ(v.text, "101.00");
  EXPECT_NEAR(values[0].x1, 40 - 0.5, 1e-9);
  EXPECT_NEAR(values[1].x1, 45.6 - 0.5, 1e-9);  // at the moved description
}

// A record outside the drawn range draws nothing; one without description
// lines gets its symbol but no callout, leader or texts.
TEST_F(UtilityCrossingsTest, RangeAndMissingDescriptions) {
  addWaterMain(20, 98, {{"N27", txt("P2")}});
  addWaterMain(70, 98, {{"N27", txt("P2")}, {"N88", txt("")}, {"N89", txt("")}});
  open();
  state.rangeStartSet = true;
  state.startPointPZ = 3000;
  draw(1);
  ASSERT_EQ(layer(9).counts[output::kArcArray], 1);
  EXPECT_NEAR(layer(9).arcs[0].cx, 70, 1e-9);
  EXPECT_TRUE(texts(27).empty());
  EXPECT_TRUE(texts(23).empty());
  EXPECT_TRUE(leaders().empty());
}

// A cable of kind "X3" draws three circles, at X and X +- 2 x 0.2 / factor;
// "X4" four at +-1 and +-3 x 0.2. A cable is sized by the vertical factor.
TEST_F(UtilityCrossingsTest, CableBundlesSpreadAroundTheAxis) {
  addWaterMain(30, 98, {{"N83", txt("KABEL")}, {"N84", txt("X3")}, {"N88", txt("")}, {"N89", txt("")}});
  addWaterMain(60, 98, {{"N83", txt("KABEL")}, {"N84", txt("X4")}, {"N88", txt("")}, {"N89", txt("")}});
  open();
  draw(1);
  std::vector<double> xs;
  for (int i = 0; i < layer(9).counts[output::kArcArray]; ++i) xs.push_back(layer(9).arcs[i].cx);
  const std::vector<double> want = {30, 26, 34, 58, 62, 54, 66};
  ASSERT_EQ(xs.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(xs[i], want[i], 1e-9) << i;
}

// A symbol file named by a record is inserted at its level (without a
// drawing the preview shows it as a named rectangle); one that does not
// exist is named in the hint.
TEST_F(UtilityCrossingsTest, SymbolFilesAreInsertedAndAMissingOneIsNamedInTheHint) {
  addWaterMain(40, 98, {{"N83", txt("PLIK")}, {"N84", txt("brak_symbolu")}, {"N88", txt("")}, {"N89", txt("")}});
  addWaterMain(60, 98, {{"N83", txt("PLIK")}, {"N84", txt("zasuwa")}, {"N88", txt("")}, {"N89", txt("")}});
  open();
  const output::testing::ScratchFolder folder;
  std::ofstream(folder.path() / "zasuwa.dxf") << "x";
  out.settings.folders.symbol = folder.path().string();
  draw(1);
  const auto named = texts(9);
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0].text, "zasuwa");
  EXPECT_NEAR(named[0].x1, 60, 1e-9);
  EXPECT_NEAR(named[0].y1, 80, 1e-9);
  const auto shown = hints.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].line1.rfind("Nie odnaleziono pliku:  ", 0), 0u) << shown[0].line1;
  EXPECT_NE(shown[0].line1.find("brak_symbolu"), std::string::npos);
}

// Connections into the profiled pipe: a round one below the invert (Y 90)
// gets lines from its axis down to the invert at its two sides; one whose
// axis lies between invert and crown gets none; a heating one (two pipes
// 0.16 either side) above the crown (Y 93) gets four lines up to it.
TEST_F(UtilityCrossingsTest, ConnectionsGetLinesToThePipeOnlyFromAboveOrBelowIt) {
  const FieldValues connection = {{"N83", txt("WLACZENIE")}, {"N12", num(1)}, {"N88", txt("")}, {"N89", txt("")}};
  addWaterMain(40, 98, connection);
  addWaterMain(60, 99.1, connection);
  FieldValues heating = connection;
  heating.emplace_back("N84", txt("CIEP."));
  addWaterMain(80, 100, heating);
  open();
  draw(1);
  std::vector<double> centres;
  for (int i = 0; i < layer(9).counts[output::kArcArray]; ++i) centres.push_back(layer(9).arcs[i].cx);
  const std::vector<double> wantCentres = {40, 60, 79.84, 80.16};
  ASSERT_EQ(centres.size(), wantCentres.size());
  for (std::size_t i = 0; i < centres.size(); ++i) EXPECT_NEAR(centres[i], wantCentres[i], 1e-9) << i;
  const auto drawn = lines(9);
  const std::vector<std::array<double, 4>> want = {
      {39.9, 80, 39.9, 90},    {40.1, 80, 40.1, 90},    {79.74, 100, 79.74, 93},
      {79.94, 100, 79.94, 93}, {80.26, 100, 80.26, 93}, {80.06, 100, 80.06, 93}};
  ASSERT_EQ(drawn.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(drawn[i].x1, want[i][0], 1e-9) << i;
    EXPECT_NEAR(drawn[i].y1, want[i][1], 1e-9) << i;
    EXPECT_NEAR(drawn[i].x2, want[i][2], 1e-9) << i;
    EXPECT_NEAR(drawn[i].y2, want[i][3], 1e-9) << i;
  }
}

// Collision marks: a single round pipe whose outer size only just exceeds
// the pipe and its walls (0.21005 against 0.21) is one circle; a wide pair
// stands 0.8 x 0.3 either side with inner and outer circles; a single
// rectangular one is a 0.2 box in a 0.21 box.
TEST_F(UtilityCrossingsTest, CollisionMarksByPairShapeAndWidth) {
  const FieldValues collision = {{"N82", txt("64")}, {"N83", txt("Kolizja")}, {"N88", txt("")}, {"N89", txt("")}};
  FieldValues single = collision, pair = collision, box = collision;
  single.emplace_back("N86", num(0.21005));
  pair.emplace_back("N43", num(2));
  pair.emplace_back("N86", num(0.3));
  box.emplace_back("N45", num(1));
  box.emplace_back("N86", num(0.21));
  addWaterMain(30, 98, single);
  addWaterMain(50, 98, pair);
  addWaterMain(70, 98, box);
  open();
  draw(1);
  const std::vector<std::pair<double, double>> circles = {{30, 0.1}, {49.76, 0.1}, {50.24, 0.1}, {49.76, 0.15},
                                                         {50.24, 0.15}};
  ASSERT_EQ(layer(9).counts[output::kArcArray], static_cast<int>(circles.size()));
  for (std::size_t i = 0; i < circles.size(); ++i) {
    EXPECT_NEAR(layer(9).arcs[i].cx, circles[i].first, 1e-9) << i;
    EXPECT_NEAR(layer(9).arcs[i].radius, circles[i].second, 1e-9) << i;
  }
  const auto boxes = polylines(9);
  ASSERT_EQ(boxes.size(), 2u);
  expectPoints({{boxes[0].vertices[0].X, boxes[0].vertices[0].Y}, {boxes[0].vertices[2].X, boxes[0].vertices[2].Y}},
               {{69.9, 79}, {70.1, 81}}, "inner box");
  expectPoints({{boxes[1].vertices[0].X, boxes[1].vertices[0].Y}, {boxes[1].vertices[2].X, boxes[1].vertices[2].Y}},
               {{69.895, 78.95}, {70.105, 81.05}}, "outer box");
}

// Removed things get a cross 0.3 wide: a removed road (5 m wide, its
// surface at 101.2, Y 112) one of half-size 2 at its surface lowered by
// 0.05 m (Y 111.5), where its callout and its leader then start; a water
// main described "do likw." one of half-size 0.2 m (2 units) at its axis.
TEST_F(UtilityCrossingsTest, RemovedThingsAreCrossedAndARemovedRoadIsDescribedLower) {
  addWaterMain(40, 101.2,
               {{"N9", txt("droga")}, {"N31", txt("LIKW.")}, {"N27", txt("P")}, {"N82", txt("64")},
                {"N83", txt("DROGA")}, {"N85", num(5)}, {"N88", txt("DROGA")}, {"N89", txt("")}});
  addWaterMain(70, 98, {{"N88", txt("W200 do likw.")}});
  open();
  draw(1);
  std::vector<Points> crosses;
  const auto drawn = polylines(9);
  ASSERT_EQ(drawn.size(), 5u);  // the road's line first
  for (const auto& p : drawn)
    if (p.width == 0.3f) {
      ASSERT_EQ(p.vertices.size(), 2u);
      crosses.push_back({{p.vertices[0].X, p.vertices[0].Y}, {p.vertices[1].X, p.vertices[1].Y}});
    }
  ASSERT_EQ(crosses.size(), 4u);
  expectPoints(crosses[0], {{38, 109.5}, {42, 113.5}}, "road");
  expectPoints(crosses[1], {{38, 113.5}, {42, 109.5}}, "road");
  expectPoints(crosses[2], {{68, 78}, {72, 82}}, "water");
  expectPoints(crosses[3], {{68, 82}, {72, 78}}, "water");
  const auto callout = lines(28);
  ASSERT_FALSE(callout.empty());
  EXPECT_NEAR(callout[0].x1, 40, 1e-9);
  EXPECT_NEAR(callout[0].y1, 111.5, 1e-9);
  ASSERT_EQ(texts(27).size(), 1u);
  EXPECT_EQ(texts(27)[0].text, "101.20");
  const auto l = leaders();
  ASSERT_EQ(l.size(), 2u);
  expectPoints(l[0], {{40, 111.5}, {40, 0}}, "road leader");
}

// The callout: the first code's side letter, else the second's (at the
// bottom level of a utility), else the corner of crossing callouts for
// the kinds chosen in "Odnośnik z rzędną"; in the depth mode the value is
// the depth under the design terrain (101).
TEST_F(UtilityCrossingsTest, TheCalloutComesFromTheCodesOrTheKindsOptions) {
  addWaterMain(20, 98, {{"N27", txt("P2")}});
  addWaterMain(30, 98, {{"N28", txt("l3")}, {"N79", num(97.8)}});
  addWaterMain(40, 98.5, {{"N27", txt("98.5")}});
  addWaterMain(50, 98.5, {{"N27", txt("98.5")}, {"N82", txt("4")}});  // heating: not chosen
  addWaterMain(60, 98, {{"N27", txt("P")}, {"N83", txt("OGRODZENIE")}});  // fences have none
  open();
  out.options.optionFlags[20] = 0x2;
  struct Case {
    bool depths;
    std::vector<std::string> values;
    std::int16_t style;
  };
  for (const Case& c : {Case{false, {"98.00", "97.80", "98.50"}, 22}, Case{true, {"-3.00", "-3.20", "-2.50"}, 23}}) {
    out.options.optionFlags[16] = c.depths ? 0x20 : 0;
    draw(1);
    const auto got = texts(27);
    ASSERT_EQ(got.size(), c.values.size()) << c.depths;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.values[i]) << c.depths;
      EXPECT_EQ(got[i].style, c.style) << c.depths;
    }
    // The second code's letter "l" puts it left and down.
    EXPECT_LT(got[1].x1, 30);
  }
}

// The same crossings written as DXF 2000 and R12 load and audit cleanly
// in ezdxf, which reads their description texts and callout values.
TEST_F(UtilityCrossingsTest, CrossingsInDxfFilesOfBothVersionsLoadClean) {
  addWaterMain(40, 98, {{"N27", txt("P2")}});
  addWaterMain(41, 98);
  addWaterMain(60, 100.5, {{"N83", txt("KABEL")}, {"N84", txt("X3")}});
  open();
  state.profileDirection = 1;
  const output::testing::ScratchFolder folder;
  std::vector<std::string> paths;
  for (auto version : {output::FormatVersion::A, output::FormatVersion::B})
    paths.push_back(drawToDxf(folder, version, version == output::FormatVersion::A ? "skrz2000" : "skrzR12",
                              [](const ProfileContext& c) { DrawUtilityCrossings(c, 20); }));
  const auto [status, report] = output::testing::checkWithEzdxf(paths);
  EXPECT_EQ(status, 0) << report;
  for (const std::string& path : paths) {
    const std::string cmd = "/usr/bin/python3 " PROFILE_SOURCE_DIR "/tests/generators/dxf_texts.py '" + path + "' 2>&1";
    std::string read;
    if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
      char buf[4096];
      while (std::fgets(buf, sizeof buf, pipe) != nullptr) read += buf;
      ::pclose(pipe);
    }
    EXPECT_NE(read.find("\tW200\n"), std::string::npos) << read;
    EXPECT_NE(read.find("\t98.00\n"), std::string::npos) << read;
  }
}

}  // namespace
}  // namespace generators_test
