/*
 * Computes on plain coordinates and keeps no state between calls. The inverse sine and cosine go
 * through one arc tangent and so share its range rule, while the box tests work one direction at a
 * time and then combine the two. An empty range or an impossible triangle gives 0 rather than an
 * error.
 */
#include "database/geometry.h"

#include <algorithm>
#include <cmath>

#include "database/number_text.h"

namespace database {

void SetPoint2D(Point2D& point, double x, double y) {
  point.X = x;
  point.Y = y;
}

void SetPolyVertex(PolyVertex& vertex, double x, double y, std::int32_t flag1, std::int32_t flag2) {
  vertex = PolyVertex{x, y, flag1, flag2};
}

void SetPolyVertex3D(Vertex3D& vertex, double x, double y, double z, std::int32_t flag1,
                     std::int32_t flag2) {
  vertex = Vertex3D{x, y, z, flag1, flag2};
}

// The coefficients are not normalised. For (1, 1) and (3, 2) they are A = 1, B = -2, C = 1, and
// both points give 0; two equal points give A = B = 0, which describes no line.
LineCoefficients LineThrough(const Point2D& p1, const Point2D& p2) {
  LineCoefficients line;
  line.A = p2.Y - p1.Y;
  line.B = p1.X - p2.X;
  line.C = -(line.A * p1.X + line.B * p1.Y);
  return line;
}

double Tangent(double angle) { return std::tan(angle); }

double ArcTan2(double y, double x) {
  const double a = std::atan2(y, x);
  // atan2 gives -pi for a negative zero y on the negative x axis; the range
  // here is (-pi, pi].
  return a == -M_PI ? M_PI : a;
}

double ArcSinClamped(double x) {
  // The clamp also keeps the value under the root from going negative.
  const double c = std::clamp(x, -1.0, 1.0);
  return ArcTan2(c, std::sqrt(1.0 - c * c));
}

double ArcCosClamped(double x) {
  const double c = std::clamp(x, -1.0, 1.0);
  return ArcTan2(std::sqrt(1.0 - c * c), c);
}

double Distance2D(const Point2D& p, const Point2D& q) {
  const double dx = q.X - p.X;
  const double dy = q.Y - p.Y;
  return std::sqrt(dx * dx + dy * dy);
}

double PointDistance(const PolyVertex& p, const PolyVertex& q) {
  return Distance2D(Point2D{p.X, p.Y}, Point2D{q.X, q.Y});
}

double DegToRad(double degrees) { return degrees * 0.017453292519943295769; }

double RadToDeg(double radians) { return radians * 57.295779513082320877; }

namespace {

constexpr double kInsideTolerance = 0.001;
constexpr double kNarrowBox = 0.1;

// The corners of one direction, widened by 1 each way when nearly degenerate.
void widenNarrow(double& a, double& b) {
  // The order of the corners is kept: 5 and 5.05 become 4 and 6.05, while 5.05 and 5 become 6.05
  // and 4.
  if (std::fabs(b - a) < kNarrowBox) {
    if (a <= b) {
      a -= 1.0;
      b += 1.0;
    } else {
      a += 1.0;
      b -= 1.0;
    }
  }
}

bool betweenTolerant(double v, double a, double b) {
  const double lo = std::min(a, b) - kInsideTolerance;
  const double hi = std::max(a, b) + kInsideTolerance;
  return lo <= v && v <= hi;
}

// L lies strictly on the low side of R in one direction.
bool strictlyBelow(double l1, double l2, double r1, double r2) {
  // Strict comparisons make a shared edge count as overlap: 0..1 is not below 1..2, since 1 < 1
  // fails.
  return l1 < r1 && l2 < r1 && l1 < r2 && l2 < r2;
}

}  // namespace

bool PointInBox(const Box2D& box, const Point2D& point) {
  double x1 = box.X1, x2 = box.X2, y1 = box.Y1, y2 = box.Y2;
  widenNarrow(x1, x2);
  widenNarrow(y1, y2);
  return betweenTolerant(point.X, x1, x2) && betweenTolerant(point.Y, y1, y2);
}

bool BoxesOverlap(const Box2D& l, const Box2D& r) {
  // Being apart in one direction settles it, and as either box may be the lower one, both ways
  // round are tried.
  if (strictlyBelow(l.X1, l.X2, r.X1, r.X2) || strictlyBelow(r.X1, r.X2, l.X1, l.X2)) return false;
  if (strictlyBelow(l.Y1, l.Y2, r.Y1, r.Y2) || strictlyBelow(r.Y1, r.Y2, l.Y1, l.Y2)) return false;
  return true;
}

double MaxOfDoubles(std::span<const double> values, int lastIndex) {
  if (values.empty() || lastIndex < 0) return 0.0;
  // Negative indexes have already returned, so the cast cannot wrap.
  const std::size_t last = std::min(static_cast<std::size_t>(lastIndex), values.size() - 1);
  double best = values[0];
  for (std::size_t i = 1; i <= last; ++i)
    if (values[i] > best) best = values[i];
  return best;
}

double LegFromHypotenuse(Hypotenuse h, Leg a) {
  // 5 and 3 give 4; a NaN on either side fails the comparison and gives 0.
  if (h.value > a.value && a.value >= 0.0) return std::sqrt(h.value * h.value - a.value * a.value);
  return 0.0;
}

double ReduceModulo(double value, double step) {
  // With step 5, 7.5 gives 5 * 0.5 = 2.5 and 10 gives 0.
  if (step > 0.0001 && std::fabs(value) > step) return step * Frac(value / step);
  return value;
}

}  // namespace database
