// The valve with its stem, the capped post, the gully and the hydrant, in
// both directions and at two scales.

#include <cmath>
#include <tuple>

#include "generators/node_symbols.h"
#include "profile_fixture.h"
#include "support/param_names.h"

namespace generators_test {
namespace {

using namespace generators;
using Points = std::vector<std::pair<double, double>>;

struct Scale {
  int dir;
  double fx, fy;
};

std::string ScaleName(const Scale& s) {
  return support::ParamName(s.dir > 0 ? "forward" : "backward", s.fx, "across", s.fy, "up");
}

class NodeSymbolsTest : public ProfileDrawingTest {
 protected:
  void SetUp() override {
    view.profileYOrigin = 0;
    state.comparisonLevel = 100;
    view.detailLevel = 2;
    ctx.SetLayer(8);
  }
  void use(const Scale& s) {
    state.profileDirection = s.dir;
    view.drawingFactorX = s.fx;
    view.drawingFactorY = s.fy;
  }
  // A line (kind 1) or a section box (kind 6) from corner to corner.
  bool has(int layerNo, int kind, double x1, double y1, double x2, double y2) const {
    for (const auto& l : lines(layerNo))
      if (l.kind == kind && near(l.x1, x1) && near(l.y1, y1) && near(l.x2, x2) && near(l.y2, y2)) return true;
    return false;
  }
  bool line(int n, double x1, double y1, double x2, double y2) const { return has(n, 1, x1, y1, x2, y2); }
  bool box(int n, double x1, double y1, double x2, double y2) const { return has(n, 6, x1, y1, x2, y2); }
  std::size_t count(int layerNo, int kind) const {
    std::size_t n = 0;
    for (const auto& l : lines(layerNo)) n += l.kind == kind;
    return n;
  }
  static bool samePoints(const output::Entycja2& p, const Points& expected) {
    if (p.vertices.size() != expected.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (!near(p.vertices[i].X, expected[i].first) || !near(p.vertices[i].Y, expected[i].second)) return false;
    return true;
  }
};

// --- valve and stem -----------------------------------------------------------

// A valve 0.4 m by 0.4 m at (100, 50) with its stem towards a level 2 m
// above its centre, at true size: the unit g is 0.1 m.
struct ValveCase {
  Scale scale;
  Points valve;                               // the closed pair of triangles
  std::tuple<double, double, double, double> stem;  // split box of the stem
  double handleLeft, handleRight, handleY, handleWidth;
  std::tuple<double, double, double, double> block1, block2;
};
class ValveAtScale : public NodeSymbolsTest, public ::testing::WithParamInterface<ValveCase> {};

TEST_P(ValveAtScale, DrawsTheTrianglesStemHandleAndBlocksAtTrueSize) {
  const ValveCase& c = GetParam();
  use(c.scale);
  DrawValveSymbol(ctx, 100, 50, 0.4, 0.4, 50 + 2 / c.scale.fy, 0, true, ValveScale::kTrueSize);
  ASSERT_EQ(polylines(8).size(), 1u);
  EXPECT_EQ(polylines(8)[0].closed, 1);
  EXPECT_TRUE(samePoints(polylines(8)[0], c.valve));
  const auto [sx1, sy1, sx2, sy2] = c.stem;
  EXPECT_TRUE(box(8, sx1, sy1, sx2, sy2));
  EXPECT_TRUE(line(8, c.handleLeft, c.handleY, c.handleRight, c.handleY));
  for (const auto& l : lines(8))
    if (l.kind == 1) {
      EXPECT_FLOAT_EQ(l.width, static_cast<float>(c.handleWidth));
    }
  const auto [a1, b1, a2, b2] = c.block1;
  const auto [p1, q1, p2, q2] = c.block2;
  EXPECT_TRUE(box(8, a1, b1, a2, b2));
  EXPECT_TRUE(box(8, p1, q1, p2, q2));
  EXPECT_EQ(count(8, 6), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    BothDirections, ValveAtScale,
    ::testing::Values(
        // 1 unit a metre across, 10 up: q = 0.2, p = 2; the stem ends 0.1
        // under the top at 69.9, its blocks 2 high under the handle.
        ValveCase{{1, 1.0, 0.1},
                  {{99.8, 48}, {100.2, 48}, {99.8, 52}, {100.2, 52}},
                  {99.99, 50, 100.01, 69.9},
                  99.89, 100.11, 69.9, 0.1,
                  {99.89, 67.9, 99.9, 69.9},
                  {100.11, 67.9, 100.1, 69.9}},
        // Against the chainage at 2 units a metre and 20 up: g = -0.2,
        // q = -0.4, p = 4, the top at 90 and the stem ending at 89.8.
        ValveCase{{-1, 0.5, 0.05},
                  {{100.4, 46}, {99.6, 46}, {100.4, 54}, {99.6, 54}},
                  {100.02, 50, 99.98, 89.8},
                  100.22, 99.78, 89.8, 0.2,
                  {100.22, 85.8, 100.2, 89.8},
                  {99.78, 85.8, 99.8, 89.8}}),
    support::NameBy([](const ValveCase& c) { return ScaleName(c.scale); }));

TEST_F(NodeSymbolsTest, ACompactValveShrinksLessThanTheDrawing) {
  use({1, 1.0, 0.1});
  DrawValveSymbol(ctx, 100, 50, 0.4, 0.4, 0, 0, false, ValveScale::kCompact);
  ASSERT_EQ(polylines(8).size(), 1u);
  // g = 0.5 / 1.4, so q = 5 x 0.4 x g = 1 / 1.4.
  const double q = 1 / 1.4;
  EXPECT_TRUE(samePoints(polylines(8)[0], {{100 - q, 48}, {100 + q, 48}, {100 - q, 52}, {100 + q, 52}}));
  EXPECT_TRUE(lines(8).empty());  // no stem asked for
}

TEST_F(NodeSymbolsTest, WithALevelJumpTheValveStandsOnVerticalBasesAndLiftsTheInflowHalf) {
  for (const Scale s : {Scale{1, 1.0, 0.1}, Scale{-1, 1.0, 0.1}}) {
    store.ClearLayers(0, kEntry);
    use(s);
    DrawValveSymbol(ctx, 100, 50, 0.4, 0.4, 0, 2, false, ValveScale::kTrueSize);
    ASSERT_EQ(polylines(8).size(), 1u);
    EXPECT_EQ(polylines(8)[0].closed, 0);
    const double q = 0.2 * s.dir;  // j = 2 m = 20 units
    EXPECT_TRUE(samePoints(polylines(8)[0], {{100, 70},
                                             {100 - q, 68},
                                             {100 - q, 72},
                                             {100, 70},
                                             {100, 50},
                                             {100 + q, 48},
                                             {100 + q, 52},
                                             {100, 50}}))
        << "direction " << s.dir;
  }
}

TEST_F(NodeSymbolsTest, AStemUnderALowReferenceIsHalfAMetreLongAndItsInflowBlockFollowsTheJump) {
  use({1, 1.0, 0.1});
  view.detailLevel = 0;
  DrawValveStem(ctx, 100, 50, 52, 1, ValveScale::kTrueSize);
  EXPECT_TRUE(line(8, 100, 50, 100, 55));        // a plain line at the schematic level
  EXPECT_TRUE(line(8, 99.89, 55, 100.11, 55));   // the handle
  EXPECT_TRUE(box(8, 99.89, 63, 99.9, 65));      // lifted by the 1 m jump
  EXPECT_TRUE(box(8, 100.11, 53, 100.1, 55));
}

// --- capped post ------------------------------------------------------------------

TEST_F(NodeSymbolsTest, APostLiftsItsHalfAtTheSmallerXWhateverTheDirection) {
  for (const int dir : {1, -1}) {
    store.ClearLayers(0, kEntry);
    use({dir, 1.0, 0.1});
    DrawCappedPost(ctx, 100, 50, 0.4, 0.6, 70, 0);
    EXPECT_TRUE(box(8, 99.8, 50, 100.2, 69.8));
    EXPECT_TRUE(box(8, 99.7, 69.8, 100.3, 70));
    EXPECT_EQ(count(8, 6), 2u);
    store.ClearLayers(0, kEntry);
    DrawCappedPost(ctx, 100, 50, 0.4, 0.6, 70, 1);
    EXPECT_TRUE(box(8, 99.8, 60, 100, 79.8)) << dir;
    EXPECT_TRUE(box(8, 100, 50, 100.2, 69.8)) << dir;
    EXPECT_TRUE(box(8, 99.7, 79.8, 100, 80)) << dir;
    EXPECT_TRUE(box(8, 100, 69.8, 100.3, 70)) << dir;
  }
}

TEST_F(NodeSymbolsTest, APostAtHalfScaleKeepsItsRealWidths) {
  use({-1, 0.5, 0.05});
  DrawCappedPost(ctx, 100, 50, 0.05, 0.05, 70, 0);  // a plain column with its 2 cm line
  EXPECT_TRUE(box(8, 99.95, 50, 100.05, 69.6));
  EXPECT_TRUE(box(8, 99.95, 69.6, 100.05, 70));
}

// --- gully ------------------------------------------------------------------------

TEST_F(NodeSymbolsTest, ANarrowGullyHasAGrateAsWideAsItselfAndTheBottomLayerOnItsBase) {
  // 0.4 m inner width at 2 units a metre (0.8 units), against the chainage;
  // grate 0.1 m = 2 units, slab 0.15 m = 3 units, base 4 units.
  use({-1, 0.5, 0.05});
  DrawGully(ctx, 100, 200, 0, 152, 150, 160, 159, 0.8, 0.2, 4, 0);
  EXPECT_TRUE(box(8, 100.4, 198, 99.6, 200));   // grate as wide as the gully
  EXPECT_TRUE(box(8, 100.5, 195, 99.5, 198));   // slab 1.25 x the width
  EXPECT_TRUE(box(8, 100.5, 154, 100.4, 195));  // inflow wall, on the base
  EXPECT_TRUE(box(8, 99.5, 154, 99.6, 195));    // outflow wall
  EXPECT_TRUE(box(8, 100.4, 150, 99.6, 152));   // the 10 cm bottom layer
  EXPECT_EQ(count(8, 6), 5u);
  EXPECT_FALSE(polylines(8).empty());  // the base under it
}

TEST_F(NodeSymbolsTest, AWideGullyHasAStandardGrateAndHalfMetreWallsAndNoBottomLayerWithoutABase) {
  use({1, 1.0, 0.1});
  DrawGully(ctx, 100, 200, 0, 152, 150, 160, 159, 5.0, 0.2, 0, 0);
  EXPECT_TRUE(box(8, 99.7, 199, 100.3, 200));  // 0.60 m grate
  EXPECT_TRUE(box(8, 97.0, 197.5, 103.0, 199));  // slab: width + 1 m
  EXPECT_TRUE(box(8, 97.0, 150, 97.5, 197.5));   // inflow wall 0.5 m
  EXPECT_TRUE(box(8, 103.0, 150, 102.5, 197.5));
  EXPECT_EQ(count(8, 6), 4u);
}

TEST_F(NodeSymbolsTest, AGullyAtTheCoarseLevelsIsOneOrTwoBoxesSplitByTheJump) {
  use({1, 1.0, 0.1});
  view.detailLevel = 0;
  DrawGully(ctx, 100, 200, 0, 152, 150, 160, 159, 1.0, 0.2, 0, 1);
  EXPECT_TRUE(box(8, 99.5, 160, 100, 210));
  EXPECT_TRUE(box(8, 100, 150, 100.5, 200));
  EXPECT_EQ(count(8, 6), 2u);
  store.ClearLayers(0, kEntry);
  view.detailLevel = 1;
  state.profileDirection = -1;
  DrawGully(ctx, 100, 200, 0, 152, 150, 160, 159, 1.0, 0.2, 0, 0);
  EXPECT_TRUE(box(8, 100.5, 198.5, 99.5, 200));
  EXPECT_TRUE(box(8, 100.5, 150, 99.5, 198.5));
  EXPECT_EQ(count(8, 6), 2u);
  EXPECT_TRUE(polylines(8).empty());
}

// --- hydrant ----------------------------------------------------------------------

// A hydrant of kind "ZASUWA" at X 50 beside a pipe with its axis at 101 m,
// connection 0.2 m, terrain 103 m, top 102.5 m, comparison level 100 m,
// schematic level: every pipe is one line.
struct HydrantCase {
  Scale scale;
  std::tuple<double, double, double, double> connection;  // layer 8
  Points valve;
  std::tuple<double, double, double, double> stem, secondPipe, underground, undergroundCap, riser, riserCap,
      outlet;
};
class HydrantAtScale : public NodeSymbolsTest, public ::testing::WithParamInterface<HydrantCase> {};

TEST_P(HydrantAtScale, DrawsConnectionValveOutletAndRiserWhereThePositionsSay) {
  const HydrantCase& c = GetParam();
  use(c.scale);
  view.detailLevel = 0;
  DrawHydrant(ctx, 5, 9, 50, 1.0, 0.2, 0.01, 101, 0.01, 103, 102.5, "ZASUWA");
  auto lineOf = [&](int n, const std::tuple<double, double, double, double>& t) {
    return line(n, std::get<0>(t), std::get<1>(t), std::get<2>(t), std::get<3>(t));
  };
  auto boxOf = [&](int n, const std::tuple<double, double, double, double>& t) {
    return box(n, std::get<0>(t), std::get<1>(t), std::get<2>(t), std::get<3>(t));
  };
  ASSERT_EQ(lines(8).size(), 1u);
  EXPECT_TRUE(lineOf(8, c.connection));
  EXPECT_TRUE(lineOf(5, c.stem));
  EXPECT_TRUE(lineOf(5, c.secondPipe));
  EXPECT_TRUE(lineOf(5, c.underground));
  EXPECT_TRUE(boxOf(5, c.undergroundCap));
  EXPECT_TRUE(lineOf(5, c.riser));
  EXPECT_TRUE(boxOf(5, c.riserCap));
  EXPECT_TRUE(lineOf(5, c.outlet));
  // valve, and the arcs of the two elbows
  ASSERT_EQ(polylines(5).size(), 3u);
  EXPECT_TRUE(samePoints(polylines(5)[0], c.valve));
  EXPECT_EQ(out.currentLayer, 5);
}

INSTANTIATE_TEST_SUITE_P(
    BothDirections, HydrantAtScale,
    ::testing::Values(
        // 1 unit a metre across (1:1000): the valve is still at true size,
        // g = 0.1, q = 0.1; positions p(k) = 50 + 0.1 k; Y = 10 (level - 100).
        HydrantCase{{1, 1.0, 0.1},
                    {50, 10, 50.2, 10},
                    {{50.2, 9}, {50.4, 9}, {50.2, 11}, {50.4, 11}},
                    {50.3, 10, 50.3, 29.9},
                    {50.4, 10, 50.6, 10},
                    {51.5, 23, 51.5, 25},
                    {51.3, 25, 51.7, 25.1},
                    {50.9, 13, 50.9, 25},
                    {50.7, 25, 51.1, 25.1},
                    {51.0, 20, 51.2, 20}},
        // Against the chainage at 2 units a metre and 20 up: p(k) = 50 - 0.2 k.
        HydrantCase{{-1, 0.5, 0.05},
                    {50, 20, 49.6, 20},
                    {{49.6, 18}, {49.2, 18}, {49.6, 22}, {49.2, 22}},
                    {49.4, 20, 49.4, 59.8},
                    {49.2, 20, 48.8, 20},
                    {47.0, 46, 47.0, 50},
                    {46.6, 50, 47.4, 50.2},
                    {48.2, 26, 48.2, 50},
                    {47.8, 50, 48.6, 50.2},
                    {48.0, 40, 47.6, 40}}),
    support::NameBy([](const HydrantCase& c) { return ScaleName(c.scale); }));

TEST_F(NodeSymbolsTest, AtTheRoutesLastPointTheHydrantStandsBackByHalfTheNode) {
  for (const int dir : {1, -1}) {
    store.ClearLayers(0, kEntry);
    ctx.SetLayer(8);
    use({dir, 1.0, 0.1});
    view.detailLevel = 0;
    DrawHydrant(ctx, 9, 9, 50, 1.0, 0.2, 0.01, 101, 0.01, 103, 102.5, "INNY");
    // off = 0.5 dir; the axis corrected by 0.005 dir m (0.05 dir units)
    ASSERT_EQ(lines(8).size(), 1u);
    EXPECT_TRUE(line(8, 50 - 0.5 * dir, 10 - 0.05 * dir, 50 - 0.3 * dir, 10 - 0.05 * dir)) << dir;
    store.ClearLayers(0, kEntry);
    ctx.SetLayer(8);  // the hydrant leaves its own layer current
    DrawHydrant(ctx, 9, -1, 50, 1.0, 0.2, 0.01, 101, 0.01, 103, 102.5, "INNY");  // a fitting: no offset
    EXPECT_TRUE(line(8, 50, 10, 50 + 0.2 * dir, 10)) << dir;
  }
}

TEST_F(NodeSymbolsTest, TheThinHydrantWithoutValveEndsInACircleAndHasNoCaps) {
  use({1, 1.0, 0.1});
  view.detailLevel = 0;
  out.options.optionFlags[13] |= 0x40;
  // A top lower than 4.5 connection sizes over the axis is raised to it:
  // T = 101 + 0.9 = 101.9, Y 19.
  DrawHydrant(ctx, 5, 9, 50, 1.0, 0.2, 0.01, 101, 0.01, 103, 101.2, "BEZ ZASUWY");
  EXPECT_EQ(count(5, 6), 0u);
  EXPECT_TRUE(line(5, 50.5, 13, 50.5, 19));  // the riser at p(5)
  ASSERT_EQ(arcs(5).size(), 1u);
  EXPECT_TRUE(near(arcs(5)[0].cx, 50.5) && near(arcs(5)[0].cy, 19));
  EXPECT_EQ(arcs(5)[0].radius, 0.5);
}

}  // namespace
}  // namespace generators_test
