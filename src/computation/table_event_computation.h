#pragma once
// The network computation as the project and profile table events call it:
// reference level and terrain of the work profile, the structure analysis,
// the profile's inflow slot, and the connections between profiles.

#include "computation/description_vocabulary.h"
#include "computation/profile_connections.h"
#include "database/drawing_config.h"
#include "database/services/open_file_services.h"
#include "database/services/profile_table_services.h"

namespace computation {

struct TableEventComputationContext {
  ProfileConnectionsContext connections;
  // The current project's option words.
  const database::DrawingConfig& drawingConfig;
  DescriptionVocabulary& vocabulary;
  database::NetworkStructureAnalysis& analysis;
};

class TableEventComputation : public database::ProfileTableComputation {
 public:
  explicit TableEventComputation(TableEventComputationContext ctx) : ctx_(ctx) {}

  void ComputeReferenceLevel() override;
  void InterpolateRouteTerrain(int limit) override;
  void AnalyseNetworkStructure() override { ctx_.analysis.AnalyseNetworkStructure(); }
  void UpdateConnectionInflow() override;
  bool FindRouteConnections() override;
  void DeleteConnectedProfiles() override { computation::DeleteConnectedProfiles(ctx_.connections); }
  void SelectProfileByNumber(std::int32_t nr) override { computation::SelectProfileByNumber(ctx_.connections, nr); }
  void UpdateInflowAtReceivingPoint(std::int32_t collector, std::int32_t profile, std::int32_t branch,
                                    const std::string& slotWord, const std::string& pointName) override {
    computation::UpdateInflowAtReceivingPoint(ctx_.connections, collector, profile, branch, slotWord, pointName);
  }

 private:
  TableEventComputationContext ctx_;
};

}  // namespace computation
