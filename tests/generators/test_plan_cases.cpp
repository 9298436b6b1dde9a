// The edge cases of the plan's nodes, runs, terrain labels, objects and the
// choice of profiles, each on a small route of its own; expected values are
// worked out from the plan's rules (all plan styles 2.0 high, width 1).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plan_case_fixture.h"

namespace generators::testing {
namespace {

namespace o = computation::option;
// Expected positions come out of sines, cosines and divisions by the scale, so they are compared
// within this absolute tolerance, not for equality.
constexpr double kEps = 1e-6;

// Both checks are non-fatal, so one call can report X and Y together and the caller's loop goes
// on. The caller has to make sure that the vertex exists, since nothing here checks the index.
void expectVertex(const output::PolyVertex& v, PlanPoint p) {
  EXPECT_NEAR(v.X, p.x, kEps);
  EXPECT_NEAR(v.Y, p.y, kEps);
}

// --- node symbols ----------------------------------------------------------

TEST_F(PlanCase, ChamberRectangleLiesAlongItsRunAndGrowsAtDetailedLevel) {
  topic.addProfile(kProfile);
  // This node carries no N14, unlike the second one. That forces the drawing to take the direction
  // for its rectangle from its neighbour.
  topic.addRoutePoint(kProfile, "PZ", 0,
                      node("A", 0, 0, {{"N83", txt("KOMORA")}, {"N85", num(2.0)}, {"N86", num(1.5)}}));
  topic.addRoutePoint(kProfile, "PZ", 10,
                      node("B", 10, 0, {{"N83", txt("KOMORA")}, {"N85", num(2.0)}, {"N86", num(1.5)}, {"N14", num(30)}}));
  view.detailLevel = 2;
  drawPreview();
  const auto& symbols = layer(5);
  // Two closed outlines belong to each node, the inner one first. Indices 0 and 2 are thus the
  // inner rectangles and each index plus one is its outer rectangle. The check is fatal because
  // the loop below indexes up to 3.
  ASSERT_EQ(symbols.counts[output::kPolylineArray], 4);
  // The first node lies along the second node's azimuth, the second along its own.
  for (auto [index, centre, az] : {std::tuple{0, PlanPoint{0, 0}, 30.0}, std::tuple{2, PlanPoint{10, 0}, 30.0}}) {
    // The unit vector u runs along the pipe and v is turned 90 degrees anticlockwise from it, so
    // corners can be written in the rectangle's own axes whatever the azimuth.
    const PlanPoint u = Direction(az), v = Direction(az + 90);
    const auto& inner = symbols.polylines[static_cast<std::size_t>(index)];
    EXPECT_EQ(inner.closed, 1);
    // N85 = 2.0 is the size along the run and N86 = 1.5 the size across it, which gives half sizes
    // of 1.0 and 0.75. Vertices 0 and 2 are opposite corners, so the two checks fix size, place
    // and rotation.
    expectVertex(inner.vertices[0], centre - 1.0 * u + 0.75 * v);
    expectVertex(inner.vertices[2], centre + 1.0 * u - 0.75 * v);
    // The outer rectangle stands 0.1 outside the inner one on each side: 1.0 + 0.1 along the run
    // and 0.75 + 0.1 across it.
    expectVertex(symbols.polylines[static_cast<std::size_t>(index + 1)].vertices[0], centre - 1.1 * u + 0.85 * v);
  }
}

TEST_F(PlanCase, SymbolOfEachKindOfNode) {
  // The circles and outlines are the expected counts on layer 5. The radius is compared only in
  // rows that expect a circle, so the zeros in the other rows have no effect.
  struct Case {
    const char* type;
    const char* kind;
    double dn, dw, odn;
    bool squares;
    int circles, outlines;
    double radius;
  };
  const Case cases[] = {
      {"STUDNIA", "", 1.2, 1.2, 0, false, 1, 0, 0.6},
      {"WPUST", "", 0.4, 0.3, 0, false, 1, 0, 0.2},    // a plain inlet is round whatever its sizes
      {"WPUST", "ACO", 0.2, 0.5, 0.15, false, 0, 1, 0},
      {"TRÓJNIK", "", 0.05, 0.05, 0, false, 0, 0, 0},  // too small for a symbol
      {"TRÓJNIK", "", 0.06, 0.06, 0, false, 1, 0, 0.15},
      {"TRÓJNIK", "", 0.06, 0.06, 0, true, 0, 1, 0},
      {"BUDYNEK", "", 1.0, 1.0, 0, false, 0, 0, 0},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.kind + " " + std::to_string(c.dn));
    // Every row gets a profile of its own; with a shared key the route points of the earlier rows
    // would be drawn again and spoil the counts.
    const ProfileKey key{1, ++k, 0, 0};
    topic.addProfile(key);
    // The "-" type gives the first node no symbol, so whatever is counted on layer 5 comes from
    // the second node.
    topic.addRoutePoint(key, "PZ", 0, node("A", 0, 0, {{"N83", txt("-")}}));
    topic.addRoutePoint(key, "PZ", 10,
                        node("B", 10, 0,
                             {{"N83", txt(c.type)}, {"N84", txt(c.kind)}, {"N85", num(c.dn)}, {"N86", num(c.dw)},
                              {"N103", num(c.odn)}}));
    option(o::CBKsztaltki, c.squares);
    // The topic has grown since the last row, so the cursors are dropped and the layers cleared
    // before drawing. planCursors() has to run before cursors is used again, because the reset
    // leaves it empty.
    cursors.reset();
    store.EnsureDrawings(1);
    store.EnsureProfiles(1, 1);
    store.ClearLayers(1, -1);
    const PlanCursors pc = planCursors();
    cursors->locateProfile(key);
    PlanDrawing plan(view, pc, settings);
    plan.DrawPlanProfile(output::kPreviewTarget, 1, 1);
    EXPECT_EQ(count(5, output::kArcArray), c.circles);
    EXPECT_EQ(count(5, output::kPolylineArray), c.outlines);
    if (c.circles == 1) {
      // The radius is half of the first size, 1.2 / 2 = 0.6 and 0.4 / 2 = 0.2, except for the
      // small tee: 0.06 / 2 would be 0.03, but the symbol is held at 0.15.
      EXPECT_DOUBLE_EQ(layer(5).arcs[0].radius, c.radius);
    }
    if (c.outlines == 1 && !c.squares) {
      // Channel drain: 1.5 x 0.15 long, 0.1 off the axis on one side and 0.1125 on the other.
      const auto& v = layer(5).polylines[0].vertices;
      // The length across the picture is 1.5 x 0.15 = 0.225, hence 0.1125 to either side of x =
      // 10. The 0.1 is half of the first size, 0.2.
      expectVertex(v[0], {10 - 0.1125, 0.1});
      expectVertex(v[1], {10 + 0.1125, 0.1});
      expectVertex(v[2], {10 + 0.1125, -0.1125});
    }
    if (c.outlines == 1 && c.squares) {
      const auto& v = layer(5).polylines[0].vertices;
      // The square takes the true size, 0.06 / 2 = 0.03 to each side of the node, so the 0.15 used
      // for the circle does not apply to it.
      expectVertex(v[0], {9.97, -0.03});
      expectVertex(v[2], {10.03, 0.03});
    }
  }
}

// --- node descriptions -------------------------------------------------------

TEST_F(PlanCase, NamesWithAFullStopOrSmallLetterLimitTheDescription) {
  topic.addProfile(kProfile);
  topic.addRoutePoint(kProfile, "PZ", 0, node("A", 0, 0));
  topic.addRoutePoint(kProfile, "PZ", 10, node(".B", 10, 0));
  topic.addRoutePoint(kProfile, "PZ", 20, node("c", 20, 0));
  // The comma only chains the calls; each one switches on its own option, and all are on before
  // the single preview below.
  option(o::CBoxPZ1), option(o::CBoxPZ2), option(o::CBoxPZ3), option(o::CBOpisUpperPZ);
  drawPreview();
  // The name with a leading full stop is left out altogether, while the one with a small letter
  // keeps its name but, as the next check shows, gets no levels or coordinates.
  EXPECT_EQ(textsOn(19), (std::vector<std::string>{"A", "c"}));
  // Levels and coordinates of "A" only: Rt, Rs, X, Y.
  EXPECT_EQ(textsOn(26).size(), 4u);
  // "c": the short leader of one style height, to a bar a fifth of
  // 0.9 x 4 characters ("0.00") x 2.0, lengthened by 0.2 x 2.0.
  const auto& leaders = layer(28);
  ASSERT_EQ(leaders.counts[output::kPolylineArray], 2);
  const auto& v = leaders.polylines[1].vertices;
  // The leader is 2.0 long instead of the 6.0 of a full description, and still leaves the node at
  // 60 degrees: it ends at x = 20 + 1 = 21.
  const PlanPoint a = PlanPoint{20, 0} + 2.0 * Direction(60);
  expectVertex(v[1], a);
  // The figures give 0.9 x 4 x 2.0 / 5 = 1.44, plus 0.4 makes 1.84, times 0.9 makes 1.656, so the
  // bar ends at x = 22.656.
  expectVertex(v[2], a + PlanPoint{0.9 * (0.9 * 4 * 2.0 / 5 + 0.4), 0});
}

TEST_F(PlanCase, TwoInvertsPutTheHigherOneFirst) {
  topic.addProfile(kProfile);
  topic.addRoutePoint(kProfile, "PZ", 0, node("A", 0, 0, {{"N22", num(101.20)}, {"N112", num(101.45)}}));
  option(o::CBoxPZ2), option(o::CBoxOpisRz);
  drawPreview();
  const PlanPoint a = 6.0 * Direction(60);
  const auto* rd2 = findText(26, "RD2=101.45");
  const auto* rd1 = findText(26, "RD1=101.20");
  ASSERT_NE(rd1, nullptr);
  ASSERT_NE(rd2, nullptr);
  // The first line below the bar sits 1.2 x 2.0 = 2.4 under it and the next one another 1.3 x 2.0
  // = 2.6 lower. The higher invert, 101.45, takes the upper place although its label is RD2.
  EXPECT_NEAR(rd2->y1, a.y - 2.4, kEps);
  EXPECT_NEAR(rd1->y1, a.y - 5.0, kEps);
  // No terrain level was set for this node, and the line is still written, with zero as its value.
  EXPECT_NE(findText(26, "Rt=0.00"), nullptr);
}

TEST_F(PlanCase, DepthBracketsFollowTheOutputFormat) {
  topic.addProfile(kProfile);
  // The bracket holds invert minus terrain, 98 - 100 = -2.00, so a depth below ground shows as
  // negative.
  topic.addRoutePoint(kProfile, "PZ", 0, node("A", 0, 0, {{"N18", num(100)}, {"N22", num(98)}}));
  option(o::CBoxPZ2), option(o::CBZg);
  struct Case {
    output::DrawingFormat format;
    output::FormatVersion version;
    const char* text;
  };
  const Case cases[] = {{output::DrawingFormat::Dxf, output::FormatVersion::A, "98.00 (-2.00)"},
                        {output::DrawingFormat::Scr2, output::FormatVersion::A, "98.00 [-2.00]"},
                        {output::DrawingFormat::Scr1, output::FormatVersion::A, "98.00 (-2.00)"},
                        {output::DrawingFormat::Scr1, output::FormatVersion::B, "98.00 [-2.00]"}};
  // Only the format and version change between the previews. The brackets therefore depend on the
  // chosen output even when nothing is written to a file, and for Scr1 on the version as well.
  for (const Case& c : cases) {
    out.settings.format = c.format;
    out.settings.version = c.version;
    drawPreview();
    EXPECT_NE(findText(26, c.text), nullptr) << c.text;
  }
}

TEST_F(PlanCase, RealLengthsScaleForTheFileAndPaperLengthsForThePreview) {
  topic.addProfile(kProfile);
  topic.addRoutePoint(kProfile, "PZ", 0,
                      node("A", 100, 200, {{"N83", txt("STUDNIA")}, {"N85", num(1.2)}, {"N86", num(1.2)}}));
  option(o::CBoxPZ1), option(o::CBoxPZ2);
  settings.scaleItem = 3;  // 1 : 500: f = 0.5
  out.settings.planScale = output::PlanScale::FromView;
  // Preview: metres of the plan; the leader 3 x 2.0 and the bar
  // 0.9 x 4 x 2.0 (+ 0.2 x 2.0 x f) shrink by f.
  drawPreview();
  const PlanPoint a = PlanPoint{100, 200} + 3.0 * Direction(60);
  const auto* name = findText(19, "A");
  ASSERT_NE(name, nullptr);
  // The bar is 0.9 x 4 x 2.0 x 0.5 = 3.6 long and its extension 0.2 x 2.0 x 0.5 = 0.2, which puts
  // the name 3.8 to the right of the leader's end.
  EXPECT_NEAR(name->x1, a.x + 3.8, kEps);
  EXPECT_NEAR(name->y1, a.y - 0.5, kEps);
  // File: positions and sizes divided by f, texts and leaders as they are.
  const auto lines = drawFile(output::DrawingFormat::Scr1);
  auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
  };
  // The centre is 100 / 0.5 and 200 / 0.5, and the radius 0.6 / 0.5 = 1.2.
  EXPECT_TRUE(has("_Circle 200.0000,400.0000 1.2000"));
  // The leader keeps its 6.0, ending at 203, 405.1962. The bar adds 7.2 and the extension, still
  // multiplied by f, 0.2, so x = 210.4; the name lies 1.0 lower, at 404.1962.
  EXPECT_TRUE(has("_text _style S29 210.4000,404.1962 2.00 0 A"));
}

