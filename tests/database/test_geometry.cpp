/*
 * Pins down the plane geometry helpers, above all at their edges: reversed or very narrow boxes,
 * arguments outside a function's domain, signed zeros and impossible triangles. Where a test loops
 * over a table, SCOPED_TRACE names the failing row's input. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "database/geometry.h"

using namespace database;

namespace {

TEST(Geometry, PointsVerticesAndLines) {
  PolyVertex v;
  SetPolyVertex(v, 1.5, -2.5, 0, 7);
  EXPECT_EQ(v.X, 1.5);
  EXPECT_EQ(v.Y, -2.5);
  EXPECT_EQ(v.Flag1, 0);
  EXPECT_EQ(v.Flag2, 7);
  Vertex3D w;
  SetPolyVertex3D(w, 1, 2, 3, 4, 5);
  EXPECT_EQ(w.Z, 3);
  EXPECT_EQ(w.Flag2, 5);

  Point2D p, q;
  SetPoint2D(p, 1, 2);
  SetPoint2D(q, 4, 6);
  EXPECT_DOUBLE_EQ(Distance2D(p, q), 5.0);
  PolyVertex a{1, 2, 9, 9}, b{4, 6, 0, 0};
  EXPECT_DOUBLE_EQ(PointDistance(a, b), 5.0);  // flags play no part

  // Scale and sign are fixed too: A = 6 - 2 = 4, B = 1 - 4 = -3, C = 3 * 2 - 4 * 1 = 2. The point
  // (7, 10) gives 28 - 30 + 2 = 0.
  const LineCoefficients l = LineThrough(p, q);
  EXPECT_DOUBLE_EQ(l.A, 4.0);
  EXPECT_DOUBLE_EQ(l.B, -3.0);
  EXPECT_DOUBLE_EQ(l.C, 2.0);
  for (const Point2D& on : {p, q, Point2D{7, 10}}) EXPECT_NEAR(l.A * on.X + l.B * on.Y + l.C, 0, 1e-12);
}

TEST(Geometry, AnglesStayInRangeAndClamp) {
  const struct {
    double y, x, angle;
  } atan[] = {{0, 1, 0},           {1, 0, M_PI / 2}, {0, -1, M_PI},   {-0.0, -1, M_PI},
              {-1, 0, -M_PI / 2},  {1, 1, M_PI / 4}, {-1, -1, -3 * M_PI / 4}};
  // The row (-0.0, -1) expects +pi, where std::atan2 gives -pi for a negative zero.
  for (const auto& c : atan) {
    SCOPED_TRACE(testing::Message() << c.y << "," << c.x);
    EXPECT_DOUBLE_EQ(ArcTan2(c.y, c.x), c.angle);
  }
  EXPECT_DOUBLE_EQ(ArcSinClamped(1.0000001), M_PI / 2);
  EXPECT_DOUBLE_EQ(ArcSinClamped(-2), -M_PI / 2);
  EXPECT_DOUBLE_EQ(ArcSinClamped(0.5), M_PI / 6);
  EXPECT_DOUBLE_EQ(ArcCosClamped(-1.0000001), M_PI);
  EXPECT_DOUBLE_EQ(ArcCosClamped(1.5), 0.0);
  EXPECT_DOUBLE_EQ(ArcCosClamped(0.5), M_PI / 3);
  EXPECT_DOUBLE_EQ(DegToRad(180), M_PI);
  EXPECT_DOUBLE_EQ(RadToDeg(M_PI / 2), 90);
  // The zero term vanishes only if Tangent(0) is finite; infinity or NaN would make the sum NaN
  // and fail.
  EXPECT_DOUBLE_EQ(Tangent(M_PI / 4), 1.0 + 0 * Tangent(0));
}

TEST(Geometry, PointInBoxWidensNarrowBoxesAndTolerates) {
  // Zero width is widened by about 1 to either side, plus a tolerance near 0.001: x = 8.9995 is
  // inside, 11.002 outside. The height of 5 gets the tolerance alone.
  const Box2D degenerate{10, 0, 10, 5};
  const Box2D reversed{5, 5, 0, 0};
  const struct {
    Box2D box;
    Point2D p;
    bool inside;
  } cases[] = {
      {degenerate, {10.9, 2}, true},   {degenerate, {11.002, 2}, false}, {degenerate, {8.9995, 2}, true},
      {degenerate, {10, 5.0009}, true}, {degenerate, {10, 5.002}, false},
      {reversed, {0, 0}, true},         {reversed, {5.0009, 2}, true},    {reversed, {-0.002, 2}, false},
      {reversed, {2, 5.01}, false},     {{0, 3, 4, 3.05}, {2, 4}, true},  {{0, 3, 4, 3.05}, {2, 4.1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.X << "," << c.p.Y);
    EXPECT_EQ(PointInBox(c.box, c.p), c.inside);
  }
}

TEST(Geometry, BoxesThatTouchOverlap) {
  const Box2D a{0, 0, 10, 10};
  const struct {
    Box2D other;
    bool overlap;
  } cases[] = {
      {{10, 0, 20, 10}, true},   // shared edge
      {{20, 0, 10, 10}, true},   // shared edge, corners reversed
      {{10.01, 0, 20, 10}, false},
      {{-5, -5, -0.01, 3}, false},
      {{2, 11, 3, 12}, false},
      {{2, 2, 3, 3}, true},      // inside
      {{-5, -5, 15, 15}, true},  // around
      {{5, -3, 6, -0.5}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.other.X1 << "," << c.other.Y1);
    EXPECT_EQ(BoxesOverlap(a, c.other), c.overlap);
    EXPECT_EQ(BoxesOverlap(c.other, a), c.overlap);
  }
}

TEST(Geometry, MaxOfDoublesLooksAtElementsZeroToN) {
  // The second argument is the last index, included, not a count: 2 looks at 1, 7 and 3.
  const std::vector<double> v{1, 7, 3, 9};
  EXPECT_EQ(MaxOfDoubles(v, 2), 7);
  EXPECT_EQ(MaxOfDoubles(v, 3), 9);
  EXPECT_EQ(MaxOfDoubles(v, 0), 1);
  EXPECT_EQ(MaxOfDoubles(v, 99), 9);  // cut to the array
  EXPECT_EQ(MaxOfDoubles(v, -1), 0);
  const std::vector<double> zeros{0.0, -0.0};
  // 0.0 and -0.0 compare equal, so only the sign bit tells which element was returned.
  EXPECT_FALSE(std::signbit(MaxOfDoubles(zeros, 1)));  // the earlier wins a tie
}

TEST(Geometry, LegFromHypotenuse) {
  EXPECT_DOUBLE_EQ(LegFromHypotenuse(Hypotenuse(5), Leg(3)), 4);
  // Here 9 - 25 is negative; the result must be 0, not the NaN of its square root.
  EXPECT_EQ(LegFromHypotenuse(Hypotenuse(3), Leg(5)), 0);
  EXPECT_EQ(LegFromHypotenuse(Hypotenuse(3), Leg(3)), 0);
  EXPECT_EQ(LegFromHypotenuse(Hypotenuse(5), Leg(-1)), 0);
  // The sides are distinct types: the swapped call does not compile.
  static_assert(!std::is_invocable_v<decltype(&LegFromHypotenuse), Leg, Hypotenuse>);
  static_assert(!std::is_convertible_v<double, Leg>);
}

TEST(Geometry, ReduceModulo) {
  // A value no larger in size than the step stays as it is, so 5 by 5 gives 5, yet 7.5 by 2.5
  // gives 0. The result keeps the value's sign.
  const struct {
    double value, step, expected;
  } cases[] = {{12, 5, 2}, {-12, 5, -2}, {5, 5, 5}, {3, 5, 3}, {12, 0.00005, 12}, {-5, 5, -5}, {7.5, 2.5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " mod " << c.step);
    EXPECT_DOUBLE_EQ(ReduceModulo(c.value, c.step), c.expected);
  }
}

}  // namespace
