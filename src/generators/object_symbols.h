#pragma once
// Objects at the end of a pipe or beside it, drawn on "Budynki" (7): the
// slab of a pipe discharging into a ditch, the head wall and apron of an
// outlet or inlet, and the section of a building wall. Side "PRAWY" turns
// the slab and the apron to the drawing direction; a level jump (whole
// metres) lifts what stands against it.

#include <cstdint>
#include <string_view>

#include "generators/profile_context.h"

namespace generators {

// A ditch: the slab under the node bottom and the line up to the node top.
void DrawDitchSymbol(const ProfileContext& ctx, double x, double bottomY, double topY, std::string_view side,
                     std::int32_t levelJump);

// An outlet or inlet head: the head wall around the outgoing pipe (invert Y
// `invertY`, size `pipeSize` in vertical drawing units) and the apron.
void DrawOutletSymbol(const ProfileContext& ctx, double x, double bottomY, double topY, std::string_view side,
                      double invertY, double pipeSize, std::int32_t levelJump);

// A wall of `thickness` on a foundation of `foundationWidth` (metres) from
// bottomY to the top, drawn at a width that does not follow the horizontal
// scale. Side "SCIANA" is a plain wall ending at topY; any other wall rises
// 2 m over the higher of terrain and top and, unless the marker begins with
// "#", gets the floor mark at topY.
void DrawWallSection(const ProfileContext& ctx, double x, double thickness, double foundationWidth, double bottomY,
                     double topY, double terrainY, std::string_view marker, std::string_view side,
                     std::int32_t levelJump);

// A gutter, channel or box inlet with its connection pipe (size and wall
// `pipeSize`, `pipeWall`, metres) leaving the main at `axisLevel`; levels in
// metres. At the route's last point (pz equal to lastPz; the fittings on
// the pipe pass -1) it stands back from the point. `type` "RYNNA",
// "SKRZYNKA" or another; `kind` "ACO", "KORYTO", "PRZY BUD.", "WOLNOST" or
// another. Leaves "Węzły" (5) current once it has drawn its riser.
void DrawDrainInlet(const ProfileContext& ctx, std::int32_t pz, std::int32_t lastPz, double x, double outerSize,
                    double bottomLevel, double objectSize, double pipeSize, double pipeWall, double axisLevel,
                    double slope, double terrainLevel, double topLevel, std::string_view type, std::string_view kind);

}  // namespace generators
