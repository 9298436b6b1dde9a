// Slope runs and description runs in the profile table.

#include "profile_fixture.h"

#include "generators/segment_runs.h"

namespace generators_test {
namespace {

void expectLine(const output::EntycjaLinia& l, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(l.x1, x1, 1e-9);
  EXPECT_NEAR(l.y1, y1, 1e-9);
  EXPECT_NEAR(l.x2, x2, 1e-9);
  EXPECT_NEAR(l.y2, y2, 1e-9);
}

// Row 15 is the band from Y 60 down to 50, row 16 from 50 down to 40.
// Sample styles: h4 = 2.75, h5 = 3.0, all width factors 0.8.
class SegmentRuns : public ProfileDrawingTest {
 protected:
  SegmentRuns() {
    auto& rows = out.options.tableRows;
    rows[14] = {1, 10, 60};
    rows[15] = {1, 10, 50};
    rows[16] = {1, 10, 40};
    view.drawingFactorX = 1.0;
    view.drawingScaleFactor = 1.0;
  }
  void set(int row, std::uint32_t bit) { out.options.optionFlags[static_cast<std::size_t>(row)] |= bit; }
};

TEST_F(SegmentRuns, RisingRunWritesSlopeUpperLeftAndLengthLowerRight) {
  generators::DrawSlopeRun(ctx, 5, 100, 130, 30, 0.0055, false);
  const auto l = lines(15);
  ASSERT_EQ(l.size(), 3u);
  expectLine(l[0], 100, 60, 100, 50);
  expectLine(l[1], 130, 60, 130, 50);
  expectLine(l[2], 102, 51, 128, 59);
  const auto t = texts(16);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "0.55%");
  EXPECT_DOUBLE_EQ(t[0].x1, 101);
  EXPECT_DOUBLE_EQ(t[0].y1, 60 - 1 - 2.75);
  EXPECT_EQ(t[0].justification, output::kJustifyLeft);
  EXPECT_EQ(t[1].text, "30.00m");
  EXPECT_DOUBLE_EQ(t[1].x1, 129);
  EXPECT_DOUBLE_EQ(t[1].y1, 51);
  EXPECT_EQ(t[1].justification, output::kJustifyRight);
}

TEST_F(SegmentRuns, BackwardsProfileKeepsTheSlopeAtTheLeftEnd) {
  state.profileDirection = -1;
  // The run starts at X 130 (lower chainage) and falls towards X 100.
  generators::DrawSlopeRun(ctx, 5, 130, 100, 30, -0.0055, false);
  const auto l = lines(15);
  ASSERT_EQ(l.size(), 3u);
  expectLine(l[2], 128, 59, 102, 51);
  const auto t = texts(16);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_DOUBLE_EQ(t[0].x1, 101);
  EXPECT_DOUBLE_EQ(t[0].y1, 56.25);
  EXPECT_DOUBLE_EQ(t[1].x1, 129);
  EXPECT_DOUBLE_EQ(t[1].y1, 51);
}

TEST_F(SegmentRuns, ShortRunsLoseUnitsThenEverything) {
  generators::DrawSlopeRun(ctx, 5, 100, 108, 8, -0.0055, false);  // 8 units: no "%", no "m"
  auto l = lines(15);
  ASSERT_EQ(l.size(), 3u);
  expectLine(l[2], 102, 60 - 1.5 - 2.75, 106, 50 + 1.5 + 2.75);
  auto t = texts(16);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "0.55");
  EXPECT_DOUBLE_EQ(t[0].y1, 51);  // falling: the slope below
  EXPECT_EQ(t[1].text, "8.00");

  generators::DrawSlopeRun(ctx, 5, 200, 204, 4, 0.01, false);  // under 5 units: nothing
  EXPECT_EQ(lines(15).size(), 3u);
  generators::DrawSlopeRun(ctx, 2, 200, 204, 4, 0.01, false);  // two points: always, with units
  l = lines(15);
  ASSERT_EQ(l.size(), 6u);
  expectLine(l[5], 200.5, 50 + 1.5 + 2.75, 203.5, 60 - 1.5 - 2.75);
  t = texts(16);
  EXPECT_EQ(t[2].text, "1%");
  EXPECT_EQ(t[3].text, "4.00m");
}

