// The context's transforms: chainage to X in both drawing directions, and
// elevations under the comparison level the drawing state holds.

#include "profile_fixture.h"
#include "support/param_names.h"

namespace generators_test {
namespace {

struct ChainageCase {
  int direction;
  double chainage;
  double x;
};
void PrintTo(const ChainageCase& c, std::ostream* os) {
  *os << "direction " << c.direction << ", chainage " << c.chainage;
}

class ChainageToX : public ProfileDrawingTest, public ::testing::WithParamInterface<ChainageCase> {};

// Range 20..120 m drawn from X 50 at 0.5 m per drawing unit.
TEST_P(ChainageToX, MeasuresFromTheRangeStartOrBackFromItsEnd) {
  state.profileStartX = 50;
  state.startChainage = 20;
  state.endChainage = 120;
  state.profileDirection = GetParam().direction;
  view.drawingFactorX = 0.5;
  EXPECT_DOUBLE_EQ(ctx.ChainageToX(GetParam().chainage), GetParam().x);
  EXPECT_DOUBLE_EQ(ctx.AlongRoute(3.0), 3.0 * GetParam().direction);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, ChainageToX,
                         ::testing::Values(ChainageCase{1, 20, 50}, ChainageCase{1, 70, 150},
                                           ChainageCase{1, 120, 250}, ChainageCase{-1, 120, 50},
                                           ChainageCase{-1, 70, 150}, ChainageCase{-1, 20, 250}),
                         support::NameBy([](const ChainageCase& c) {
                           return support::ParamName(c.direction > 0 ? "forward" : "backward", "at", c.chainage);
                         }));

TEST_F(ProfileDrawingTest, ElevationsFollowTheComparisonLevelTheStateSteps) {
  view.profileYOrigin = 100;
  view.drawingFactorY = 0.1;
  state.comparisonLevel = 120;
  EXPECT_DOUBLE_EQ(ctx.ElevationToY(123.5), 135.0);
  state.comparisonLevel = 121;  // a level change further along the route
  EXPECT_DOUBLE_EQ(ctx.ElevationToY(123.5), 125.0);
}

TEST(ProfileDrawingState, LevelReferenceGivesTheCrownAndInvertFactors) {
  generators::ProfileDrawingState s;
  s.setLevelReference(1);
  EXPECT_EQ(s.crownFactor, 0.5);
  EXPECT_EQ(s.invertFactor, 0.5);
  s.setLevelReference(0);  // an empty or zero field: invert levels
  EXPECT_EQ(s.crownFactor, 1.0);
  EXPECT_EQ(s.invertFactor, 0.0);
}

}  // namespace
}  // namespace generators_test

namespace generators_test {
namespace {

// The bench itself: the work cursors stand on the chosen profile, the
// context's line lands on the current layer of entry 1, and the same call
// with the file target gives a DXF file that the independent reader accepts.
TEST_F(ProfileDrawingTest, BenchRecordsByLayerAndWritesACleanDxfFile) {
  data.topic.addProject(1);
  data.topic.addProfile({1, 1, 0, 0});
  data.topic.addProfile({1, 2, 0, 0});
  data.topic.addRoutePoint({1, 2, 0, 0}, "PZ", 0.0, {{"N11", txt("S1")}});
  openOn({1, 2, 0, 0});
  EXPECT_EQ(dp.ProfilePom.field("N1").asInteger(), 2);
  EXPECT_EQ(dp.TrasaPom.field("N11").asString(), "S1");

  ctx.SetLayer(15);
  ctx.Line(10, 20, 30, 20);
  ASSERT_EQ(lines(15).size(), 1u);
  EXPECT_EQ(lines(15)[0].x2, 30);
  EXPECT_EQ(entityCount(), 1);

  output::testing::ScratchFolder folder;
  const std::string path = drawToDxf(folder, output::FormatVersion::A, "bench", [](const generators::ProfileContext& c) {
    c.SetLayer(15);
    c.Line(10, 20, 30, 20);
  });
  auto [status, report] = output::testing::checkWithEzdxf({path});
  EXPECT_EQ(status, 0) << report;
  EXPECT_NE(output::testing::readBytes(path).find("LINIE TABELI"), std::string::npos);
}

}  // namespace
}  // namespace generators_test
