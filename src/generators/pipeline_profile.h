#pragma once
// The pipeline walk of one profile: every route point of the drawn range in
// chainage order, with its node, labels and table values. What a point needs
// of the fittings, node details, schemas and descriptions goes through
// PipelinePointDetails, whose default draws nothing.

#include <vector>

#include "computation/manhole_composition_cursor.h"
#include "generators/pipeline_point.h"
#include "generators/pipeline_table_values.h"
#include "generators/profile_context.h"

namespace generators {

// The parts of a route point that the node details, fittings, schemas and
// node descriptions draw. The walk calls them in its order; each default
// draws nothing.
class PipelinePointDetails {
 public:
  virtual ~PipelinePointDetails() = default;
  // Connection pieces of a node by its index letters ("U", "Z"), before the
  // structure.
  virtual void DrawConnectionPieces(const ProfileContext&, const PipelinePoint&) {}
  // A node of type "WPUST": the gully or the drain inlet instead of a manhole.
  virtual void DrawInletNode(const ProfileContext&, const computation::NodeRecord&, const PipelinePoint&) {}
  // After the structure: cascade drop pipes and the inner details of the
  // special node kinds; may turn the point's node kind into a cascade.
  virtual void DrawNodeInterior(const ProfileContext&, PipelinePoint&) {}
  // A point that is no node: its fitting or object; support points mark the
  // support chains.
  virtual void DrawPointFitting(const ProfileContext&, const PipelinePoint&, SupportChains&) {}
  // The node's connection schema at (x, y); true when it drew a connection.
  virtual bool DrawConnectionSchema(const ProfileContext&, const PipelinePoint&, double, double) { return false; }
  // Node descriptions and inflows; the extent of the node description, 0 for
  // none.
  virtual double DrawNodeDescriptions(const ProfileContext&, const PipelinePoint&) { return 0.0; }
  // The end of a point: its description step, with this point's extent.
  virtual void EndPoint(const ProfileContext&, const PipelinePoint&, double) {}
};

// Walks the route points of the current work profile within the drawn range
// and draws them; raises `top` to every node top and raised name. With
// `points` each drawn point's values are appended to it.
void WalkPipelineProfile(const ProfileContext& ctx, double& top, PipelinePointDetails& details,
                         std::vector<PipelinePoint>* points = nullptr);

// The structure of a node point on layer 5: the manhole (or the details'
// inlet), a start shaft's outline, the elevation callouts and the node axis.
void DrawPipelineNode(const ProfileContext& ctx, const computation::NodeRecord& node, PipelinePoint& p,
                      PipelinePointDetails& details);

// The zoom window of a script file around the point (hatched sections only).
void EmitPointZoom(const ProfileContext& ctx, double x);

}  // namespace generators