// --- pipe runs ---------------------------------------------------------------

class PlanRunCase : public PlanCase {
 protected:
  // A straight route along X: nodes every `length` metres, slope 1 %, pipe
  // 0.3; the slope and size of the next run set on every node but the last.
  void straightRoute(int nodes, double length, FieldValues extra = {}) {
    topic.addProfile(kProfile);
    for (int i = 0; i < nodes; ++i) {
      // Each node describes the run that ends at it: N12 is that run's length, and N50 and N51 are
      // the coordinates of the node before. The first node has no such run, so its length is 0.
      FieldValues f{{"N12", num(i == 0 ? 0 : length)}, {"N21", num(0.01)}, {"N103", num(0.3)},
                    {"N69", txt("300")},              {"N50", num((i - 1) * length)}, {"N51", num(0)}};
      // N117 and N56 repeat size and slope for the run that follows, which lets the drawing
      // compare neighbouring runs. The last node has no following run and must go without them.
      if (i + 1 < nodes) f.insert(f.end(), {{"N117", num(0.3)}, {"N56", num(0.01)}});
      f.insert(f.end(), extra.begin(), extra.end());
      topic.addRoutePoint(kProfile, "PZ", i * length, node(("N" + std::to_string(i + 1)).c_str(), i * length, 0, f));
    }
    option(o::CBoxPZ4);
  }
  // Counts exact matches only, so the lengths that share layer 16 are not included.
  int slopes() {
    const auto t = textsOn(16);
    return static_cast<int>(std::count(t.begin(), t.end(), "i=1%"));
  }
};

