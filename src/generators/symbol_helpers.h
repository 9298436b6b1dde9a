#pragma once
// Small symbols that the profile routines share: the bend angle at a node,
// arrow heads and arrows, the axis marker of an element, the elevation
// callout and the cross-sections of crossing utilities. Geometry only; all
// of it goes through the context's primitives. Angles are degrees,
// counter-clockwise from +X.

#include <cstdint>
#include <string_view>

#include "generators/profile_context.h"

namespace generators {

// The arc, arrow head and label of the angle at leg `leg` (1..4) of the node
// TrasaPom stands on; `flags` has bit k-1 set for each present leg k. Leaves
// layer 27 current.
void DrawBendAngle(const ProfileContext& ctx, std::int32_t flags, std::int32_t leg, double x, double y,
                   double radius, double angle, double backDirection, double legDirection);

// A closed arrow head with its tip at (x, y), pointing along `direction`
// (dir +1) or back (dir -1).
void DrawArrowHead(const ProfileContext& ctx, std::int32_t dir, double x, double y, double direction, double size);

// A line with a head: mode -1 a head 0.4 from the start pointing back, mode 0
// the flow head of the network kind, any other mode a head at the end.
void DrawDirectionArrow(const ProfileContext& ctx, std::int32_t mode, double x, double y, double length,
                        double direction, double width);

// A line of signed length turned by `rotation` from the vertical, with a
// head at its end (or, mode -1, at its middle pointing back).
void DrawVerticalArrow(const ProfileContext& ctx, std::int32_t mode, double x, double y, double length,
                       double rotation, double width);

// The axis marker of an element on layer 28: a reference arrow (mode 1), the
// arrow turned by `angle`, and for mode 1 the arc and the angle on layer 27.
void DrawVerticalMarker(const ProfileContext& ctx, std::int32_t mode, double x, double y, double length,
                        double angle, std::string_view kind);

// A level callout of (x, y): leader and shelf on layer 28, the value with two
// decimals on layer 27 in style 22 (styleChoice 0) or 23. hDir/vDir +1 or -1
// give the side and whether it rises.
void DrawElevationCallout(const ProfileContext& ctx, std::int32_t styleChoice, bool shortStem, double x, double y,
                          double objectWidth, double offset, double value, std::int32_t hDir, std::int32_t vDir);

// Cross-sections of crossing utilities; with the axis-cross option they add
// axis lines on layer 14 and then make `restoreLayer` current again.
void DrawCrossingCircle(const ProfileContext& ctx, std::int32_t restoreLayer, double x, double y, double radius,
                        double size, double wall, double hFactor);
void DrawCrossingBox(const ProfileContext& ctx, std::int32_t restoreLayer, double x, double y, double height,
                     double width, double hFactor);
// A vertical line of `length` metres with three crosses on it.
void DrawCrossedLine(const ProfileContext& ctx, double x, double y, double length);

}  // namespace generators
