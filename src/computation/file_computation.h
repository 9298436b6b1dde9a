#pragma once
// The network computation as the project-file layer calls it: the rebuild
// of what a project file does not hold (route geometry, descriptions, node
// dimensions, segment values) and the computation of a new profile's
// starting route. Each call runs the computation's own routine on the work
// cursors as they stand.

#include <cstdint>
#include <functional>
#include <string>

#include "computation/description_rows_cursor.h"
#include "computation/description_vocabulary.h"
#include "computation/network_structure.h"
#include "computation/profile_computation.h"
#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/services/config_set_services.h"
#include "database/services/file_diagnostics_services.h"
#include "database/services/message_service.h"

namespace database {
class TDP;
}

namespace computation {

struct FileComputationContext {
  database::TDP& dp;
  database::MainWindowState& state;
  database::MessageService& messages;
  // The current project's drawing configuration: its option words steer
  // the descriptions and the computation.
  const database::DrawingConfig& drawingConfig;
  // Label words and configured copies shared by the description builders.
  DescriptionVocabulary& vocabulary;
  // What the last profile computation left (the node descriptions read its
  // placement factors).
  ProfileComputationState& results;
  // The tag of the file opened last (the profile computation reads it).
  const std::string& openedFileVersion;
};

class FileComputation : public database::FileDiagnosticsComputation, public database::NewRouteComputation {
 public:
  explicit FileComputation(FileComputationContext ctx);

  // Every profile of the work project recomputed: the shell's recomputation
  // command, set where the shell builds it. Until then nothing is done.
  std::function<void()> recomputeProjectProfiles;

  // --- after an open or append ------------------------------------------
  void PrepareDescriptionLabels() override;
  void RecomputeSegmentLength() override;
  void BuildFittingDescription() override;
  void BuildSegmentDescription() override;
  void ApplyConfiguredDescription(const std::string& type, const std::string& kind) override;
  void BuildNodeDescription(std::int32_t lastNodeKey) override;
  void RebuildChainage() override;
  void PropagateSegmentValues() override;
  // The trench values and texts of the segment under WykopyPom.
  void BuildTrenchDescription() override;
  void RecomputeProjectProfiles() override;

  // --- a new profile's starting route ------------------------------------
  void RefreshRecordDescriptions(std::int32_t lastNodeKey) override;
  void ComputeComparisonLevel() override;
  void RecomputeProfile(int editCode) override;

 private:
  const database::OptionFlagTable& optionFlags() const { return ctx_.drawingConfig.optionFlags; }

  FileComputationContext ctx_;
  CursorDescriptionRows rows_;
};

// What the project-file layer is given, made together where the work
// cursors exist.
class FileComputationSet {
 public:
  FileComputationSet(FileComputationContext c, NetworkStructureContext n) : computation(c), analysis(std::move(n)) {}
  FileComputation computation;
  NetworkStructureAnalyser analysis;
};

}  // namespace computation
