// The ditch slab, the outlet head and the building wall on "Budynki", in
// both directions and at two scales.

#include <cmath>

#include "generators/object_symbols.h"
#include "profile_fixture.h"

namespace generators_test {
namespace {

using namespace generators;
using Points = std::vector<std::pair<double, double>>;

class ObjectSymbolsTest : public ProfileDrawingTest {
 protected:
  void SetUp() override { ctx.SetLayer(5); }
  void use(int dir, double fx, double fy, int detail) {
    state.profileDirection = dir;
    view.drawingFactorX = fx;
    view.drawingFactorY = fy;
    view.detailLevel = detail;
  }
  // The polylines of "Budynki" in drawing order, with their closed flags.
  void expectOutlines(const std::vector<Points>& expected, int closed = 1) const {
    const auto drawn = polylines(7);
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(drawn[i].closed, closed) << "outline " << i;
      ASSERT_EQ(drawn[i].vertices.size(), expected[i].size()) << "outline " << i;
      for (std::size_t k = 0; k < expected[i].size(); ++k)
        EXPECT_TRUE(near(drawn[i].vertices[k].X, expected[i][k].first) &&
                    near(drawn[i].vertices[k].Y, expected[i][k].second))
            << "outline " << i << " vertex " << k << ": " << drawn[i].vertices[k].X << ", "
            << drawn[i].vertices[k].Y;
    }
    EXPECT_TRUE(polylines(5).empty());
  }
  std::vector<output::EntycjaLinia> boxes() const {
    std::vector<output::EntycjaLinia> out;
    for (const auto& l : lines(7))
      if (l.kind == 6) out.push_back(l);
    return out;
  }
};

// --- ditch ------------------------------------------------------------------------

TEST_F(ObjectSymbolsTest, ASchematicDitchIsOneFigureWithTheLineUpToTheNodeTop) {
  use(1, 1.0, 0.1, 0);
  DrawDitchSymbol(ctx, 100, 50, 70, "", 1);  // the top lifted by 1 m = 10 units
  expectOutlines({{{100, 50}, {100, 46}, {98.25, 46}, {98.25, 50}, {100, 50}, {100, 80}}});
}

TEST_F(ObjectSymbolsTest, ARightDitchAgainstTheChainageTurnsTheSlabAndStacksItsLayersAtTheRealLevel) {
  // 2 units a metre across, 20 up: slab 1.75 m = 3.5 units towards -X,
  // 0.4 m = 8 units thick, layers of 2 and 10 units under it.
  use(-1, 0.5, 0.05, 3);
  DrawDitchSymbol(ctx, 100, 50, 70, "PRAWY", 1);
  expectOutlines({{{100, 50}, {100, 42}, {96.5, 42}, {96.5, 50}},
                  {{100, 42}, {100, 40}, {96.5, 40}, {96.5, 42}},
                  {{100, 40}, {100, 30}, {96.5, 30}, {96.5, 40}}});
}

// --- outlet -----------------------------------------------------------------------

TEST_F(ObjectSymbolsTest, AnOutletHasItsHeadWallAboveAndBelowThePipeWithJointGaps) {
  // The pipe 0.4 m (4 units) at invert Y 52 under a top at 70: the opening
  // 1.05 x 4 above the invert and 0.05 x 4 below it.
  use(1, 1.0, 0.1, 2);
  DrawOutletSymbol(ctx, 100, 50, 70, "", 52, 4, 0);
  expectOutlines({{{100.3, 70}, {100.3, 56.2}, {100, 56.2}, {100, 70}},
                  {{100.3, 51.8}, {100.3, 46}, {98.55, 46}, {98.55, 50}, {100, 50}, {100, 51.8}},
                  {{100.3, 46}, {100.3, 45}, {98.55, 45}, {98.55, 46}}});
}

TEST_F(ObjectSymbolsTest, AnOutletWhosePipeReachesTheTopHasNoWallAboveIt) {
  // Against the chainage at 2 units a metre, 20 up: the wall 0.3 m = 0.6
  // units towards -X, the apron 1.45 m = 2.9 units behind the point.
  use(-1, 0.5, 0.05, 1);
  DrawOutletSymbol(ctx, 100, 50, 70, "", 62, 8, 0);
  expectOutlines({{{99.4, 62}, {99.4, 42}, {102.9, 42}, {102.9, 50}, {100, 50}, {100, 62}}});
}

TEST_F(ObjectSymbolsTest, ASchematicOutletIsOneFigureFromTheTop) {
  use(1, 1.0, 0.1, 0);
  DrawOutletSymbol(ctx, 100, 50, 70, "PRAWY", 52, 4, 1);
  expectOutlines({{{99.7, 70}, {99.7, 46}, {101.45, 46}, {101.45, 50}, {100, 50}, {100, 80}}});
}

// --- building wall ----------------------------------------------------------------

TEST_F(ObjectSymbolsTest, ABuildingWallWithALevelJumpShowsItsHalvesAtDifferentHeightsAndItsFloor) {
  // m = 0.5 / 2.4; wall 0.3 m gives t = 1.5, foundation 0.6 m v = 3; the
  // top line 2 m (20 units) over the terrain at 72; the jump 10 units.
  use(1, 1.0, 0.1, 2);
  DrawWallSection(ctx, 100, 0.3, 0.6, 50, 70, 72, "s", "", 1);
  const double m = 0.5 / 2.4;
  expectOutlines({{{100 + 3.5 * m, 92},
                   {100 + 0.5 * m, 92},
                   {100 + 1.5 * m, 92},
                   {100 + 1.5 * m, 53},
                   {100 + 3 * m, 53},
                   {100 + 3 * m, 50},
                   {100, 50},
                   {100, 60},
                   {100 - 3 * m, 60},
                   {100 - 3 * m, 63},
                   {100 - 1.5 * m, 63},
                   {100 - 1.5 * m, 102},
                   {100 - 0.5 * m, 102},
                   {100 - 3.5 * m, 102}}},
                 0);
  // The floor mark from the wall face, 10 units long and 0.15 m high under
  // the top, on the outflow half: not lifted.
  ASSERT_EQ(boxes().size(), 1u);
  const auto b = boxes()[0];
  EXPECT_TRUE(near(b.x1, 100 + 1.5 * m) && near(b.y1, 68.5) && near(b.x2, 110 + 1.5 * m) && near(b.y2, 70));
}

TEST_F(ObjectSymbolsTest, ALeftWallAgainstTheChainageHasItsFloorTowardsMinusX) {
  use(-1, 0.5, 0.1, 2);
  DrawWallSection(ctx, 100, 0.3, 0.6, 50, 70, 60, "", "LEWY", 1);
  const double m = 0.5 / 1.4;  // the size of the unit; its sign follows the direction
  ASSERT_EQ(polylines(7).size(), 1u);
  EXPECT_TRUE(near(polylines(7)[0].vertices[0].X, 100 - 3.5 * m));
  EXPECT_TRUE(near(polylines(7)[0].vertices[0].Y, 90));  // 2 m over the top, the higher
  ASSERT_EQ(boxes().size(), 1u);
  const auto b = boxes()[0];
  EXPECT_TRUE(near(b.x1, 100 - 1.5 * m) && near(b.y1, 68.5) && near(b.x2, 90 - 1.5 * m) && near(b.y2, 70));
  store.ClearLayers(0, kEntry);
  state.profileDirection = 1;  // the left half is now the lifted one
  DrawWallSection(ctx, 100, 0.3, 0.6, 50, 70, 60, "", "LEWY", 1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_TRUE(near(boxes()[0].y1, 78.5));
}

TEST_F(ObjectSymbolsTest, APlainWallEndsAtItsTopAndNeitherItNorAHashMarkerGetsAFloor) {
  use(-1, 1.0, 0.1, 2);
  DrawWallSection(ctx, 100, 0.3, 0.6, 50, 70, 72, "s", "SCIANA", 0);
  ASSERT_EQ(polylines(7).size(), 1u);
  EXPECT_TRUE(near(polylines(7)[0].vertices[0].Y, 70));
  EXPECT_TRUE(near(polylines(7)[0].vertices[0].X, 100 - 3.5 * 0.5 / 2.4));
  EXPECT_TRUE(boxes().empty());
  DrawWallSection(ctx, 100, 0.3, 0.6, 50, 70, 72, "#1", "", 0);
  EXPECT_TRUE(boxes().empty());
  DrawWallSection(ctx, 100, 0.3, 0.6, 50, 70, 72, "", "", 0);  // neither marker nor side
  EXPECT_TRUE(boxes().empty());
}

// --- drainage inlet -------------------------------------------------------------

class DrainInletTest : public ObjectSymbolsTest {
 protected:
  void SetUp() override {
    view.profileYOrigin = 0;
    state.comparisonLevel = 100;
    ctx.SetLayer(8);
  }
  bool has(int layerNo, int kind, double x1, double y1, double x2, double y2) const {
    for (const auto& l : lines(layerNo))
      if (l.kind == kind && near(l.x1, x1) && near(l.y1, y1) && near(l.x2, x2) && near(l.y2, y2)) return true;
    return false;
  }
};

TEST_F(DrainInletTest, AGutterInletRisesToTheTopWithAThinBody) {
  // Connection 0.15 m at axis 100.6 m; the stack over it ends at 100.9 m,
  // under the top 101.8 m (Y 18); the riser at 1.5 c = 0.225 from the point.
  use(1, 1.0, 0.1, 0);
  DrawDrainInlet(ctx, 5, 9, 100, 0.2, 100.5, 0.5, 0.15, 0.0075, 100.6, 0.01, 102, 101.8, "RYNNA", "");
  EXPECT_EQ(polylines(8).size(), 1u);  // the elbow and the riser on the caller's layer
  EXPECT_TRUE(has(8, 1, 100.225, 8.25, 100.225, 18));
  EXPECT_TRUE(has(5, 6, 100.075, 17.9, 100.375, 18));  // 2 c wide, 0.01 m high
  EXPECT_EQ(lines(5).size(), 1u);
  EXPECT_EQ(out.currentLayer, 5);
}

TEST_F(DrainInletTest, ABoxInletAtTheRoutesLastPointStandsBackAndGetsItsLid) {
  // Against the chainage at 2 units a metre, 20 up: E = -0.25 m, so the axis
  // becomes 100.6025 m and the riser stands at 100 + (-0.225 + 0.25) / 0.5.
  use(-1, 0.5, 0.05, 0);
  DrawDrainInlet(ctx, 9, 9, 100, 0.2, 100.5, 0.5, 0.15, 0.0075, 100.6, 0.01, 102, 101.8, "SKRZYNKA", "");
  EXPECT_EQ(polylines(8).size(), 1u);
  EXPECT_TRUE(has(8, 1, 100.05, 16.55, 100.05, 50));  // up to terrain + 0.5 m
  EXPECT_TRUE(has(5, 6, 99.75, 20, 100.35, 50));      // the body, 1.5 m deep
  EXPECT_TRUE(has(5, 6, 99.75, 40, 100.35, 50));      // the lid 0.3 m by 0.5 m
  EXPECT_EQ(lines(5).size(), 2u);
}

TEST_F(DrainInletTest, AnInletAtABuildingClimbsToTheWallAndStandsOverTheFloor) {
  // Axis 100.2 m under the reference 101.0 m: a 0.5 m riser (Y 3.5 to 8.5),
  // then the wall at 100 + 1.5 U + 0.55 and the connection up to 104 m.
  use(1, 1.0, 0.1, 0);
  DrawDrainInlet(ctx, 5, 9, 100, 0.2, 100.5, 0.5, 0.1, 0.005, 100.2, 0.0, 102, 101.8, "", "PRZY BUD.");
  EXPECT_TRUE(has(8, 1, 100.15, 3.5, 100.15, 8.5));
  const double u = 0.5 / 2.4, wall = 100.55 + 1.5 * u;
  ASSERT_EQ(polylines(7).size(), 1u);
  EXPECT_TRUE(near(polylines(7)[0].vertices[0].X, wall + 3.5 * u));
  EXPECT_TRUE(near(polylines(7)[0].vertices[0].Y, 40));
  EXPECT_TRUE(has(7, 6, wall + 1.5 * u, 16.5, wall + 1.5 * u + 10, 18));  // the floor at the top level
  EXPECT_TRUE(has(5, 1, 100.45, 11.5, 100.45, 40));
  EXPECT_TRUE(has(5, 6, 100.35, 25, 100.55, 40));
  EXPECT_EQ(polylines(5).size(), 2u);  // the two upper elbows
  EXPECT_EQ(out.currentLayer, 5);
}

}  // namespace
}  // namespace generators_test
