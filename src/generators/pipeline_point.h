#pragma once
// The values of one route point as the pipeline walk reads and derives them.
// The walk hands each drawn point to the later stages (node, labels, table
// values) and, when asked, to its caller, so that tests read them.

#include <array>
#include <cstdint>
#include <string>

#include "generators/callout_codes.h"
#include "platform/db/dataset.h"

namespace generators {

// Elevations of a point in drawing Y under the comparison level in force.
struct PipelinePointY {
  double designTerrain = 0, nodeTop = 0, nodeBottom = 0, nodeFoundation = 0;
  double inLevel = 0, outLevel = 0;
  double inWallInvert = 0, outWallInvert = 0, inInvert = 0, outInvert = 0;
  double inAxis = 0, outAxis = 0, inCrown = 0;
};

// The values written by the elevation callouts at a node: absolute, or
// relative to the design terrain.
struct CalloutValues {
  double terrain = 0, nodeTop = 0, nodeTopLess015 = 0, outLevel = 0, foundation = 0, nodeBottom = 0;
};

struct PipelinePoint {
  // --- read from the route record ----------------------------------------
  double chainage = 0;  // Mb
  std::int32_t pz = 0, odc = 0, obiekt = 0;
  double odl = 0, kt = 0, az = 0, coordX = 0, coordY = 0;
  double designTerrain = 0, existingTerrain = 0;  // RTp, RTi
  double inLevel = 0, inSize = 0, inSlope = 0, inOuterSize = 0;
  std::array<double, 3> inExtras{};  // _ORC1.._ORC3
  double outLevel = 0, outSize = 0, outSlope = 0, outDrop = 0, outOuterSize = 0;
  std::array<double, 3> outExtras{};
  std::int32_t outSectionLength = 0;  // M7 of the next record
  std::string nextDropText;           // ORC1 of the next record, upper-cased
  double nodeSize = 0, nodeSize2 = 0;  // _Dn, _Dw (m)
  double nodeTop = 0, nodeBottom = 0, nodeFoundation = 0;  // _RC1.._RC3
  std::string nodeType, nodeKind;  // _Typ, _Rodz
  std::string status;              // Stat
  std::string sizeLetter;          // first letter of Dn, upper-cased
  std::string tableSwitch;         // Dw upper-cased ("NIE" hides the point's table values)
  std::string name;                // Pkt trimmed, prefix removed
  std::string namePrefix;          // "^", "|", "." or empty
  std::string markPrefix;          // first character of Ozn1
  std::string index;               // Index, upper-cased
  CalloutSpec callout1, callout2;  // RC1, RC2
  std::int32_t sectionLength = 0;  // M7
  std::string sizeText;            // Dn as entered
  std::string rc1Text, rc2Text;    // RC1, RC2 as entered
  // Node description texts and the deflection angle at the point.
  std::string text1, ozn1, opis1;  // _Text1, _Ozn1, _Opis1
  double bendAngle = 0;            // OKt
  // The inflows recorded on the point (slots 1..4); a slot is used when both
  // its level and its size hold a value.
  struct Inflow {
    bool used = false;
    double level = 0, size = 0;                 // _RWn, _Dn
    std::string text, generated, generatedSecond;  // OpisWn, _OpisWn, _OOpisWn
  };
  std::array<Inflow, 4> inflows;

  // --- place in the walk -------------------------------------------------------
  double x = 0;              // drawing X
  double labelChainage = 0;  // chainage for labels, without the chainage base
  bool firstOfRoute = false;  // PZ = 0
  bool lastOfRoute = false;   // PZ of the route's last record
  std::int32_t routeLastPZ = 0;  // PZ of the route's last record
  std::int32_t comparisonLevel = 0, levelJump = 0;

  // --- derived ----------------------------------------------------------------
  double inWallInvert = 0, outWallInvert = 0, inInvert = 0, outInvert = 0;
  double inAxis = 0, outAxis = 0, inCrown = 0;
  PipelinePointY y;
  double inSizeLength = 0, outSizeLength = 0, outDropLength = 0;  // vertical drawing lengths
  double nodeWidth = 0;                                          // horizontal drawing length
  double foundationAllowance = 0;                                // m
  CalloutValues callouts;

  bool isNode() const { return !status.empty() || nodeType == "WPUST"; }
  bool tableHidden() const { return tableSwitch == "NIE"; }
};

// Reads what the walk needs of the current record of the route cursor (this
// point's own fields); the next-record values are read by ReadNextRecordValues.
void ReadRoutePoint(db::Dataset& route, PipelinePoint& p);
// The outgoing drop, extras, outer size, section length and drop text taken
// from the route cursor's current record, the one after the point; without
// one (`route` past its end) the no-next-record values.
void ReadNextRecordValues(db::Dataset& route, bool hasNext, PipelinePoint& p);

// The end-of-route rules: the first point of a main profile without an
// incoming pipe, and the route's last point.
void ApplyRouteEnds(PipelinePoint& p, bool connectionPointNamed);

// Levels derived from the read values (metres).
void DerivePointLevels(PipelinePoint& p, double invertFactor);

// Node width in metres: the node size for a point after the first, the outer
// node size at a branch's first node, else the node size.
double NodeWidthMetres(const PipelinePoint& p, std::int32_t profileNumber);

// Callout values from the levels; `relative` writes them against the design
// terrain.
CalloutValues ComputeCalloutValues(const PipelinePoint& p, bool relative);

// Drawing width of a pipe-jacking start shaft for the section length (M7) and
// the outgoing size (m).
double StartShaftWidth(std::int32_t sectionLength, double outgoingSize, double drawingFactorX);

}  // namespace generators