TEST_F(PlanRunCase, ConstantSlopeAndSizeAreWrittenAtTheEndsOfTheStretch) {
  straightRoute(5, 50);
  drawPreview();
  EXPECT_EQ(slopes(), 2);
  // Five nodes make four runs: four lengths plus the two slopes at the ends of the stretch give 6.
  // The sizes are on layer 27 and are counted separately.
  EXPECT_EQ(textsOn(16).size(), 6u) << "a length on every run";
  EXPECT_EQ(textsOn(27).size(), 2u);
  option(o::RGShortSp), option(o::RGShortDn);
  drawPreview();
  // With these two options the constant values are repeated on each of the four runs instead of
  // only at the ends.
  EXPECT_EQ(slopes(), 4);
  EXPECT_EQ(textsOn(27).size(), 4u);
}

TEST_F(PlanRunCase, ShortRunShowsItsLengthCentredUnlessFullDescriptionIsChosen) {
  straightRoute(3, 10);
  drawPreview();
  EXPECT_EQ(slopes(), 0);
  // "L=10.00m": 0.8 x 8 x 2.0 = 12.8 wide, centred on the run's middle,
  // below the axis at 1.2 x 2.0 + 0.15.
  const auto* length = findText(16, "L=10.00m");
  ASSERT_NE(length, nullptr);
  // The text starts at 5 - 12.8 / 2 = -1.4, which is left of the first node: a label wider than
  // its run is still centred. The 0.15 in the height is half of the 0.3 pipe.
  EXPECT_NEAR(length->x1, 5 - 6.4, kEps);
  EXPECT_NEAR(length->y1, -2.55, kEps);
  option(o::RGShortLFull);
  drawPreview();
  // Both runs of this route are ends of the stretch, so each one gets its slope once the full
  // description is forced.
  EXPECT_EQ(slopes(), 2);
}

