#pragma once
// What the file diagnostics after an open need above the database: the
// computations that rebuild the fields a project file does not hold, and the
// main window's computation range and status. The computation and the shell
// implement them.

#include <cstdint>
#include <string>
#include <string_view>

namespace database {

// The rebuilding steps, each on the work cursors as they stand (the work
// project and profile, TrasaPom on a route record).
class FileDiagnosticsComputation {
 public:
  virtual ~FileDiagnosticsComputation() = default;
  // The label words of the automatic descriptions, once before the pass.
  virtual void PrepareDescriptionLabels() = 0;
  // N12 of TrasaPom's record recomputed from the coordinates (route model).
  virtual void RecomputeSegmentLength() = 0;
  // The descriptions of TrasaPom's record, in the order the pass calls them.
  virtual void BuildFittingDescription() = 0;
  virtual void BuildSegmentDescription() = 0;
  virtual void ApplyConfiguredDescription(const std::string& type, const std::string& kind) = 0;
  virtual void BuildNodeDescription(std::int32_t lastNodeKey) = 0;
  // Over the whole route of the work profile: chainage forwards, then the
  // segment values backwards.
  virtual void RebuildChainage() = 0;
  virtual void PropagateSegmentValues() = 0;
  // The description of the trench record on which WykopyPom stands.
  virtual void BuildTrenchDescription() = 0;
  // Every profile of the work project recomputed.
  virtual void RecomputeProjectProfiles() = 0;
};

class FileDiagnosticsWindow {
 public:
  virtual ~FileDiagnosticsWindow() = default;
  // The computation range: "bieżące" (current profile) or "wszystkie".
  virtual bool CurrentProfileRangeSelected() = 0;
  virtual void SelectComputationRange(bool currentProfileOnly) = 0;
  // The computation status text ("obowiązkowe").
  virtual void SetComputationStatus(std::string_view status) = 0;
  virtual void RepaintMainWindow() = 0;
};

}  // namespace database
