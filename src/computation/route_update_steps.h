#pragma once
// The route update's steps over the auxiliary module's work cursors: each
// runs the computation's own routine (geometry, terrain, segments,
// descriptions, profile) on the cursors as they stand.

#include <string>

#include "computation/file_computation.h"
#include "computation/route_update.h"
#include "computation/terrain_object_relocation.h"
#include "database/services/route_update_services.h"

namespace computation {

struct RouteUpdateStepsContext {
  // Work cursors, window state, messages, option words, label words and
  // the last computation's results, shared with the file layer's adapter.
  FileComputationContext computation;
  db::Dataset& trasa;    // the user's route table
  db::Dataset& profile;  // the user's profile table
  database::RouteUpdateState& state;
  database::WaitNotice& wait;
  database::NodeNameCheck& names;
  RouteUpdateHost& host;
  TerrainAndObjectRelocation& relocation;
  database::RouteChangeReport& report;
};

class CursorRouteUpdateSteps : public RouteUpdateSteps {
 public:
  explicit CursorRouteUpdateSteps(RouteUpdateStepsContext ctx) : ctx_(ctx), files_(ctx.computation) {}
  const RouteUpdateStepsContext& context() const { return ctx_; }

  void InitDescriptionLabels() override { files_.PrepareDescriptionLabels(); }
  void FillNewRoutePoint(std::string_view kind, int& editCode) override;
  void RebuildRouteChainage() override { files_.RebuildChainage(); }
  void UpdateExistingTerrainAtNode(int limit) override;
  void UpdateDesignTerrainAtNode(int limit) override;
  void ApplyDistanceEdit() override;
  void ApplyDeflectionEdit() override;
  void ApplyCoordinateEdit() override;
  void JoinPointDescriptionParts() override;
  // The nodes shift; the terrain points and objects follow when the
  // relocation bound here can follow a route change.
  void ShiftRouteAfterNodeMove() override;
  void InterpolateRouteTerrain(int limit, bool force) override;
  void ReconcileSegmentInputs(SegmentInput edited) override;
  void RebuildNodeDescriptions(std::int32_t lastNodePZ) override;
  void ComputeReferenceLevel() override { files_.ComputeComparisonLevel(); }
  void RecalculateProfileAndObjects() override;
  void PropagateSegmentValues() override { files_.PropagateSegmentValues(); }
  bool FindRouteConnections() override;
  void RecalculateProfile(RecalculationCaller caller) override { files_.RecomputeProfile(static_cast<int>(caller)); }
  void RelocateTerrainAndObjects() override { ctx_.relocation.RelocateTerrainAndObjects(); }
  double InterpolateTerrainAt(int limit, std::string_view kind, double x) override;

 private:
  database::TDP& dp() { return ctx_.computation.dp; }
  const database::OptionFlagTable& optionFlags() const { return ctx_.computation.drawingConfig.optionFlags; }

  RouteUpdateStepsContext ctx_;
  FileComputation files_;
};

// The route update as the main data module's table events call it: the
// dispatcher over the steps above.
class RouteUpdateComputation : public database::RouteUpdate {
 public:
  RouteUpdateComputation(RouteUpdateStepsContext steps, db::Dataset& wykopy, RouteUpdateForms forms)
      : steps_(steps), wykopy_(wykopy), forms_(std::move(forms)) {}

  void UpdateRouteAfterEdit(int editCode, const std::string& sheetName, bool forceTerrain) override {
    computation::UpdateRouteAfterEdit(context(), editCode, sheetName, forceTerrain);
  }
  void UpdateTerrainPointAfterEdit(int editCode) override {
    computation::UpdateTerrainPointAfterEdit(context(), editCode);
  }
  void HandleRoutePointChange(int editCode, int pointKind) override {
    computation::HandleRoutePointChange(context(), editCode, pointKind);
  }

 private:
  RouteUpdateContext context();

  CursorRouteUpdateSteps steps_;
  db::Dataset& wykopy_;
  RouteUpdateForms forms_;
};

}  // namespace computation
