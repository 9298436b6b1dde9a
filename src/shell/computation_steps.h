#pragma once
// The recomputation steps carried out by the network computation on the work
// cursors, with the description vocabulary and the results of the last
// profile computation that the application object keeps for the whole run.

#include <string>

#include "computation/description_vocabulary.h"
#include "computation/terrain_object_relocation.h"
#include "computation/profile_computation.h"
#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/services/message_service.h"
#include "database/work_cursors.h"
#include "shell/profile_recompute.h"

namespace shell {

struct ComputationStepsInputs {
  database::TDP& dp;
  database::MainWindowState& state;
  database::MessageService& messages;
  // The current project's drawing configuration (its option words).
  const database::DrawingConfig& drawingConfig;
  // The version tag of the file opened last.
  const std::string& openedFileVersion;
  computation::TerrainAndObjectRelocation& relocation;
  // Label words and configured copies shared by the description builders.
  computation::DescriptionVocabulary& vocabulary;
  // What the last profile computation left (the application object keeps
  // it for the object placement and the drawing).
  computation::ProfileComputationState& results;
};

class ComputationSteps : public ProfileRecomputeSteps {
 public:
  explicit ComputationSteps(ComputationStepsInputs in) : in_(in) {}

  void PrepareDescriptionLabels() override;
  void InterpolateTerrain() override;
  void RecalculateProfile(RecomputeMode mode) override;
  void UpdateConnectionInflow() override;
  void RelocateTerrainAndObjects() override;

 private:
  ComputationStepsInputs in_;
};

}  // namespace shell
