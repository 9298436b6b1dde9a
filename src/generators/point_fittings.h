#pragma once
// A route point that is no node may still carry a fitting or an object on
// the route itself (a valve, pump, street box, coupling, building, outlet,
// hydrant, inlet, post, support, a symbol file ...). It is drawn by the
// point's node type and kind on the layer the walk made current ("Węzły").

#include "generators/pipeline_point.h"
#include "generators/pipeline_table_values.h"
#include "generators/profile_context.h"

namespace generators {

// The larger of the two connection sizes, at most 0.15 m.
double CappedConnectionSize(double a, double b);

// The fitting or object of the point; support points also extend the
// support-distance chains of the table.
void DrawPointFitting(const ProfileContext& ctx, const PipelinePoint& p, SupportChains& supports);

}  // namespace generators
