// The plan of a collector and two branches in geodetic coordinates, drawn
// into the preview store: node symbols, pipe runs with their texts and
// angles, node descriptions and object labels, at positions worked out from
// the plan's rules by hand (scale 1 : 1000, so f = 1).

#include <gtest/gtest.h>

#include <cmath>

#include "plan_network_fixture.h"

namespace generators::testing {
namespace {

constexpr double kTolerance = 1e-6;
const double kAz1 = std::atan2(40.0, 30.0) * 180 / M_PI;  // 53.13°

PlanPoint dir(double deg) { return Direction(deg); }

void expectAt(const output::Entycja5* t, PlanPoint p, double rotation, int justification, int style) {
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->x1, p.x, kTolerance) << t->text;
  EXPECT_NEAR(t->y1, p.y, kTolerance) << t->text;
  EXPECT_FLOAT_EQ(t->rotation, static_cast<float>(rotation)) << t->text;
  EXPECT_EQ(t->justification, justification) << t->text;
  EXPECT_EQ(t->style, style) << t->text;
}

TEST_F(PlanNetwork, NodeSymbolsStandAtTheirPositionsAndBranchesSkipTheirFirstNode) {
  drawPreview();
  struct Symbol {
    int slot;
    double dx, dy, radius;
  };
  const Symbol expected[] = {{1, 0, 0, 0.6}, {1, 30, 40, 0.5}, {1, 30, 100, 0.5}, {2, 50, 40, 0.4}, {3, 0, 100, 0.4}};
  int perSlot[4] = {0, 0, 0, 0};
  for (const Symbol& s : expected) {
    const auto& l = layer(s.slot, 5);
    const auto& arc = l.arcs[static_cast<std::size_t>(perSlot[s.slot]++)];
    EXPECT_NEAR(arc.cx, kX0 + s.dx, kTolerance);
    EXPECT_NEAR(arc.cy, kY0 + s.dy, kTolerance);
    EXPECT_DOUBLE_EQ(arc.radius, s.radius);
    EXPECT_EQ(arc.mode, 10) << "a node's radius is a real length";
  }
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(layer(slot, 5).counts[output::kArcArray], perSlot[slot]);

  // Second circles of 0.6 x size at "Szczegółowy".
  store.ClearLayers(1, -1);
  view.detailLevel = 2;
  drawPreview();
  EXPECT_EQ(layer(1, 5).counts[output::kArcArray], 6);
  EXPECT_DOUBLE_EQ(layer(1, 5).arcs[1].radius, 0.72);
}

TEST_F(PlanNetwork, PipeRunsJoinTheNodesInTheProjectColour) {
  drawPreview();
  const auto& runs = layer(1, 8);
  ASSERT_EQ(runs.counts[output::kPipeRunArray], 2);
  const std::int32_t colour = out.config.layerTable[8].colour;
  struct Run {
    int slot, index;
    double x1, y1, x2, y2, z1, z2;
  };
  const Run expected[] = {{1, 0, 0, 0, 30, 40, 98.00, 97.50},
                          {1, 1, 30, 40, 30, 100, 97.50, 96.90},
                          {2, 0, 30, 40, 50, 40, 98.00, 97.80},
                          {3, 0, 30, 100, 0, 100, 97.50, 97.20}};
  for (const Run& r : expected) {
    const auto& e = layer(r.slot, 8).pipeRuns[static_cast<std::size_t>(r.index)];
    EXPECT_NEAR(e.points[0].X, kX0 + r.x1, kTolerance);
    EXPECT_NEAR(e.points[0].Y, kY0 + r.y1, kTolerance);
    EXPECT_NEAR(e.points[1].X, kX0 + r.x2, kTolerance);
    EXPECT_NEAR(e.points[1].Y, kY0 + r.y2, kTolerance);
    EXPECT_NEAR(e.points[1].Z, r.z2, kTolerance);
    EXPECT_FLOAT_EQ(e.width, -0.3f);
    EXPECT_EQ(e.colour, colour);
  }
  const auto& extents = store.rows[1].profiles[1];
  EXPECT_EQ(static_cast<double>(extents.xmin), kX0);
  EXPECT_EQ(static_cast<double>(extents.ymax), kY0 + 100);
  EXPECT_EQ(store.rows[1].highestProfile, 3);
  EXPECT_EQ(store.rows[1].profiles[2].profil, 1);
}

TEST_F(PlanNetwork, RunTextsStandBesideTheAxisAtTheRunAngle) {
  drawPreview();
  // Collector run S1-S2: azimuth 53.13°, texts at 53°; "wymiar /": the size
  // above the axis (0.3 x 1.8 + r 0.15), slope and length below (1.2 x h + r).
  const PlanPoint m1{kX0 + 15, kY0 + 20};
  const PlanPoint t = dir(53), up = dir(143);
  expectAt(findText(1, 16, "i=1%"), m1 - 1.0 * t - 2.55 * up, 53, output::kJustifyRight, 32);
  expectAt(findText(1, 16, "L=50.00m"), m1 - 3.15 * up, 53, output::kJustifyLeft, 35);
  // "¤300": 0.8 x 4 characters x 1.8 wide, centred on the midpoint.
  const auto sizes = texts(1, 27);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0].text, "\u00a4300");
  expectAt(&sizes[0], m1 - 2.88 * t + 0.69 * up, 53, output::kJustifyLeft, 33);

  // Run S2-S3 turns by less than 45°: it keeps the profile's reading side.
  const PlanPoint m2{kX0 + 30, kY0 + 70};
  expectAt(findText(1, 16, "L=60.00m"), m2 + 3.15 * PlanPoint{1, 0}, 90, output::kJustifyLeft, 35);

  // Branch 1.2.0 runs at 180°: its texts are turned to read at 0°.
  const PlanPoint m3{kX0 + 15, kY0 + 100};
  expectAt(findText(3, 16, "i=1%"), m3 - PlanPoint{1, 0} - PlanPoint{0, 2.55}, 0, output::kJustifyRight, 32);
  expectAt(findText(3, 16, "L=30.00m"), m3 - PlanPoint{0, 3.15}, 0, output::kJustifyLeft, 35);
}

