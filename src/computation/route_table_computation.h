#pragma once
// The network computation as the route and segment table events call it:
// the trench values of a segment and the steps after a route record was
// deleted, on the work cursors as they stand.

#include "computation/description_vocabulary.h"
#include "computation/file_computation.h"
#include "computation/terrain_object_relocation.h"
#include "database/main_window_state.h"
#include "database/route_update_state.h"
#include "database/services/entry_form_services.h"
#include "database/drawing_config.h"
#include "database/services/message_service.h"
#include "database/services/route_table_services.h"

namespace database {
class TDP;
class WaitNotice;
}

namespace computation {

struct RouteTableComputationContext {
  database::TDP& dp;
  database::MessageService& messages;
  // The current project's option words.
  const database::DrawingConfig& drawingConfig;
  DescriptionVocabulary& vocabulary;
  // Labels, chainage, segment values, reference level and the profile's
  // recomputation are the file computation's own.
  FileComputation& file;
  TerrainAndObjectRelocation& relocation;
  // What the shift of the following nodes after a deletion uses.
  database::RouteUpdateState& route;
  database::MainWindowState& window;
  database::RouteChangeReport& report;
  // Told while the items of a joined segment are placed again; may be null.
  database::WaitNotice* wait = nullptr;
};

class RouteTableComputationAdapter : public database::RouteTableComputation {
 public:
  explicit RouteTableComputationAdapter(RouteTableComputationContext ctx) : ctx_(ctx) {}

  void RebuildTrenchValues() override;
  void RelocateTerrainAndObjects() override { ctx_.relocation.RelocateTerrainAndObjects(); }
  void RebuildRouteChainage() override { ctx_.file.RebuildChainage(); }
  void InitDescriptionLabels() override { ctx_.file.PrepareDescriptionLabels(); }
  void ComputeSegmentGeometry() override;
  // After a deletion: the following nodes shift, the terrain points and
  // objects of the joined segment are placed proportionally and counted for
  // the correction hint.
  void UpdateObjectPositions(int mode, std::int32_t fromKey, std::int32_t toKey) override;
  void PropagateSegmentValues() override { ctx_.file.PropagateSegmentValues(); }
  void InterpolateRouteTerrain(int limit, bool force) override;
  void ComputeReferenceLevel() override { ctx_.file.ComputeComparisonLevel(); }
  void RecalculateProfile(int callerCode) override { ctx_.file.RecomputeProfile(callerCode); }

 private:
  RouteTableComputationContext ctx_;
};

}  // namespace computation