TEST_F(PlanRunCase, SingleRunConnectionShowsOnlyItsLength) {
  // At 50 m the run is long enough for a slope and size, as the five-node route shows, so their
  // absence here comes from the connection option.
  straightRoute(2, 50);
  option(o::CBPrzylacze);
  drawPreview();
  EXPECT_EQ(textsOn(16), (std::vector<std::string>{"L=50.00m"}));
  EXPECT_TRUE(textsOn(27).empty());
}

TEST_F(PlanRunCase, LengthsFromRoundedChainages) {
  topic.addProfile(kProfile);
  topic.addRoutePoint(kProfile, "PZ", 100.02, node("A", 0, 0));
  topic.addRoutePoint(kProfile, "PZ", 112.34, node("B", 12.32, 0, {{"N12", num(12.32)}}));
  option(o::CBoxPZ4), option(o::CB104), option(o::RGShortLFull);
  // Each chainage is rounded before subtracting: 100.02 becomes 100.0 and 112.34 becomes 112.3,
  // which leaves 12.3. With the option off, the label shows 12.32 with two decimals.
  out.config.optionValues[11] = 2;  // "do 10 cm"
  drawPreview();
  EXPECT_NE(findText(16, "L=12.3m"), nullptr);
  option(o::CB104, false);
  drawPreview();
  EXPECT_NE(findText(16, "L=12.32m"), nullptr);
}

TEST_F(PlanRunCase, LaunchShaftAtTheStartOfARunFromAStartingShaft) {
  topic.addProfile(kProfile);
  topic.addRoutePoint(kProfile, "PZ", 0, node("A", 0, 0, {{"N84", txt("STARTOWA")}}));
  topic.addRoutePoint(kProfile, "PZ", 30,
                      node("B", 30, 0, {{"N50", num(0)}, {"N51", num(0)}, {"M7", db::Value::integer(2000)}, {"N103", num(0.3)}}));
  drawPreview();
  ASSERT_EQ(count(14, output::kArcArray), 1);
  EXPECT_DOUBLE_EQ(layer(14).arcs[0].radius, 1.6);
  EXPECT_DOUBLE_EQ(layer(14).arcs[0].cx, 0.0);
}

