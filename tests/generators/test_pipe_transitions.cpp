// The fitting body between two pipes, the S-bend it hands large drops to
// and the two-arc curve under it.

#include <cmath>
#include <limits>

#include "generators/pipe_transitions.h"
#include "profile_fixture.h"

namespace generators_test {
namespace {

using namespace generators;
using Points = std::vector<std::pair<double, double>>;

class TransitionsTest : public ProfileDrawingTest {
 protected:
  void SetUp() override {
    view.profileYOrigin = 0;
    state.comparisonLevel = 100;
    view.detailLevel = 1;
    ctx.SetLayer(8);
  }
  bool polylineIs(std::size_t i, const Points& expected, double eps = 1e-9) const {
    const auto p = polylines(8).at(i);
    if (p.vertices.size() != expected.size()) return false;
    for (std::size_t k = 0; k < expected.size(); ++k)
      if (!near(p.vertices[k].X, expected[k].first, eps) || !near(p.vertices[k].Y, expected[k].second, eps))
        return false;
    return true;
  }
  bool hasLine(double x1, double y1, double x2, double y2) const {
    for (const auto& l : lines(8))
      if (near(l.x1, x1) && near(l.y1, y1) && near(l.x2, x2) && near(l.y2, y2)) return true;
    return false;
  }
};

const TransitionEnd kPipe{0.2, 0.2, 0.01, 0.2};

TEST_F(TransitionsTest, AFittingWithEqualSizesAndNoDropHasItsMiddleOnTheInvertPassed) {
  for (const int dir : {1, -1}) {
    store.ClearLayers(0, kEntry);
    state.profileDirection = dir;
    // Bottoms at 100.5 m (Y 5), the middle at 100.45 m (Y 4.5), 2 units high.
    DrawInlineFitting(ctx, 100, 1.0, 100.5, kPipe, 100.5, kPipe, 0, 100.45, 0, "");
    const double xa = 100 - 0.5 * dir, xb = 100 + 0.5 * dir;
    ASSERT_EQ(polylines(8).size(), 2u);
    EXPECT_TRUE(polylineIs(0, {{xa, 5}, {100, 4.5}, {xb, 5}})) << dir;
    EXPECT_TRUE(polylineIs(1, {{xa, 7}, {100, 6.5}, {xb, 7}})) << dir;
    EXPECT_TRUE(hasLine(xa, 7, xa, 5));
    EXPECT_TRUE(hasLine(xb, 5, xb, 7));
  }
}

TEST_F(TransitionsTest, WithALevelJumpTheBodyIsLinesWithTheIncomingHalfRaised) {
  // Half scale across, 1:50 up; a reducer 0.3 to 0.2 m, bottoms 100.5 and
  // 100.4 m (Y 10 and 8), the middle at their mean (Y 9); the jump 20 units.
  view.drawingFactorX = 0.5;
  view.drawingFactorY = 0.05;
  const TransitionEnd wide{0.3, 0.3, 0.015, 0.3};
  DrawInlineFitting(ctx, 100, 1.0, 100.5, wide, 100.4, kPipe, 0.1, 0, 1, "");
  EXPECT_TRUE(polylines(8).empty());
  // hi = 6, ho = 4, t = 5; xa = 99, xb = 101.
  EXPECT_TRUE(hasLine(100, 29, 99, 30));
  EXPECT_TRUE(hasLine(99, 36, 100, 34));
  EXPECT_TRUE(hasLine(100, 14, 101, 12));
  EXPECT_TRUE(hasLine(101, 8, 100, 9));
  EXPECT_TRUE(hasLine(100, 34, 100, 14));  // closing the upper side across the jump
  EXPECT_TRUE(hasLine(99, 30, 99, 36));
  EXPECT_TRUE(hasLine(101, 12, 101, 8));
  EXPECT_EQ(lines(8).size(), 7u);
}

TEST_F(TransitionsTest, ADropOfMoreThanTwiceTheSizeDifferenceIsAnSBend) {
  // Sizes exact in binary, so that the drop is exactly twice the difference.
  const TransitionEnd wide{0.5, 0.5, 0.025, 0.5}, narrow{0.25, 0.25, 0.0125, 0.25};
  DrawInlineFitting(ctx, 100, 1.0, 100.5, wide, 100.25, narrow, 0.5, 0, 0, "");  // exactly twice: a body
  EXPECT_EQ(polylines(8).size(), 2u);
  EXPECT_EQ(lines(8).size(), 2u);
  store.ClearLayers(0, kEntry);
  DrawInlineFitting(ctx, 100, 1.0, 100.5, kPipe, 100.6, kPipe, 0.1, 0, 0, "");  // equal sizes: any drop
  ASSERT_EQ(polylines(8).size(), 2u);  // the two walls at level 1
  EXPECT_EQ(polylines(8)[0].vertices.size(), 21u);
  EXPECT_TRUE(lines(8).empty());
}

// The first arc of radius 1 m about (100, 50) from 270 degrees with a limit
// of 42.45 and step 1 sweeps 43 degrees; the second, about (110, 40), starts
// at 90 and sweeps in steps of 4.3 degrees to 43 as well.
TEST_F(TransitionsTest, TheTwoArcCurveSweepsTheSmallestMultipleOfItsStepAboveTheLimit) {
  DrawTwoArcCurve(ctx, 270, 100, 50, 110, 40, 1.0, 0, 42.45, 1.0, 0, 42.45, 1, 1, 1, -1, 0);
  ASSERT_EQ(polylines(8).size(), 1u);
  const auto drawn = polylines(8);
  const auto& v = drawn[0].vertices;
  ASSERT_EQ(v.size(), 21u);
  EXPECT_TRUE(near(v[0].X, 100, 1e-9) && near(v[0].Y, 40, 1e-9));
  EXPECT_TRUE(near(v[10].X, 100.68200, 1e-4) && near(v[10].Y, 42.68646, 1e-4));  // 313 degrees
  EXPECT_TRUE(near(v[11].X, 109.37476, 1e-4) && near(v[11].Y, 47.80430, 1e-4));  // 128.7 degrees
  EXPECT_TRUE(near(v[20].X, 110, 1e-9) && near(v[20].Y, 50, 1e-9));
}

TEST_F(TransitionsTest, ANegativeOrEndlessLimitDrawsTheStraightPieceInsteadOfLooping) {
  for (const double limit : {-1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    store.ClearLayers(0, kEntry);
    state.profileDirection = -1;
    DrawTwoArcCurve(ctx, 270, 100, 50, 110, 40, 1.0, 0, limit, 1.0, 0, 42.45, 1, 1, 1, -1, 0);
    ASSERT_EQ(polylines(8).size(), 1u);
    const auto drawn = polylines(8);
    const auto& v = drawn[0].vertices;
    for (int k = 0; k <= 10; ++k) EXPECT_TRUE(near(v[k].X, 100, 1e-9) && near(v[k].Y, 40, 1e-9)) << limit;
    for (int k = 11; k <= 20; ++k) EXPECT_TRUE(near(v[k].X, 110, 1e-9) && near(v[k].Y, 50, 1e-9)) << limit;
  }
}

}  // namespace
}  // namespace generators_test
