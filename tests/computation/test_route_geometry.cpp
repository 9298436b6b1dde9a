// Route geometry worked by hand: chainage keys, azimuths in the geodetic
// convention, deflections, polar points and the distance messages.
#include <gtest/gtest.h>

#include <cmath>

#include "computation/route_geometry.h"
#include "database/number_text.h"
#include "support/param_names.h"

namespace computation {
namespace {

TEST(RouteGeometry, ChainageKeysRoundHalvesToEven) {
  EXPECT_EQ(ChainageKey(12.345), 1234);  // 1234.4999... in binary
  EXPECT_EQ(ChainageKey(0.125), 12);     // 12.5 exactly: to even
  EXPECT_EQ(ChainageKey(0.135), 14);
  EXPECT_EQ(ChainageKey(50.0), 5000);
  EXPECT_EQ(SegmentStartKey(90.0, 40.0), 5000);
  EXPECT_EQ(SegmentStartKey(0.375, 0.25), 12);  // 12.5 -> 12
}

struct AzimuthCase {
  double dx, dy, odl, previousAz, expected;
};

class SegmentAzimuthTable : public ::testing::TestWithParam<AzimuthCase> {};

TEST_P(SegmentAzimuthTable, GeodeticQuadrants) {
  const AzimuthCase c = GetParam();
  const SegmentEnds s{100.0, 200.0, 100.0 + c.dx, 200.0 + c.dy};
  EXPECT_NEAR(SegmentAzimuth(s, c.odl, c.previousAz), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    HandComputed, SegmentAzimuthTable,
    ::testing::Values(AzimuthCase{10, 0, 10, 7, 0},            // north
                      AzimuthCase{0, 10, 10, 7, 90},           // east
                      AzimuthCase{-10, 0, 10, 7, 180},         // south, arccos branch at dY = 0
                      AzimuthCase{0, -10, 10, 7, 270},         // west: arcsin(-1) + 360
                      AzimuthCase{3, 4, 5, 7, 53.130102354155978},    // acos(0.6)
                      AzimuthCase{-3, 4, 5, 7, 126.86989764584402},   // acos(-0.6)
                      AzimuthCase{3, -4, 5, 7, 306.86989764584402},   // asin(-0.8) + 360
                      AzimuthCase{-3, -4, 5, 7, 233.13010235415598},  // atan(4/3) + 180
                      // the stored length is the divisor: a stale Odl of 10 for a 3-4-5 segment
                      AzimuthCase{3, 4, 10, 7, 72.542396876657},      // acos(0.3)
                      // a stale length shorter than the segment: argument clamped
                      AzimuthCase{3, 4, 2, 7, 0},
                      AzimuthCase{3, -4, 2, 7, 270},
                      // no direction of its own: the previous azimuth
                      AzimuthCase{3, 4, 0.0009, 7, 7}, AzimuthCase{0, 0, 5, 7, 7}),
    support::NameBy([](const AzimuthCase& c) { return support::ParamName("dx", c.dx, "dy", c.dy, "length", c.odl); }));

TEST(RouteGeometry, CoincidentEndsGetTheSmallestLength) {
  EXPECT_DOUBLE_EQ(SegmentLength({1, 1, 1, 1}), 0.0001);
  EXPECT_DOUBLE_EQ(SegmentLength({1, 1, 1.00000001, 1}), 0.0001);  // below ScaleToInt's resolution
  EXPECT_DOUBLE_EQ(SegmentLength({0, 0, 3, 4}), 5.0);
  EXPECT_NEAR(SegmentLength({0, 0, 0.0001, 0}), 0.0001, 1e-15);
}

// Squaring ends 1.3e154 apart overflows: the length must stay finite.
TEST(RouteGeometry, FarApartEndsGiveAFiniteLength) {
  EXPECT_DOUBLE_EQ(SegmentLength({0, 0, 3e200, 4e200}), 5e200);
  EXPECT_DOUBLE_EQ(SegmentLength({-1.3e154, 0, 1.3e154, 0}), 2.6e154);
}

TEST(RouteGeometry, DeflectionsLieInTheHalfOpenRange) {
  struct Case {
    double az, prev, kt;
  } cases[] = {{100, 90, 10}, {80, 90, -10}, {350, 10, -20}, {10, 350, 20},
               {270, 90, 180}, {90, 270, 180}, {0, 180, 180}, {180, 0, 180}, {45, 45, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Deflection(c.az, c.prev), c.kt) << c.az << " after " << c.prev;
}

TEST(RouteGeometry, DeflectionEditLiftsNegativeAzimuthOnlyAndKeepsAbove360) {
  EXPECT_DOUBLE_EQ(AzimuthAfterDeflection(10, -30), 340);
  EXPECT_DOUBLE_EQ(AzimuthAfterDeflection(350, 30), 380);
  EXPECT_DOUBLE_EQ(AzimuthAfterDeflection(90, 0), 90);
}

// A chain of distances and deflections gives coordinates; the coordinates
// give back the same distances, azimuths and deflections.
TEST(RouteGeometry, ChainToCoordinatesAndBack) {
  struct Leg {
    double odl, kt;
  } legs[] = {{30, 90}, {40, 90}, {50, -90 - 36.869897645844021}};
  // Start (0, 0), start azimuth 0. Azimuth 90 for 30 m: (0, 30); then 180 for
  // 40 m: (-40, 30); then 53.13 for 50 m: (-10, 70).
  const PlanePoint expected[] = {{0, 30}, {-40, 30}, {-10, 70}};
  double az = 0, ox = 0, oy = 0;
  for (int i = 0; i < 3; ++i) {
    const double newAz = AzimuthAfterDeflection(az, legs[i].kt);
    const PlanePoint p = PointFromPolar(ox, oy, legs[i].odl, newAz);
    EXPECT_NEAR(p.x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(p.y, expected[i].y, 1e-9) << i;
    const SegmentEnds s{ox, oy, p.x, p.y};
    const double odl = SegmentLength(s);
    EXPECT_NEAR(odl, legs[i].odl, 1e-9);
    const double backAz = SegmentAzimuth(s, odl, az);
    EXPECT_NEAR(std::fmod(backAz, 360.0), std::fmod(newAz, 360.0), 1e-9) << i;
    EXPECT_NEAR(Deflection(backAz, az), legs[i].kt, 1e-9) << i;
    az = backAz;
    ox = p.x;
    oy = p.y;
  }
}

TEST(RouteGeometry, NewPointDistanceLimits) {
  EXPECT_EQ(NewPointDistanceRefusal(0.009).value_or(""), "Długość odcinka nie może być mniejsza od 0.01");
  EXPECT_EQ(NewPointDistanceRefusal(1000.01).value_or(""), "Długość odcinka nie może być większa od 1000");
  EXPECT_FALSE(NewPointDistanceRefusal(0.01));
  EXPECT_FALSE(NewPointDistanceRefusal(1000.0));
}

TEST(RouteGeometry, NewPointOutsideItsSegmentNamesThatSegment) {
  database::ScopedDecimalSeparator sep(',');
  const DistanceEditMessage outside = NewPointDistanceMessage(40.0, 45.0, SegmentLabel("S2", "S3"));
  EXPECT_EQ(outside.line1, "Nowy punkt trasy umieszczony został poza odcinkiem: S2 - S3");
  EXPECT_EQ(outside.line2, "Odległość zostanie zmieniona na 20,00m");
  const DistanceEditMessage appended = NewPointDistanceMessage(1000.0, 1000.0, "S2 - S3");
  EXPECT_EQ(appended.line1, "Podano niewłaściwą długość odcinka");
  EXPECT_EQ(appended.line2, "Odległość zostanie zmieniona na 500,00m");
  EXPECT_EQ(NewPointDistanceMessage(40.0, 0.005, "S2 - S3").line2, "Odległość nie może być mniejsza od 0.01");
}

}  // namespace
}  // namespace computation
