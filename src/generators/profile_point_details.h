#pragma once
// The details the pipeline walk draws at each route point of a profile:
// node connection pieces, inlets, cascades and inner details, the fittings
// and objects of points that are no nodes, the connection schema, and the
// node descriptions and inflows. DrawPipelineProfile draws through it.

#include "generators/node_descriptions.h"
#include "generators/pipeline_profile.h"

namespace generators {

class ProfilePointDetails : public PipelinePointDetails {
 public:
  void DrawConnectionPieces(const ProfileContext& ctx, const PipelinePoint& p) override;
  void DrawInletNode(const ProfileContext& ctx, const computation::NodeRecord& node, const PipelinePoint& p) override;
  void DrawNodeInterior(const ProfileContext& ctx, PipelinePoint& p) override;
  void DrawPointFitting(const ProfileContext& ctx, const PipelinePoint& p, SupportChains& supports) override;
  bool DrawConnectionSchema(const ProfileContext& ctx, const PipelinePoint& p, double x, double y) override;
  double DrawNodeDescriptions(const ProfileContext& ctx, const PipelinePoint& p) override;
  void EndPoint(const ProfileContext& ctx, const PipelinePoint& p, double extent) override;

 private:
  DescriptionTracker descriptions_;
};

}  // namespace generators
