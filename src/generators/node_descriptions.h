#pragma once
// The vertical description texts at a route point: the node's description
// (with its bend angle when the options ask for it), and for every inflow
// joining the route there its description and a cross-section mark of the
// inflow pipe.

#include <optional>
#include <string_view>

#include "generators/pipeline_point.h"
#include "generators/profile_context.h"

namespace generators {

// Up to two lines of the three texts, chosen by the project's description
// bits, written rotated at X + offset and one step (the style's height +
// 0.8) further; with `advance` the offset grows by a step per line written.
void DrawStackedVerticalTexts(const ProfileContext& ctx, bool advance, std::int32_t layer, std::int32_t style,
                              std::int32_t justification, double x, double y, double& offset, std::string_view a,
                              std::string_view b, std::string_view c);

// The cross-section of an inflow of size `d` and `wall` (metres) with its
// axis at y, and with `connect` the lines joining it to the main pipe's crown
// or invert (crownY, invertY) when it lies above or below it. `chainage` is
// the point's; at the route's start nothing is joined.
void DrawInflowMark(const ProfileContext& ctx, bool connect, bool visible, std::int32_t restoreLayer, double x,
                    double y, double crownY, double invertY, double d, double wall, double hFactor, double chainage);

// What the descriptions of one point need of the point before it.
struct DescriptionTracker {
  std::optional<double> prevX;  // description X of the previous point
  double prevExtent = 0;        // its description extent
};

// The node description and the inflows of the point; the extent of the node
// description, 0 when the point has none.
double DrawNodeDescriptions(const ProfileContext& ctx, const PipelinePoint& p, const DescriptionTracker& previous);

// The end of a point: the description X and extent the next point sees.
void EndPointDescriptions(const ProfileContext& ctx, const PipelinePoint& p, double extent,
                          DescriptionTracker& tracker);

}  // namespace generators
