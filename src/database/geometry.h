#pragma once
// Plane geometry on points, lines and boxes, shared by the route computation,
// the drawing output and the views. Angles are in radians unless the name
// says degrees. Coordinates follow the tables: X and Y as stored.

#include <cstdint>
#include <span>

namespace database {

struct Point2D {
  double X = 0.0;
  double Y = 0.0;
};

// The vertex the polyline primitives take in arrays; every caller sets both
// flags to 0.
struct PolyVertex {
  double X = 0.0;
  double Y = 0.0;
  std::int32_t Flag1 = 0;
  std::int32_t Flag2 = 0;
};

// A vertex of the DXF reader.
struct Vertex3D {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
  std::int32_t Flag1 = 0;
  std::int32_t Flag2 = 0;
};

// Two opposite corners in either order.
struct Box2D {
  double X1 = 0.0;
  double Y1 = 0.0;
  double X2 = 0.0;
  double Y2 = 0.0;
};

// The line A*x + B*y + C = 0.
struct LineCoefficients {
  double A = 0.0;
  double B = 0.0;
  double C = 0.0;
};

void SetPoint2D(Point2D& point, double x, double y);
void SetPolyVertex(PolyVertex& vertex, double x, double y, std::int32_t flag1, std::int32_t flag2);
void SetPolyVertex3D(Vertex3D& vertex, double x, double y, double z, std::int32_t flag1,
                     std::int32_t flag2);

LineCoefficients LineThrough(const Point2D& p1, const Point2D& p2);

double Tangent(double angle);
// Full-circle arc tangent of y/x, in (-pi, pi].
double ArcTan2(double y, double x);
// The argument is clamped to [-1, 1] first, so rounding noise never gives NaN.
double ArcSinClamped(double x);
double ArcCosClamped(double x);

double Distance2D(const Point2D& p, const Point2D& q);
double PointDistance(const PolyVertex& p, const PolyVertex& q);

double DegToRad(double degrees);
double RadToDeg(double radians);

// Inside with a tolerance of 0.001; a box narrower than 0.1 in a direction
// is widened by 1 on both sides in that direction.
bool PointInBox(const Box2D& box, const Point2D& point);
// Boxes that touch overlap.
bool BoxesOverlap(const Box2D& l, const Box2D& r);

// The largest of values[0..lastIndex]; on ties the earlier element wins.
// lastIndex beyond the array is cut to its last element; an empty range
// (lastIndex < 0 or no values) gives 0.
double MaxOfDoubles(std::span<const double> values, int lastIndex);

// The two sides of LegFromHypotenuse are distinct types: some callers know
// the routine with the leg first, and a swap must not compile.
struct Hypotenuse {
  explicit constexpr Hypotenuse(double v) : value(v) {}
  double value;
};
struct Leg {
  explicit constexpr Leg(double v) : value(v) {}
  double value;
};
// sqrt(h^2 - a^2) when h > a >= 0, else 0.
double LegFromHypotenuse(Hypotenuse h, Leg a);

// step * Frac(value / step) when step > 0.0001 and |value| > step; otherwise
// the value unchanged (so 5 modulo 5 stays 5).
double ReduceModulo(double value, double step);

}  // namespace database