TEST_F(PlanNetwork, NodeDescriptionHangsOnALeaderAt60Degrees) {
  drawPreview();
  // S2: leader 3 x 2.0 at 60°; bar 0.9 x 5 x 2.0 + 0.2 x 2.5 = 9.5.
  const PlanPoint c{kX0 + 30, kY0 + 40};
  const PlanPoint a = c + 6.0 * dir(60);
  expectAt(findText(1, 19, "S2"), a + PlanPoint{9.5, -1.0}, 0, output::kJustifyLeft, 29);
  expectAt(findText(1, 26, "100.20"), a + PlanPoint{0, 0.4}, 0, output::kJustifyLeft, 30);
  expectAt(findText(1, 26, "97.50"), a + PlanPoint{0, -2.4}, 0, output::kJustifyLeft, 30);
  const auto& leaders = layer(1, 28);
  ASSERT_EQ(leaders.counts[output::kPolylineArray], 3);
  const auto& v = leaders.polylines[1].vertices;
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[0].X, c.x, kTolerance);
  EXPECT_NEAR(v[1].X, a.x, kTolerance);
  EXPECT_NEAR(v[1].Y, a.y, kTolerance);
  EXPECT_NEAR(v[2].X, a.x + 0.9 * 9.5, kTolerance);
  EXPECT_EQ(leaders.polylines[1].closed, 0);
}