TEST_F(PlanRunCase, ChamberLeftAtASharpTurnStartsTheRunAtItsSecondSize) {
  for (double turn : {60.0, 40.0}) {
    SCOPED_TRACE(turn);
    // The two turns use separate profiles, so the second pass does not add its nodes to the first
    // route.
    const ProfileKey key{1, turn > 50 ? 1 : 2, 0, 0};
    topic.addProfile(key);
    topic.addRoutePoint(key, "PZ", 0, node("A", 0, 0, {{"N83", txt("STUDNIA")}, {"N85", num(1.0)}, {"N86", num(1.0)}}));
    topic.addRoutePoint(key, "PZ", 10,
                        node("B", 10, 0, {{"N83", txt("KOMORA")}, {"N85", num(2.0)}, {"N86", num(1.2)}, {"N50", num(0)}}));
    // The turn at the chamber is given on the node after it, together with the coordinates of the
    // run's start.
    topic.addRoutePoint(key, "PZ", 20,
                        node("C", 20, 0, {{"N83", txt("STUDNIA")}, {"N85", num(1.0)}, {"N86", num(1.0)}, {"N13", num(turn)},
                                          {"N50", num(10)}}));
    cursors.reset();
    view.detailLevel = 2;
    store.EnsureDrawings(1);
    store.EnsureProfiles(1, 1);
    store.ClearLayers(1, -1);
    const PlanCursors pc = planCursors();
    cursors->locateProfile(key);
    PlanDrawing(view, pc, settings).DrawPlanProfile(output::kPreviewTarget, 1, 1);
    const auto& run = layer(8).pipeRuns[1];
    // The second run begins at the chamber's edge: 10 + 1.2 / 2 = 10.6 after the 60 degree turn,
    // but 10 + 2.0 / 2 = 11.0 after the 40 degree one. It ends at the edge of the round chamber,
    // 20 - 1.0 / 2 = 19.5, in both cases.
    EXPECT_NEAR(run.points[0].X, turn > 50 ? 10.6 : 11.0, kEps);
    EXPECT_NEAR(run.points[1].X, 19.5, kEps);
  }
}

// --- terrain points ----------------------------------------------------------

TEST_F(PlanCase, TerrainPointsShowACrossOrTheirLevel) {
  topic.addProfile(kProfile);
  topic.addRoutePoint(kProfile, "PZ", 0, node("A", 0, 0));
  topic.addRoutePoint(kProfile, "punkt", 5, node("", 5, 5, {{"N18", num(100.5)}, {"N17", num(100.2)}}));
  topic.addRoutePoint(kProfile, "PZ", 10, node("B", 10, 0));
  drawPreview();
  // The cross is a screen aid on the layer the walk left current.
  const auto& crossLayer = layer(out.currentLayer);
  ASSERT_EQ(crossLayer.counts[output::kLineArray], 2);
  EXPECT_EQ(crossLayer.lines[0].colour, -7);
  // The cross reaches 0.1 from the point at 5, 5 in each direction, hence 5.1 and 4.9.
  EXPECT_DOUBLE_EQ(crossLayer.lines[0].x1, 5.1);
  EXPECT_DOUBLE_EQ(crossLayer.lines[0].y2, 4.9);

  option(o::CBoxTeren), option(o::CBoxOpisTeren);
  drawPreview();
  const PlanPoint a = PlanPoint{5, 5} + 6.0 * Direction(60);
  const auto* level = findText(19, "Rt=100.50");
  ASSERT_NE(level, nullptr);
  EXPECT_NEAR(level->x1, a.x, kEps);
  EXPECT_NEAR(level->y1, a.y + 0.4, kEps);
  ASSERT_EQ(count(19, output::kPolylineArray), 1);
  // The longer of the two level texts sets the bar: "Rti=100.20" has 10 characters against 9 in
  // "Rt=100.50", so the bar runs from x = 8 to x = 28.
  expectVertex(layer(19).polylines[0].vertices[2], a + PlanPoint{20, 0});  // "Rti=100.20": 10 x 2.0
}

// --- objects ----------------------------------------------------------------

class PlanObjectCase : public PlanCase {
 protected:
  // Both nodes have the type "-" and thus no symbols, which leaves the objects as the thing to
  // look at in the drawing.
  void route() {
    topic.addProfile(kProfile);
    topic.addRoutePoint(kProfile, "PZ", 0, node("A", 0, 0, {{"N83", txt("-")}}));
    topic.addRoutePoint(kProfile, "PZ", 50, node("B", 50, 0, {{"N83", txt("-")}}));
    option(o::CBoxObiekt1), option(o::CBoxObiekt3);
  }
  // Adds the position 20, 0 and the azimuth 0 to the given fields. An object that needs other
  // values for these has to call addObject itself, as the road test does with its azimuth of 90.
  void object(const char* kind, FieldValues f) {
    f.insert(f.end(), {{"N15", num(20)}, {"N16", num(0)}, {"N14", num(0)}});
    topic.addObject(kProfile, kind, 20, f);
  }
};

