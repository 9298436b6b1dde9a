#pragma once
// Derived segment values along a route: the trench bottom width, the values
// every node carries about the segment that leaves it and the one that ends
// at it, the plan label angle, and the rule that keeps a segment's four level
// inputs from over-determining it.
//
// The rules work on plain values; the cursor walks that read and write the
// route records call them record by record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace computation {

// Trench bottom width in metres for a pipe of inner diameter `dn` (m), wall
// tangent `k4` (0 = vertical walls) and trench kind text (one starting with
// "U" in either case adds 0.1 m).
double ComputeTrenchWidth(std::string_view trenchKind, double dn, double k4);

// Angle of a point's label on the plan, degrees: `ok3` when entered,
// otherwise from the azimuth and the deflection of the following node, in
// (-180, 180] and rounded to 0.01.
double PlanLabelAngle(std::optional<double> ok3, double az, double nextKt, std::int32_t obiekt);

// Slope of a segment from its levels rounded to centimetres; 0 for a length
// not above 0.
double SegmentSlopeFromCentimetres(double rn2, double rn4, double odl);

// One route record as the propagation pass reads and writes it. Optional
// values are fields that may be empty.
struct PropagationRecord {
  // read
  bool isNode = false;              // ID "PZ" or "PW"
  std::optional<double> k4;         // K4 N26
  double kt = 0, az = 0, odl = 0;   // Kt, Az, Odl
  std::int32_t obiekt = 0;
  std::optional<double> rn1, rn2, rn3, rn4;
  std::optional<double> ok3;        // OK3 N60
  std::string odwEntry;             // ODw N70
  std::string orodz;                // ORodz N68
  // read on nodes, written on terrain points
  std::optional<double> innerDiameter;  // _ODn N103
  std::optional<double> outerHeight;    // _ORC3 N98
  std::optional<double> drawingSize;    // _ORC4 N99
  // written on nodes
  std::optional<double> okt;        // OKt N48
  std::optional<double> rw0;        // _RW0 N112
  std::optional<double> d0;         // _D0 N117
  std::optional<double> orn1, orn2, orn3;  // N54-N56
  std::optional<double> orn4;       // N57
  // written on every record
  std::optional<double> ok4;        // OK4 N61
  std::optional<double> trenchWidth;  // _ODw N104
};

// The values carried backwards from the following node.
struct NextNodeValues {
  double kt = 0;
  std::optional<double> innerDiameter, outerHeight, drawingSize;
  std::optional<double> rn1, rn2, rn3;
};

// Start of the backward pass: taken from the route's last node.
NextNodeValues PropagationStart(const PropagationRecord& lastNode);

// One step of the backward pass on `r`; `firstNodeMet` tells whether a node
// was already met (the first one met is the route's last). Throws the number
// reader's conversion error for an entered bottom width that is no number.
void PropagateRecord(PropagationRecord& r, NextNodeValues& next, bool& firstNodeMet, double profileK4);

// The whole pass over a route in chainage order (walked from its end).
void PropagateSegmentValues(std::vector<PropagationRecord>& route, double profileK4);

// The four level inputs of a segment, as entered on its end node.
enum class SegmentInput { Drop = 1, StartLevel = 2, Slope = 3, EndLevel = 4 };

inline bool IsSlopeArrow(std::string_view s) { return s == "->" || s == "<-"; }

struct SegmentInputs {
  std::string orc1, orc2, orc3, orc4;  // ORC1-ORC4 N62-N65
  std::int32_t obiekt = 0;
  const std::string& get(SegmentInput f) const;
};

enum class NodeStep { This, Previous, Next };

// The input to clear after an edit, and on which node.
struct SegmentInputClearing {
  NodeStep node;
  SegmentInput field;
  bool operator==(const SegmentInputClearing&) const = default;
};

// profileType: the first letter of the profile's computation direction ("K"
// computes from the end of the route). previousObiekt: `Obiekt` of the
// previous node, nothing when there is none; hasNextNode likewise.
std::optional<SegmentInputClearing> ReconcileSegmentInput(SegmentInput edited, const SegmentInputs& node,
                                                          char profileType,
                                                          std::optional<std::int32_t> previousObiekt,
                                                          bool hasNextNode);

}  // namespace computation