TEST_F(PlanNetwork, GeodeticCoordinatesSwapTheValuesOfXAndY) {
  setOption(computation::option::CBoxPZ3);
  out.config.optionValues[25] = 2;  // "Precyzja" "4"
  settings.geodeticCoordinates = true;
  drawPreview();
  const PlanPoint a = PlanPoint{kX0 + 30, kY0 + 40} + 6.0 * dir(60);
  // Below the invert line: (1.2 x 2.0) + 1.5 x 1.5 = 4.65.
  expectAt(findText(1, 26, "X=6520040.0000"), a - PlanPoint{0, 4.35}, 0, output::kJustifyLeft, 31);
  expectAt(findText(1, 26, "Y=5560030.0000"), a - PlanPoint{0, 6.45}, 0, output::kJustifyLeft, 31);
  settings.geodeticCoordinates = false;
  out.config.optionValues[25] = 0;
  store.ClearLayers(1, -1);
  drawPreview();
  EXPECT_NE(findText(1, 26, "X=5560030.00"), nullptr);
}

TEST_F(PlanNetwork, ObjectLabelsOfAUtilityABoreholeAndAFitting) {
  drawPreview();
  // The utility crosses at its azimuth; its label stands across at Az - 90.
  const double f1 = kAz1 - 90;
  const auto& utility = layer(1, 9);
  ASSERT_EQ(utility.counts[output::kTextArray], 1);
  const auto& label = utility.texts[0];
  EXPECT_EQ(label.kind, 8);
  EXPECT_EQ(label.text, "KAN. fi 300");
  EXPECT_NEAR(label.x1, kX0 + 15, kTolerance);
  EXPECT_NEAR(label.rotation, f1, 1e-4);
  EXPECT_FLOAT_EQ(label.height, 6.0f);
  EXPECT_EQ(label.style, 47);
  ASSERT_EQ(utility.counts[output::kLineArray], 1);
  EXPECT_EQ(utility.lines[0].colour, -1) << "the crossing line is a screen aid";
  EXPECT_NEAR(utility.lines[0].x1, kX0 + 15 - 3 * std::cos(f1 * M_PI / 180), kTolerance);

  const PlanPoint borehole{kX0 + 40, kY0 + 40};
  ASSERT_EQ(layer(2, 4).counts[output::kArcArray], 1);
  EXPECT_DOUBLE_EQ(layer(2, 4).arcs[0].radius, 0.5);
  expectAt(findText(2, 18, "odwiert"), borehole + PlanPoint{0, -7.2}, -90, output::kJustifyLeft, 40);

  const PlanPoint fitting{kX0 + 15, kY0 + 100};
  const auto& square = layer(3, 6);
  ASSERT_EQ(square.counts[output::kPolylineArray], 1);
  EXPECT_NEAR(square.polylines[0].vertices[0].X, fitting.x - 0.25, kTolerance);
  EXPECT_NEAR(square.polylines[0].vertices[2].Y, fitting.y + 0.25, kTolerance);
  expectAt(findText(3, 20, "ZASUWA DN150"), fitting + PlanPoint{0, 7.2}, 90, output::kJustifyLeft, 44);
}

TEST_F(PlanNetwork, OptionsSwitchOffWhatTheyName) {
  clearOption(computation::option::CBoxPZ4);
  clearOption(computation::option::CBoxObiekt1);
  clearOption(computation::option::CBoxPZ2);
  drawPreview();
  EXPECT_EQ(layer(1, 16).counts[output::kTextArray], 0);
  EXPECT_EQ(layer(1, 27).counts[output::kTextArray], 0);
  EXPECT_EQ(layer(1, 9).counts[output::kTextArray], 0);
  EXPECT_EQ(layer(1, 26).counts[output::kTextArray], 0);
  // Without level lines the name sits on a bar a fifth as long, on a leader
  // of one style height: 9.0 / 5 + 0.5.
  const PlanPoint a = PlanPoint{kX0 + 30, kY0 + 40} + 2.0 * dir(60);
  expectAt(findText(1, 19, "S2"), a + PlanPoint{2.3, -1.0}, 0, output::kJustifyLeft, 29);
}

}  // namespace
}  // namespace generators::testing
