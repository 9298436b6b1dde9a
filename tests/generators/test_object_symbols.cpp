// The ditch slab, the outlet head and the building wall on "Budynki", in
// both directions and at two scales.

#include <cmath>

#include "generators/object_symbols.h"
#include "profile_fixture.h"

namespace generators_test {
namespace {

using namespace generators;
using Points = std::vector<std::pair<double, double>>;

bool near(double a, double b) { return std::abs(a - b) < 1e-9; }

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

}  // namespace
}  // namespace generators_test
