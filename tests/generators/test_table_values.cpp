// The pipeline's texts in the profile table and the support distance chains.

#include "profile_fixture.h"

#include "generators/pipeline_table_values.h"

namespace generators_test {
namespace {

using generators::ComputePipelineTableTexts;
using generators::TableTextInput;

TableTextInput pipeInput() {
  TableTextInput in;
  in.designTerrain = 102.0;
  in.existingTerrain = 101.5;
  in.left = {100.0, 0.3, 0.35, 0.1, 0.2};
  in.right = {100.0, 0.3, 0.35, 0.15, 0.25};
  in.formLeft = in.formRight = true;
  for (int n : {1, 2, 3, 6, 7, 8, 9, 12, 27}) in.shown[static_cast<std::size_t>(n)] = true;
  return in;
}

TEST(PipelineTableTexts, EqualSidesGiveOneTextAtTheLeft) {
  const auto t = ComputePipelineTableTexts(pipeInput());
  EXPECT_EQ(t[1].left, "102.00");
  EXPECT_EQ(t[6].left, "100.00");
  EXPECT_EQ(t[6].right, "");
  // Outer top: 100 + 0.15 + 0.175 (invert levels).
  EXPECT_EQ(t[3].left, "100.33");
  // Trench bottoms differ by the bedding: both sides written.
  EXPECT_EQ(t[7].left, "99.88");  // 100.15 - 0.175 - 0.1 = 99.875
  EXPECT_EQ(t[7].right, "99.83");
  EXPECT_EQ(t[9].left, "0.20");
  EXPECT_EQ(t[9].right, "0.25");
  // Depth of the outer top from both terrains: 102 - 100.325 and 101.5 - 100.325.
  EXPECT_EQ(t[8].left, "1.68");
  EXPECT_EQ(t[8].leftSecond, "1.18");
  EXPECT_EQ(t[12].left, "2.00");
  EXPECT_EQ(t[4].left, "");  // not shown
}

TEST(PipelineTableTexts, FirstPointWithoutIncomingPipeMovesTheRightTextLeft) {
  TableTextInput in = pipeInput();
  in.formLeft = false;
  in.right.level = 99.5;
  const auto t = ComputePipelineTableTexts(in);
  EXPECT_EQ(t[1].left, "102.00");
  EXPECT_EQ(t[27].left, "0.00");
  EXPECT_EQ(t[6].left, "99.50");
  EXPECT_EQ(t[6].right, "");
}

TEST(PipelineTableTexts, MillimetresAndForcedRightTexts) {
  TableTextInput in = pipeInput();
  in.levelDecimals = 3;
  in.rightAlways = true;  // size letter "M" or "B"
  in.existingTerrain = 102.0;
  const auto t = ComputePipelineTableTexts(in);
  EXPECT_EQ(t[6].left, "100.000");
  EXPECT_EQ(t[6].right, "");  // a right text equal to the left one is dropped all the same
  EXPECT_EQ(t[12].left, "2.00");
  EXPECT_EQ(t[8].leftSecond, "");  // equal to its row value
}

class TableValues : public ProfileDrawingTest {};

TEST_F(TableValues, NoTableNoValues) {
  for (auto& r : out.options.tableRows) r = {0, 0, 100};
  generators::PipelinePoint p;
  p.x = 60;
  double extent = 0;
  generators::DrawPipelineTableValues(ctx, p, 100, {}, 50, extent);
  EXPECT_EQ(entityCount(), 0);
}

TEST_F(TableValues, SupportChainsSkipCloseSupportsAndCloseAtTheRouteEnd) {
  auto& rows = out.options.tableRows;
  rows[21] = {1, 10, 50};
  rows[22] = {1, 10, 40};
  rows[23] = {0, 0, 40};
  state.profileStartX = 50;
  state.endChainage = 40;
  generators::SupportChains chains;
  ctx.SetLayer(15);
  generators::MarkSupport(ctx, chains, 0.0, 50, false);   // at the chain's start: nothing
  generators::MarkSupport(ctx, chains, 10.0, 60, false);
  generators::MarkSupport(ctx, chains, 10.2, 60.2, false);  // half a unit from the last: nothing
  generators::MarkSupport(ctx, chains, 25.0, 75, false);
  generators::MarkSupport(ctx, chains, 30.0, 80, true);     // fixed row hidden
  EXPECT_DOUBLE_EQ(chains.lastSliding, 25.0);
  EXPECT_DOUBLE_EQ(chains.lastFixed, 0.0);
  generators::CloseSupportChains(ctx, chains, 40.0, 90, 40.0);

  const auto l = lines(15);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_DOUBLE_EQ(l[0].x1, 60);
  EXPECT_DOUBLE_EQ(l[0].y1, 50);
  EXPECT_DOUBLE_EQ(l[0].y2, 40);
  EXPECT_DOUBLE_EQ(l[1].x1, 75);
  EXPECT_DOUBLE_EQ(l[2].x1, 90);  // the route's end
  std::vector<std::pair<std::string, double>> labels;
  for (int n : {15, 16})
    for (const auto& t : texts(n)) labels.emplace_back(t.text, t.x1);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0], (std::pair<std::string, double>{"10.00", 55}));
  EXPECT_EQ(labels[1], (std::pair<std::string, double>{"15.00", 67.5}));
  EXPECT_EQ(labels[2], (std::pair<std::string, double>{"15.00", 82.5}));
}

}  // namespace
}  // namespace generators_test
