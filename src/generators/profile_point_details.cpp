/*
 * Forwards each detail of a route point to the free routine that draws it. The methods hold no
 * state of their own except descriptions_, which DrawNodeDescriptions and EndPoint both pass on.
 */
#include "generators/profile_point_details.h"

#include "generators/node_details.h"
#include "generators/point_fittings.h"
#include "generators/profile_routines.h"

namespace generators {

void ProfilePointDetails::DrawConnectionPieces(const ProfileContext& ctx, const PipelinePoint& p) {
  DrawNodeConnectionPieces(ctx, p);
}

void ProfilePointDetails::DrawInletNode(const ProfileContext& ctx, const computation::NodeRecord& node,
                                        const PipelinePoint& p) {
  DrawInletStructure(ctx, node, p);
}

void ProfilePointDetails::DrawNodeInterior(const ProfileContext& ctx, PipelinePoint& p) {
  // Must come before the drawing call, which then works on the point as this step leaves it.
  ApplyCascadeKind(p);
  DrawNodeInteriorDetails(ctx, p);
}

void ProfilePointDetails::DrawPointFitting(const ProfileContext& ctx, const PipelinePoint& p,
                                           SupportChains& supports) {
  // The qualifier is needed: inside the class the plain name finds this method, which would call
  // itself without end.
  generators::DrawPointFitting(ctx, p, supports);
}

bool ProfilePointDetails::DrawConnectionSchema(const ProfileContext& ctx, const PipelinePoint&, double x, double y) {
  return generators::DrawConnectionSchema(ctx, x, y, true);
}

double ProfilePointDetails::DrawNodeDescriptions(const ProfileContext& ctx, const PipelinePoint& p) {
  return generators::DrawNodeDescriptions(ctx, p, descriptions_);
}

void ProfilePointDetails::EndPoint(const ProfileContext& ctx, const PipelinePoint& p, double extent) {
  EndPointDescriptions(ctx, p, extent, descriptions_);
}

}  // namespace generators
