// Pipe pieces and elbows at the detail levels, the manhole parts and the
// manhole drawn by catalogue type from its node record.

#include <cmath>

#include "generators/manhole_drawing.h"
#include "generators/pipe_side_view.h"
#include "profile_fixture.h"
#include "support/param_names.h"

namespace generators_test {
namespace {

using namespace generators;
using Points = std::vector<std::pair<double, double>>;

Points pointsOf(const output::Entycja2& p) {
  Points out;
  for (const auto& v : p.vertices) out.emplace_back(v.X, v.Y);
  return out;
}

bool samePoints(const Points& a, const Points& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!near(a[i].first, b[i].first) || !near(a[i].second, b[i].second)) return false;
  return true;
}

class PipesTest : public ProfileDrawingTest {
 protected:
  void SetUp() override {
    view.drawingFactorX = 1.0;
    view.drawingFactorY = 0.1;
    ctx.SetLayer(8);
  }
  bool drawn(const Points& expected) const {
    for (const auto& p : polylines(8))
      if (samePoints(pointsOf(p), expected)) return true;
    return false;
  }
};

// Size 0.4 and wall 0.05 at 1:1 across and 1:100 up: R = 2, q = 0.5; the
// socket is a = 0.08 long, the seal b = 0.01, the clearance c = 0.1 and the
// collar k = (1/200 + 0.02) / 0.1 = 0.25.
TEST_F(PipesTest, ASocketAtTheEndHasItsCollarAndSealOnBothSides) {
  view.detailLevel = 2;
  DrawPipePiece(ctx, 2, 10, 50, 30, 50, 50, 0.4, 0.05, 1);
  ASSERT_EQ(polylines(8).size(), 4u);
  EXPECT_TRUE(drawn({{10, 52}, {30, 52}, {30, 52.6}, {30.08, 52.6}, {30.08, 52.85}, {30, 52.85}, {29.92, 52.5},
                     {10, 52.5}}));
  EXPECT_TRUE(drawn({{30.07, 52.5}, {30.06, 52.5}, {30.06, 52.6}, {30.07, 52.6}}));
  EXPECT_TRUE(drawn({{10, 48}, {30, 48}, {30, 47.4}, {30.08, 47.4}, {30.08, 47.15}, {30, 47.15}, {29.92, 47.5},
                     {10, 47.5}}));
  // The end line is a preview-only aid.
  ASSERT_EQ(lines(8).size(), 1u);
  EXPECT_EQ(lines(8)[0].colour, -7);
  EXPECT_EQ(std::tuple(lines(8)[0].x1, lines(8)[0].y1, lines(8)[0].x2, lines(8)[0].y2),
            std::tuple(30.0, 52.0, 30.0, 48.0));
}

TEST_F(PipesTest, DrawnAgainstTheChainageTheSocketTurnsBack) {
  view.detailLevel = 2;
  state.profileDirection = -1;
  DrawPipePiece(ctx, 2, 30, 50, 10, 50, 50, 0.4, 0.05, 0);
  ASSERT_EQ(polylines(8).size(), 2u);
  EXPECT_TRUE(drawn({{30, 52}, {10, 52}, {10, 52.6}, {9.92, 52.6}, {9.92, 52.85}, {10, 52.85}, {10.08, 52.5},
                     {30, 52.5}}));
  EXPECT_EQ(std::tuple(lines(8)[0].y1, lines(8)[0].y2), std::tuple(52.0, 50.0));  // half end line
}

struct SchematicCase {
  int sides;
  bool axis;
  std::size_t lines;
};
class SchematicPipe : public PipesTest, public ::testing::WithParamInterface<SchematicCase> {};

TEST_P(SchematicPipe, DrawsTheLinesItsSidesAsk) {
  if (GetParam().axis) out.options.optionFlags[12] = 0x1;
  DrawPipePiece(ctx, 0, 10, 50, 30, 50, 50, 0.4, 0.05, static_cast<std::int8_t>(GetParam().sides));
  EXPECT_EQ(lines(8).size() + lines(14).size(), GetParam().lines);
  if (GetParam().axis) {
    EXPECT_EQ(lines(14).size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Level0, SchematicPipe,
                         ::testing::Values(SchematicCase{0, false, 0}, SchematicCase{-1, false, 0},
                                           SchematicCase{1, false, 1}, SchematicCase{2, false, 2},
                                           SchematicCase{-2, false, 1}, SchematicCase{0, true, 1},
                                           SchematicCase{2, true, 3}),
                         support::NameBy([](const SchematicCase& c) {
                           return support::ParamName("sides", c.sides, c.axis ? "with_axis" : "");
                         }));

TEST_F(PipesTest, AWallOfNothingDrawsSingleLinesWhateverTheJoint) {
  view.detailLevel = 3;
  DrawPipePiece(ctx, 2, 10, 50, 30, 50, 50, 0.4, 0.0, 1);
  EXPECT_TRUE(polylines(8).empty());
  ASSERT_EQ(lines(8).size(), 2u);
  EXPECT_EQ(lines(8)[0].y1, 52.0);
  EXPECT_EQ(lines(8)[1].y1, 48.0);
}

TEST_F(PipesTest, AVerticalStraightPieceHasItsBandOnTheForwardSide) {
  view.detailLevel = 2;
  DrawStraightPipePiece(ctx, 10, 50, 0.4, 0.05, 1.0, 90, false);
  ASSERT_EQ(polylines(8).size(), 1u);
  EXPECT_TRUE(drawn({{10.2, 50}, {10.2, 60}, {10.25, 60}, {10.25, 50}}));
}

TEST_F(PipesTest, AQuarterElbowHasEndTicksAndTwoWallArcs) {
  view.detailLevel = 1;
  DrawPipeElbow(ctx, 10, 50, 0.4, 0.05, 90, 1, 0, false);
  ASSERT_EQ(lines(8).size(), 2u);
  EXPECT_EQ(std::tuple(lines(8)[0].x1, lines(8)[0].y1, lines(8)[0].x2, lines(8)[0].y2),
            std::tuple(10.0, 50 + 0.36 / 0.1, 10.0, 50 + 0.84 / 0.1));
  ASSERT_EQ(polylines(8).size(), 2u);
  const Points inner = pointsOf(polylines(8)[0]);
  ASSERT_EQ(inner.size(), 11u);
  EXPECT_TRUE(near(inner[0].first, 10.4) && near(inner[0].second, 50));
  EXPECT_TRUE(near(inner[10].first, 10) && near(inner[10].second, 54));
}

TEST_F(PipesTest, AnElbowWithoutSweepOrTurnedDrawsNoTicks) {
  view.detailLevel = 1;
  DrawPipeElbow(ctx, 10, 50, 0.4, 0.05, 0, 1, 0, false);
  EXPECT_EQ(entityCount(), 0);
  DrawPipeElbow(ctx, 10, 50, 0.4, 0.05, 90, 1, 45, false);
  EXPECT_TRUE(lines(8).empty());
  EXPECT_EQ(polylines(8).size(), 2u);
}

// --- manholes -------------------------------------------------------------------

// A manhole 1.2 m wide at 1:100 both ways (12 units, h = 6) at X 100, rim at
// Y 200, foundation at 150; element values in drawing units.
class ManholeTest : public ProfileDrawingTest {
 protected:
  static constexpr double x0 = 100, rim = 200, foundation = 150;
  computation::NodeRecord node;

  void SetUp() override {
    view.drawingFactorX = 0.1;
    view.drawingFactorY = 0.1;
    node.stat = "Typowy";
    node.mat = "B";
    node.obiekt = 1;
    auto& sk = node.sk;
    sk[11] = 1.0;   // cover 0.10 m
    sk[12] = 6.0;   // cone 0.60 m
    sk[16] = 10.0;  // chamber rings 1.0 m
    sk[17] = 2.7;
    sk[18] = 2.0;   // foundation slab
    sk[20] = 1.0;   // bedding
    sk[21] = 1.3;   // adjusting height 0.13 m
    sk[27] = 5.0;   // base
    ctx.SetLayer(5);
  }
  void draw(std::uint8_t detail, std::int32_t levelJump = 0) {
    DrawManhole(ctx, node, x0, rim, 0, 156, foundation, 156.5, 157, 4, 156.4, 156.8, 4, 12, false, levelJump, detail,
                false);
  }
  bool drawn(const Points& expected) const {
    for (const auto& p : polylines(5))
      if (samePoints(pointsOf(p), expected)) return true;
    return false;
  }
  // (top, height) of the chamber rings of the outflow half, from the bottom.
  std::vector<std::pair<double, double>> rings() const {
    std::vector<std::pair<double, double>> out;
    for (const auto& p : polylines(5)) {
      const Points v = pointsOf(p);
      if (v.size() == 12 && near(v[0].first, x0 + 6))
        out.emplace_back(std::round(v[0].second * 1e6) / 1e6, std::round((v[0].second - v[11].second) * 1e6) / 1e6);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<output::EntycjaLinia> boxes() const {
    std::vector<output::EntycjaLinia> out;
    for (const auto& l : lines(5))
      if (l.kind == 6) out.push_back(l);
    return out;
  }
};

TEST_F(ManholeTest, SchematicIsOneBoxSplitAtTheAxisByALevelJump) {
  draw(0);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(std::tuple(boxes()[0].x1, boxes()[0].y1, boxes()[0].x2, boxes()[0].y2), std::tuple(94.0, 150.0, 106.0, 200.0));
  store.ClearLayers(0, kEntry);
  draw(0, 1);  // the inflow half one metre (10 units) higher
  const auto b = boxes();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(std::tuple(b[0].x1, b[0].y1, b[0].x2, b[0].y2), std::tuple(94.0, 160.0, 100.0, 210.0));
  EXPECT_EQ(std::tuple(b[1].x1, b[1].y1, b[1].x2, b[1].y2), std::tuple(100.0, 150.0, 106.0, 200.0));
}

// 0.13 m of adjusting height: two 0.06 m rings and a 0.01 m block under the
// cover (0.625 m wide: ±3.125), the rings 0.60/0.75 m, the block 0.69 m.
TEST_F(ManholeTest, CastInPlaceAtFinestDetailStacksCoverRingsConeAndChamberRings) {
  view.detailLevel = 3;
  draw(3);
  const auto b = boxes();
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(std::tuple(b[0].x1, b[0].y1, b[0].x2, b[0].y2), std::tuple(100 - 3.125, 199.0, 100 + 3.125, 200.0));
  EXPECT_TRUE(drawn({{103, 199}, {103.75, 199}, {103.75, 198.4}, {103, 198.4}}));
  EXPECT_TRUE(drawn({{103, 198.4}, {103.75, 198.4}, {103.75, 197.8}, {103, 197.8}}));
  EXPECT_TRUE(drawn({{103, 197.8}, {103.45, 197.8}, {103.45, 197.7}, {103, 197.7}}));
  // Cone from the 0.6 m opening (±3, outer ±3.75) down to the rings (±6 / ±7.5).
  EXPECT_TRUE(drawn({{103, 197.7}, {103.75, 197.7}, {107.5, 191.7}, {106, 191.7}}));
  EXPECT_TRUE(drawn({{97, 197.7}, {96.25, 197.7}, {92.5, 191.7}, {94, 191.7}}));
  // 2.7 rings on the base top (155) with the 0.06 m joint allowance: two
  // whole rings, a half ring and a 0.2 ring on top.
  EXPECT_EQ(rings(), (std::vector<std::pair<double, double>>{{165.6, 10}, {175.6, 10}, {180.6, 5}, {182.6, 2}}));
  EXPECT_TRUE(drawn({{106, 165.6}, {106.5, 165.6}, {106.5, 165.3}, {107, 165.3}, {107, 165.0}, {107.5, 165.0},
                     {107.5, 155.0}, {107, 155.0}, {107, 155.3}, {106.5, 155.3}, {106.5, 155.6}, {106, 155.6}}));
}

struct RingCase {
  double count;
  const char* mark;
  std::vector<std::pair<double, double>> rings;
};
class RingStacks : public ManholeTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingStacks, PartRingsGoOnTopOrAtTheBottomByTheMark) {
  view.detailLevel = 3;
  node.sk[17] = GetParam().count;
  node.skText[7] = GetParam().mark;
  draw(3);
  EXPECT_EQ(rings(), GetParam().rings);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, RingStacks,
    ::testing::Values(RingCase{2.7, "!", {{157.6, 2}, {162.6, 5}, {172.6, 10}, {182.6, 10}}},
                      RingCase{2.3, "", {{165.6, 10}, {175.6, 10}, {178.6, 3}}},
                      RingCase{3.0, "", {{165.6, 10}, {175.6, 10}, {185.6, 10}}},
                      RingCase{1.14, "", {{165.6, 10}, {167.0, 1.4}}}),
    support::NameBy([](const RingCase& c) { return support::ParamName(c.count, "rings", *c.mark ? "marked" : ""); }));

TEST_F(ManholeTest, ADamagedRingCountIsCapped) {
  view.detailLevel = 3;
  node.sk[17] = 1e9;
  draw(3);
  EXPECT_EQ(rings().size(), static_cast<std::size_t>(kMaxStackRings));
}

TEST_F(ManholeTest, ALowTopIsASlabWithTheOpeningCutIn) {
  view.detailLevel = 3;
  node.sk[12] = 2.0;  // 0.20 m
  draw(3);
  // Slab of the full outer width (±7.5) with the 0.6 m opening (±3).
  EXPECT_TRUE(drawn({{103, 197.7}, {107.5, 197.7}, {107.5, 195.7}, {103, 195.7}}));
}

TEST_F(ManholeTest, PrecastGetsItsBaseAsOneOutlineAndTheOpeningsOfThePipes) {
  view.detailLevel = 3;
  node.stat = "Pref.";
  draw(3);
  bool base = false;
  for (const auto& p : polylines(5)) base = base || (p.vertices.size() == 19 && p.closed == 1);
  EXPECT_TRUE(base);
  // Seal boxes of the outflow opening (wall 156.8, size 4) from the inner
  // face (6) out to E = 1.25 * B, B = h for a precast manhole: 7.5 units.
  int seals = 0;
  for (const auto& b : boxes())
    if (near(b.x1, 106) && near(b.x2, 107.5) && (near(b.y1, 156.0) || near(b.y1, 160.8))) ++seals;
  EXPECT_EQ(seals, 2);
}

TEST_F(ManholeTest, OtherTypesGetTheSimplifiedOutline) {
  node.stat = "BS";
  draw(2);
  const auto b = boxes();
  ASSERT_GE(b.size(), 4u);
  // Top slab, shaft, inner line (0.9 h) and foundation (B = h for this type).
  EXPECT_EQ(std::tuple(b[0].x1, b[0].y1, b[0].x2, b[0].y2), std::tuple(94.0, 194.0, 106.0, 200.0));
  EXPECT_EQ(std::tuple(b[1].x1, b[1].y1, b[1].x2, b[1].y2), std::tuple(94.0, 150.0, 106.0, 194.0));
  EXPECT_TRUE(near(b[2].x1, 94.6) && near(b[2].x2, 105.4));
  EXPECT_EQ(std::tuple(b[3].x1, b[3].y1, b[3].x2, b[3].y2), std::tuple(94.0, 148.0, 106.0, 150.0));
}

TEST_F(ManholeTest, NoZeroHeightElementIsDrawn) {
  view.detailLevel = 3;
  node.sk[21] = 1.2;  // exactly two 0.06 m rings: no block
  node.sk[12] = 0;    // no cone
  draw(3);
  for (const auto& p : polylines(5)) {
    double lo = 1e9, hi = -1e9;
    for (const auto& v : p.vertices) lo = std::min(lo, v.Y), hi = std::max(hi, v.Y);
    EXPECT_GT(hi - lo, 1e-6);
  }
  for (const auto& b : boxes()) EXPECT_GT(std::abs(b.y2 - b.y1), 1e-6);
}

TEST_F(ManholeTest, DrawnAgainstTheChainageEveryElementMirrors) {
  view.detailLevel = 3;
  state.profileDirection = -1;
  draw(3);
  EXPECT_TRUE(drawn({{97, 197.7}, {96.25, 197.7}, {92.5, 191.7}, {94, 191.7}}));
  EXPECT_TRUE(drawn({{94, 165.6}, {93.5, 165.6}, {93.5, 165.3}, {93, 165.3}, {93, 165.0}, {92.5, 165.0},
                     {92.5, 155.0}, {93, 155.0}, {93, 155.3}, {93.5, 155.3}, {93.5, 155.6}, {94, 155.6}}));
}

}  // namespace
}  // namespace generators_test

namespace generators_test {
namespace {

struct AdjustingCase {
  double metres;
  std::vector<double> rings;  // heights in drawing units, from the top
  double block;               // 0: none
};
class AdjustingRings : public ManholeTest, public ::testing::WithParamInterface<AdjustingCase> {};

// Rings are 0.60 m inside (±3 units) and 0.75 m outside (±3.75), the block
// 0.69 m (±3.45); heights at 1:100 are ten units per metre.
TEST_P(AdjustingRings, SplitTheAdjustingHeightIntoCatalogueRingsAndABlock) {
  view.detailLevel = 3;
  node.sk[21] = GetParam().metres / view.drawingFactorY;
  draw(3);
  std::vector<double> rings;
  double block = 0;
  for (const auto& p : polylines(5)) {
    const Points v = pointsOf(p);
    if (v.size() != 4 || !near(v[0].first, 103)) continue;
    const double h = std::round((v[0].second - v[2].second) * 1e6) / 1e6;
    if (near(v[1].first, 103.75) && near(v[2].first, 103.75)) rings.push_back(h);
    if (near(v[1].first, 103.45)) block = h;
  }
  EXPECT_EQ(rings, GetParam().rings);
  EXPECT_NEAR(block, GetParam().block, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Heights, AdjustingRings,
                         ::testing::Values(AdjustingCase{0.13, {0.6, 0.6}, 0.1}, AdjustingCase{0.05, {}, 0.5},
                                           AdjustingCase{0.25, {1.0, 1.0}, 0.5},
                                           AdjustingCase{0.1 + 0.04, {0.6, 0.8}, 0.0},
                                           AdjustingCase{0.2, {1.0, 1.0}, 0.0}),
                         support::NameBy([](const AdjustingCase& c) { return support::ParamName(c.metres, "m"); }));

}  // namespace
}  // namespace generators_test