TEST_F(PlanObjectCase, OvergroundUtilitiesGoOnTheirOwnLayer) {
  route();
  // The two objects differ in N82, and that value decides the layer: "32" goes to layer 10 and "1"
  // to layer 9. The label joins N32 and N33 with a blank.
  object("uzbr", {{"N82", txt("32")}, {"N32", txt("OGRODZENIE")}, {"N33", txt("siatka")}});
  object("uzbr", {{"N82", txt("1")}, {"N32", txt("KAN.")}, {"N33", txt("PVC")}});
  drawPreview();
  EXPECT_EQ(textsOn(10), (std::vector<std::string>{"OGRODZENIE siatka"}));
  EXPECT_EQ(textsOn(9), (std::vector<std::string>{"KAN. PVC"}));
}

TEST_F(PlanObjectCase, RoadsAreStripsAcrossTheRoute) {
  route();
  // A road 4 m wide crossing at 90°: its label leader 0.7 x 3 x 2.0 along 0°.
  topic.addObject(kProfile, "uzbr", 20,
                  {{"N15", num(20)}, {"N16", num(0)}, {"N14", num(90)}, {"N44", txt("droga")}, {"N85", num(4)},
                   {"N32", txt("DROGA")}, {"N33", txt("asfalt")}});
  drawPreview();
  const auto& l = layer(9);
  ASSERT_EQ(l.counts[output::kLineArray], 5);  // the crossing mark, two edges, two closing lines
  struct Line {
    double x1, y1, x2, y2;
    int colour;
  };
  // The half length is 0.7 x 3 x 2.0 = 4.2, so the edges run from 15.8 to 24.2, at y = 0 and, one
  // road width on, at y = 4. The crossing mark has half of that reach, 20 - 2.1 to 20 + 2.1. The
  // comparison goes by index, so the drawing order is checked too.
  const Line expected[] = {{17.9, 0, 22.1, 0, -1}, {15.8, 0, 24.2, 0, 0}, {15.8, 4, 24.2, 4, 0},
                           {24.2, 4, 24.2, 0, -7}, {15.8, 4, 15.8, 0, -7}};
  for (std::size_t k = 0; k < 5; ++k) {
    const auto& e = l.lines[k];
    EXPECT_NEAR(e.x1, expected[k].x1, kEps) << k;
    EXPECT_NEAR(e.y1, expected[k].y1, kEps) << k;
    EXPECT_NEAR(e.x2, expected[k].x2, kEps) << k;
    EXPECT_NEAR(e.y2, expected[k].y2, kEps) << k;
    EXPECT_EQ(e.colour, expected[k].colour) << k;
  }
  const auto* label = findText(9, "DROGA asfalt");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->kind, 7);
  // The label stands beyond the strip's end, at 20 + 5.04 = 25.04, and in the middle of its 4 m
  // width, at y = 2.
  EXPECT_NEAR(label->x1, 20 + 1.2 * 4.2, kEps);
  EXPECT_NEAR(label->y1, 2, kEps);
  // A file gets the strip only with the utilities.
  auto lines = drawFile(output::DrawingFormat::Scr1);
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& t) { return t.find("DROGA") != std::string::npos; }));
  out.settings.includeUtilities = true;
  lines = drawFile(output::DrawingFormat::Scr1);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& t) { return t.find("DROGA asfalt") != std::string::npos; }));
}

TEST_F(PlanObjectCase, ElementsDrawTheirPipesOnTheLayerOfTheirType) {
  route();
  // A plain text element must leave both pipe layers empty, which also shows that what is counted
  // on them later comes from the two elements added below.
  object("elem", {{"N83", txt("TEKST")}, {"N32", txt("Uwaga")}});
  drawPreview();
  for (int n : {11, 28}) {
    EXPECT_EQ(count(n, output::kPolylineArray), 0) << n;
    EXPECT_EQ(count(n, output::kTextArray), 0) << n;
  }
  object("elem", {{"N83", txt("RURA OCHR.")}, {"N85", num(0.5)}, {"N81", num(10)}, {"N32", txt("RURA")},
                  {"N33", txt("stal")}});
  object("elem", {{"N83", txt("PODSYPKA")}, {"N101", txt("RURA")}, {"N103", num(0.4)}, {"N99", num(6)}});
  // The two elements were added after the first preview, so the cursors it used are dropped before
  // drawing again.
  cursors.reset();
  drawPreview();
  EXPECT_EQ(count(11, output::kPolylineArray), 2) << "the band and its leader";
  EXPECT_EQ(count(28, output::kPolylineArray), 2);
  ASSERT_NE(findText(11, "RURA stal"), nullptr);
  EXPECT_EQ(findText(11, "RURA stal")->style, 53);
  // N85 is in metres and is written in millimetres, 0.5 as 500; N81 supplies the length.
  EXPECT_NE(findText(11, "\u00a4500, L=10.00m"), nullptr) << "the preview shows the diameter sign";
  // The label across the route (Az + 90), read along it: the leader 3 x 2.0
  // up, the bar 0.9 x 9 characters x 2.0 along, the lines 0.2 x 2.0 above
  // and 1.2 x 2.0 below it.
  const auto& leader = layer(11).polylines[1].vertices;
  ASSERT_EQ(leader.size(), 3u);
  expectVertex(leader[0], {20, 0});
  expectVertex(leader[1], {20, 6});
  // The bar follows the nine characters of "RURA stal", 0.9 x 9 x 2.0 = 16.2, and not the longer
  // line written below it.
  expectVertex(leader[2], {36.2, 6});
  EXPECT_NEAR(findText(11, "RURA stal")->y1, 6.4, kEps);
  EXPECT_NEAR(findText(11, "\u00a4500, L=10.00m")->y1, 3.6, kEps);
}

