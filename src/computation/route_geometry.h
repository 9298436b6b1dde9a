#pragma once
// The geometry of a profile's route: chainage keys, segment lengths,
// azimuths, deflections and coordinates, in both route models (a chain of
// distances and deflections, or coordinates). Geodetic convention: X grows
// northward, Y eastward, azimuths in degrees measured from X toward Y.

#include <cstdint>
#include <optional>
#include <string>

namespace computation {

// Chainage key of a record: its chainage in whole centimetres (halves to even).
std::int64_t ChainageKey(double mb);
// Chainage key of the start of the segment that ends at chainage mb.
std::int64_t SegmentStartKey(double mb, double odl);

struct SegmentEnds {
  double ox = 0.0, oy = 0.0;  // the previous node
  double x = 0.0, y = 0.0;    // the node
};

// The length of a segment; two coincident ends give 0.0001 so that no later
// division meets a zero length.
double SegmentLength(const SegmentEnds& s);

// The azimuth of the segment ending at the node. The stored length `odl` is
// the divisor (it may lag behind the coordinates); below 0.001 or with
// coincident ends the segment has no direction of its own and keeps
// `previousAz`.
double SegmentAzimuth(const SegmentEnds& s, double odl, double previousAz);

// The deflection at a node: az - previousAz brought into (-180, 180].
double Deflection(double az, double previousAz);

// The azimuth after a deflection edit: previousAz + kt, lifted by 360 when
// negative; a value above 360 is kept as it is.
double AzimuthAfterDeflection(double previousAz, double kt);

struct PlanePoint {
  double x = 0.0, y = 0.0;
};
// The node from its segment start, length and azimuth (linear route model).
PlanePoint PointFromPolar(double ox, double oy, double odl, double azDegrees);

// The checks of a distance typed for a new route point.
inline constexpr double kMinSegmentLength = 0.01;
inline constexpr double kMaxSegmentLength = 1000.0;
// Line 2 of the refusal of a typed distance of a new point, or nothing when
// the distance lies in 0.01 ... 1000.
std::optional<std::string> NewPointDistanceRefusal(double odl);

// Message of a distance edit that leaves the point outside its segment or
// shorter than 0.01.
struct DistanceEditMessage {
  std::string line1, line2;
};
// A new point: limit a (1000 when there is no segment to split), the typed
// distance, and the label of the segment the point was inserted into.
DistanceEditMessage NewPointDistanceMessage(double limit, double odl, const std::string& segmentLabel);

// The segment label of a record: the name of the record before it and its own.
std::string SegmentLabel(const std::string& previousName, const std::string& name);

}  // namespace computation