TEST_F(SegmentRuns, LevelRunCentresBothTextsWithoutSlopeLine) {
  generators::DrawSlopeRun(ctx, 5, 100, 130, 30, 0.0, false);
  EXPECT_EQ(lines(15).size(), 2u);
  const auto t = texts(16);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "0%");
  EXPECT_DOUBLE_EQ(t[0].x1, 115);
  EXPECT_DOUBLE_EQ(t[1].x1, 115);
  EXPECT_EQ(t[1].justification, output::kJustifyCentre);
}

TEST_F(SegmentRuns, PerMilleDrawsTheSignAfterTheNumber) {
  set(1, 0x1);
  set(1, 0x2000);  // bold slope line
  generators::DrawSlopeRun(ctx, 5, 100, 130, 30, 0.0055, false);
  const auto t = texts(16);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "5.5");
  EXPECT_FLOAT_EQ(lines(15)[2].width, 0.6f);
  const auto a = arcs(16);
  ASSERT_EQ(a.size(), 3u);
  const double x = 101 + 3 * 2.75 * 0.8;
  EXPECT_NEAR(a[0].cx, x + 0.2 * 2.75, 1e-9);
  EXPECT_NEAR(a[0].cy, 56.25 + 0.8 * 2.75, 1e-9);
}

TEST_F(SegmentRuns, HiddenSlopeRowDrawsNothing) {
  out.options.tableRows[15].shown = 0;
  generators::DrawSlopeRun(ctx, 5, 100, 130, 30, 0.0055, false);
  EXPECT_EQ(entityCount(), 0);
}

TEST_F(SegmentRuns, DescriptionOnOneLineOrBrokenIntoThree) {
  generators::DrawSegmentDescription(ctx, 5, 100, 140, 40, "PVC 200", "", 0, 0, 0, 0);
  generators::DrawSegmentDescription(ctx, 5, 100, 130, 30, "PVC 200", "", 0, 0, 0, 0);
  const auto t = texts(16);
  ASSERT_EQ(t.size(), 4u);
  // "PVC 200 L=40.00m": 16 x 3 x 0.8 = 38.4 does not leave 2 of 40: half a unit each end.
  EXPECT_EQ(t[0].text, "PVC 200 L=40.00m");
  EXPECT_DOUBLE_EQ(t[0].x1, 100.5);
  EXPECT_DOUBLE_EQ(t[0].x2, 139.5);
  EXPECT_DOUBLE_EQ(t[0].y1, 40 + 5 - 3 * 0.5);
  // Three lines: height lowered to a quarter of the row, 1.2 x h apart.
  EXPECT_EQ(t[1].text, "PVC");
  EXPECT_DOUBLE_EQ(t[1].x1, 112);
  EXPECT_DOUBLE_EQ(t[1].x2, 118);
  EXPECT_DOUBLE_EQ(t[1].y1, 47);
  EXPECT_FLOAT_EQ(t[1].height, 2.5f);
  EXPECT_EQ(t[2].text, "200");
  EXPECT_DOUBLE_EQ(t[2].y1, 44);
  EXPECT_EQ(t[3].text, "L=30.00m");
  EXPECT_DOUBLE_EQ(t[3].x1, 107);
  EXPECT_DOUBLE_EQ(t[3].y1, 41);
  const auto l = lines(15);
  ASSERT_EQ(l.size(), 2u);
  expectLine(l[0], 140, 50, 140, 40);
  expectLine(l[1], 130, 50, 130, 40);
}

TEST_F(SegmentRuns, DescriptionRepeatedOnTheBaseLineAsADimension) {
  set(21, 0x1);
  view.profileYOrigin = 100;
  generators::DrawSegmentDescription(ctx, 5, 100, 130, 30, "PVC 200", "", 0.0, -10, 1.75, 0.8);
  const auto l = lines(28);
  ASSERT_EQ(l.size(), 5u);
  expectLine(l[0], 100, 100, 130, 100);
  expectLine(l[1], 100, 110, 100, 100);  // extension lines of length -10 rise to the table top
  const auto t = texts(27);
  ASSERT_EQ(t.size(), 1u);  // the second line needs the project's joining bit
  EXPECT_EQ(t[0].text, "PVC");
  EXPECT_DOUBLE_EQ(t[0].x1, 115);
}

}  // namespace
}  // namespace generators_test