TEST_F(PlanObjectCase, ProtectivePipeWidthHasItsMinimum) {
  route();
  object("elem", {{"N83", txt("RURA OCHR.")}, {"N85", num(0.0005)}, {"N81", num(10)}});
  settings.scaleItem = 3;  // 1 : 500, f = 0.5
  option(o::CBSzerRur);
  drawPreview();
  ASSERT_GE(count(11, output::kPolylineArray), 1);
  const auto& band = layer(11).polylines[0].vertices;
  // Half of the pipe's own 0.0005 would be far too thin to see. The band is held at 0.5 in all,
  // 0.25 to each side of the axis, and runs the 10 m of N81 from x = 20 to x = 30.
  expectVertex(band[0], {20, -0.25});
  expectVertex(band[1], {20, 0.25});
  expectVertex(band[2], {30, 0.25});
}

TEST_F(PlanObjectCase, ProfileOuterSizeWidensProtectivePipes) {
  topic.addProfile(kProfile, {{"N35", txt("0.4")}});
  topic.addRoutePoint(kProfile, "PZ", 0, node("A", 0, 0, {{"N83", txt("-")}}));
  topic.addRoutePoint(kProfile, "PZ", 50, node("B", 50, 0, {{"N83", txt("-")}}));
  option(o::CBoxObiekt3);
  object("elem", {{"N83", txt("RURA OCHR.")}, {"N85", num(0.0005)}, {"N81", num(10)}});
  drawPreview();
  ASSERT_GE(count(11, output::kPolylineArray), 1);
  // The element has the same tiny size as in the minimum test, but the profile's N35 makes the
  // band 0.6 wide, so it lies 0.3 to each side.
  expectVertex(layer(11).polylines[0].vertices[0], {20, -0.3});
}

TEST_F(PlanObjectCase, LabelLeadersOfStripsAreShorter) {
  route();
  object("uzbr", {{"N44", txt("droga")}});
  const PlanCursors pc = planCursors();
  cursors->locateProfile(kProfile);
  // PlanLabelOffset is called directly, so the test has to put the cursors on the profile and its
  // object and run PrepareScale itself first.
  cursors->obiektyPom.first();
  PlanDrawing plan(view, pc, settings);
  plan.PrepareScale(output::kPreviewTarget);
  const PlanPoint strip = plan.PlanLabelOffset("droga", "N56", 47, 0);
  const PlanPoint other = plan.PlanLabelOffset("", "N56", 47, 90);
  // A strip takes 0.7 x 3 x 2.0 = 4.2 along 0 degrees, and another object the full 3 x 2.0 = 6.0
  // along 90 degrees, which shows up in y.
  EXPECT_NEAR(strip.x, 4.2, kEps);
  EXPECT_NEAR(other.y, 6.0, kEps);
}

TEST_F(PlanObjectCase, UtilitiesReachAFileOnlyWhenAskedFor) {
  route();
  object("uzbr", {{"N32", txt("GAZ.")}, {"N33", txt("PE")}, {"N101", txt("RURA")}, {"N103", num(0.2)}, {"N99", num(4)}});
  auto lines = drawFile(output::DrawingFormat::Scr1);
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("GAZ.") != std::string::npos; }));
  // Comparing the position with 0 asks for a line that starts with the command. The pipe is
  // written whether or not utilities are included; the setting governs the label.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("_pline") == 0; }))
      << "the coupled pipe is written";
  out.settings.includeUtilities = true;
  lines = drawFile(output::DrawingFormat::Scr1);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("GAZ. PE") != std::string::npos; }));
}

// --- which profiles -----------------------------------------------------------

