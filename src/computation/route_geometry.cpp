/*
 * Computes segment geometry and chainage keys from plain numbers, without a cursor. Length comes
 * first because the azimuth divides by it; deflection compares two azimuths, and the polar
 * functions run these relations backward to place a point.
 */
#include "computation/route_geometry.h"

#include <cmath>

#include "database/geometry.h"
#include "database/number_text.h"

namespace computation {

std::int64_t ChainageKey(double mb) { return database::Round(mb * 100.0); }

std::int64_t SegmentStartKey(double mb, double odl) { return database::Round((mb - odl) * 100.0); }

double SegmentLength(const SegmentEnds& s) {
  const double dx = s.x - s.ox;
  const double dy = s.y - s.oy;
  // hypot: squares of far-apart coordinates would overflow to infinity.
  const double odl = std::hypot(dx, dy);
  // Coincident ends still get a positive length; 0.0001 lies below the 0.001 limit in
  // SegmentAzimuth, which then keeps the previous azimuth.
  if (database::ScaleToInt(odl * 1000.0) == 0) return 0.0001;
  return odl;
}

double SegmentAzimuth(const SegmentEnds& s, double odl, double previousAz) {
  if (odl < 0.001 || (s.x == s.ox && s.y == s.oy)) return previousAz;
  const double dx = s.x - s.ox;
  const double dy = s.y - s.oy;
  // The arc cosine covers 0 to 180 degrees; negative dy needs the other two cases. For dx -3, dy
  // -4 the arc tangent gives 53.13, so the azimuth is 233.13.
  if (dy >= 0) return database::RadToDeg(database::ArcCosClamped(dx / odl));
  if (dx >= 0) return database::RadToDeg(database::ArcSinClamped(dy / odl)) + 360.0;
  return database::RadToDeg(std::atan(dy / dx)) + 180.0;
}

// For azimuths within one turn the result lies above -180 and up to 180: from 350 to 10 the
// difference -340 becomes 20.
double Deflection(double az, double previousAz) {
  double kt = az - previousAz;
  if (kt > 180.0) kt -= 360.0;
  if (kt <= -180.0) kt += 360.0;
  return kt;
}

double AzimuthAfterDeflection(double previousAz, double kt) {
  double az = previousAz + kt;
  if (az < 0) az += 360.0;
  return az;
}

PlanePoint PointFromPolar(double ox, double oy, double odl, double azDegrees) {
  const double a = database::DegToRad(azDegrees);
  return {ox + odl * std::cos(a), oy + odl * std::sin(a)};
}

std::optional<std::string> NewPointDistanceRefusal(double odl) {
  if (odl < kMinSegmentLength) return std::string("Długość odcinka nie może być mniejsza od 0.01");
  if (odl > kMaxSegmentLength) return std::string("Długość odcinka nie może być większa od 1000");
  return std::nullopt;
}

// The halved limit must match the length ApplyDistanceEdit stores for a new point.
DistanceEditMessage NewPointDistanceMessage(double limit, double odl, const std::string& segmentLabel) {
  DistanceEditMessage m;
  // The segment named is the one the point went into, so the user can find it.
  m.line1 = limit >= kMaxSegmentLength ? std::string("Podano niewłaściwą długość odcinka")
                                       : "Nowy punkt trasy umieszczony został poza odcinkiem: " + segmentLabel;
  if (odl < kMinSegmentLength)
    m.line2 = "Odległość nie może być mniejsza od 0.01";
  else
    m.line2 = "Odległość zostanie zmieniona na " + database::FloatToFixed8(limit / 2.0, database::Decimals(2)) + "m";
  return m;
}

std::string SegmentLabel(const std::string& previousName, const std::string& name) {
  return previousName + " - " + name;
}

}  // namespace computation
