#pragma once
// The state of the profile being drawn. The sheet generator sets it per
// profile before the profile drawing routines run; the routines read it and
// step the comparison level while they walk the route. One generation runs
// to its end before another starts, so one instance serves both the preview
// run and the file run.
//
// It extends output::ProfileLevels, the part that the view's elevation
// transform and the profile marks read: the context points the view at the
// state, so the comparison level stepped here is the one ElevationToY uses.

#include <cstdint>

#include "output/drawing_view.h"

namespace generators {

struct ProfileDrawingState : output::ProfileLevels {
  // Inherited: comparisonLevel (whole metres, in force at the point being
  // drawn; the sheet generator sets it to initialComparisonLevel at the start
  // of each profile, the walking routines step it) and profileStartX (drawing
  // X at which the drawn range of the current profile begins).

  // --- the drawn range --------------------------------------------------------
  bool rangeStartSet = false;  // the range starts at a chosen route point
  bool rangeEndSet = false;    // the range ends at a chosen route point
  double startPointPZ = 0.0;   // PZ (whole cm) of the first drawn route point; 0 from the start
  double endPointPZ = 0.0;     // PZ of the last drawn route point; by default the route's last
  double startChainage = 0.0;  // m, chainage of the first drawn point; 0 by default
  double endChainage = 0.0;    // m, chainage of the last drawn point; by default the route's last

  // --- lengths and chainage labels --------------------------------------------
  double routeLength = 0.0;         // m, chainage of the profile's last route point, whatever is drawn
  double chainageOrigin = 0.0;      // m, the profile's own start chainage (or -endChainage for kind "K")
  double chainageBase = 0.0;        // m, chainage written at the profile's first point
  double totalDrawingLength = 0.0;  // m, sum of routeLength over the profiles drawn so far in this run

  // --- placement on the sheet ---------------------------------------------------
  double sheetBottomY = 0.0;    // Y of the lower edge of the sheet content below the table
  double profileEndX = 0.0;     // drawing X where the drawn range of the last profile ends
  double profileOriginX = 0.0;  // drawing X of the first profile of the current row
  bool rowHeaderDrawn = false;  // the caption column and header of the current row exist

  // --- comparison levels --------------------------------------------------------
  std::int32_t initialComparisonLevel = 0;  // whole metres: the profile's RTp rounded
  std::int32_t levelJump = 0;  // whole metres: new minus previous level at the current point, else 0
  bool hasLevelChanges = false;  // some terrain record of the profile changes the comparison level

  // --- table values -------------------------------------------------------------
  // X of the last point whose value went into the profile table; the ground
  // lines reset it at the start of each profile.
  double lastTableValueX = 0.0;

  // --- pipe reference and direction -----------------------------------------
  // Fractions of a pipe's outer size above and below its reference level:
  // 0.5 and 0.5 for axis levels, 1.0 and 0.0 for invert levels.
  double crownFactor = 1.0;
  double invertFactor = 0.0;
  std::int32_t profileDirection = 1;  // +1; -1 for a profile of kind "K" drawn against the chainage

  // The project's level field (Kt, read as an integer): non-zero means axis
  // levels. Every caller that sets the two factors goes through this rule.
  void setLevelReference(std::int32_t kt) {
    crownFactor = kt != 0 ? 0.5 : 1.0;
    invertFactor = kt != 0 ? 0.5 : 0.0;
  }
};

}  // namespace generators