class PlanChoiceCase : public PlanCase {
 protected:
  void threeProfiles() {
    for (int k = 1; k <= 3; ++k) {
      const ProfileKey key{1, k, 0, 0};
      // Names, collector numbers and heights all derive from k, so a test can tell from a name or
      // a slot which profile was drawn.
      topic.addProfile(key, {{"N4", db::Value::integer(k)}});  // the profile's number
      const std::string a = "P" + std::to_string(k) + "A", b = "P" + std::to_string(k) + "B";
      topic.addRoutePoint(key, "PZ", 0, node(a.c_str(), 0, 10.0 * k));
      topic.addRoutePoint(key, "PZ", 20, node(b.c_str(), 20, 10.0 * k));
    }
    option(o::CBoxPZ1);
  }
  void list(const char* text) {
    // Called for its effect on cursors, which the next lines use; its result is not needed. The
    // record must be in edit mode before the field is set, and post() stores the new list.
    planCursors();
    cursors->projektyPom.edit();
    cursors->projektyPom.field("N38").setAsString(text);
    cursors->projektyPom.post();
    out.settings.exactProfiles = true;
  }
  // Slots count from 1 and are read in drawing order, so the result shows order and repeats as
  // well as the choice itself.
  std::vector<int> drawnCollectors() {
    std::vector<int> c;
    for (int slot = 1; slot <= store.rows[1].highestProfile; ++slot)
      c.push_back(store.rows[1].profiles[static_cast<std::size_t>(slot)].kolektor);
    return c;
  }
};

TEST_F(PlanChoiceCase, ExplicitListsSwapBoundsAndRepeatProfiles) {
  threeProfiles();
  struct Case {
    const char* list;
    std::vector<int> collectors;
  };
  // A reversed range is turned round, a missing bound means the first or last profile, and an
  // entry that is not a number is skipped. Single entries keep their order and may repeat: "3,1"
  // draws 3 before 1, and "2,2" fills two slots.
  const Case cases[] = {{"3-1", {1, 2, 3}}, {"2,2", {2, 2}}, {"-", {1, 2, 3}}, {"-2,x", {1, 2}}, {"3,1", {3, 1}},
                        {" 2 - 3 ", {2, 3}}};
  for (const Case& c : cases) {
    list(c.list);
    drawPreview(3);
    EXPECT_EQ(drawnCollectors(), c.collectors) << c.list;
  }
  // None of the lists so far may raise a hint, not even "-" or the one with "x", so the single
  // call found below belongs to ",2".
  EXPECT_TRUE(hints.callsOf(support::CallKind::ShowStatusHint).empty());
  list(",2");
  drawPreview(3);
  EXPECT_EQ(drawnCollectors(), std::vector<int>{2}) << "the entries after an empty first one still count";
  const auto shown = hints.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].line1, "brak wskazania profili");
  EXPECT_EQ(shown[0].hint, database::HintKind::Tip);
}

TEST_F(PlanChoiceCase, FileGetsTheCurrentProfileOnly) {
  threeProfiles();
  // The key picks the second profile out of three on the same project, so only names beginning
  // with P2 may reach the file.
  const auto lines = drawFile(output::DrawingFormat::Scr1, {1, 2, 0, 0});
  auto has = [&](const char* name) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(name) != std::string::npos; });
  };
  EXPECT_TRUE(has("P2A"));
  EXPECT_FALSE(has("P1A"));
  EXPECT_FALSE(has("P3A"));
}

TEST_F(PlanChoiceCase, SingleNodeWithoutCoordinatesDrawsNothing) {
  topic.addProfile(kProfile, {{"N13", num(5)}, {"N16", num(7)}});
  // The node is built from its name alone, without the helper that also sets coordinates. The
  // profile's N13 and N16 must not stand in for them: the extents stay at zero and no name is
  // drawn, yet the profile still takes up a slot.
  topic.addRoutePoint(kProfile, "PZ", 0, {{"N11", txt("A")}});
  option(o::CBoxPZ1);
  drawPreview();
  const auto& slot = store.rows[1].profiles[1];
  EXPECT_EQ(static_cast<double>(slot.xmin), 0.0);
  EXPECT_EQ(static_cast<double>(slot.ymax), 0.0);
  EXPECT_EQ(store.rows[1].highestProfile, 1);
  EXPECT_TRUE(textsOn(19).empty());
}

TEST_F(PlanChoiceCase, NamesCannotBreakAScriptCommand) {
  topic.addProfile(kProfile);
  // If the line break in this name reached the file, the rest of the name would start a line of
  // its own and be read as a command.
  topic.addRoutePoint(kProfile, "PZ", 0, node("S1\"\r\n_erase", 0, 0));
  topic.addRoutePoint(kProfile, "PZ", 20, node("S2", 20, 0));
  option(o::CBoxPZ1);
  for (auto format : {output::DrawingFormat::Scr1, output::DrawingFormat::Scr2, output::DrawingFormat::Scr3}) {
    const auto lines = drawFile(format);
    // rfind with position 0 matches at the start of the line only, so the word may still occur
    // inside the text of a name.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("_erase", 0) == 0; }));
    // Quotes only come in pairs, round the names with blanks.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return std::count(l.begin(), l.end(), '"') % 2 != 0; }));
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("S1\"") != std::string::npos; }));
    // The name has to survive in a changed form, with its quote written as an apostrophe; dropping
    // the whole text would not pass.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("S1'") != std::string::npos; }));
  }
}

}  // namespace
}  // namespace generators::testing
