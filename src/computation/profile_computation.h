#pragma once
// Recomputation of the work profile: the node descriptions, the invert
// levels, drops and slopes of every segment, the profile's inflow slot 2 and
// the values the segments carry, all through the work cursors.

#include <cstdint>
#include <string>
#include <string_view>

#include "computation/description_vocabulary.h"
#include "computation/placement_factors.h"
#include "computation/slope_limits.h"
#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/services/message_service.h"
#include "platform/db/dataset.h"

namespace database {
class TDP;
}

namespace computation {

// What the last computation left for the object placement and the drawing.
struct ProfileComputationState {
  SlopeLimits slopeLimits;
  PlacementFactors placementFactors;
};

// Refreshes every automatic value of the node under the work route cursor
// (its description parts, sizes and dimensions). The node is left on the
// cursor, posted or in edit state.
class PointDescriptionRefresh {
 public:
  virtual ~PointDescriptionRefresh() = default;
  virtual void RefreshPointDescriptions(std::int32_t lastNodePZ) = 0;
};

// The cursors a recomputation reads and writes.
struct ProfileComputationCursors {
  db::Dataset& projektyPom;  // the work project
  db::Dataset& profilePom;   // the work profile
  db::Dataset& trasaPom;     // its nodes
  db::Dataset& trasaAll;     // every route record of it
  db::Dataset& obiektyPom;   // its objects (fittings at the nodes)
  ConfiguredDescriptionSource& descriptionRows;  // the project's description rows
  db::Dataset* trasaSpr = nullptr;  // second node cursor, refreshed at the end
};

// What a recomputation uses besides the cursors.
struct ProfileComputationEnvironment {
  database::MainWindowState& state;
  database::MessageService& messages;
  DescriptionVocabulary& vocabulary;
  ProfileComputationState& results;
  // The node refresh; null runs the description side's own refresh over the
  // cursors, with the placement factors of this computation.
  PointDescriptionRefresh* pointDescriptions = nullptr;
  database::OptionFlagTable optionFlags{};
  std::string levelReferenceLetter;  // by option word 15: "D", "O", "S", "L"
  std::string openedFileVersion;     // tag of the file opened last
  char decimalSeparator = '.';
};

// Who asks for a recomputation; the number is named in the service message.
enum class RecalculationCaller : int {
  ProfileParameters = 1,
  RouteRecordDeleted = 2,
  AllProfiles = 3,
  CurrentProfile = 4,
  AfterCopy = 5,
  ChainageShift = 8,
  RouteUpdate = 9,
  TerrainPointUpdate = 11,
  NewProfileRoute = 12,
  EditorA = 16,
  EditorB = 17,
};

// The guard at the start of a computation that must run in a busy period:
// with BusyFlag clear it logs and shows the service message naming `text`
// and sets the flag; while the flag is set it says nothing.
void ReportCalculationCondition(database::MainWindowState& state, database::MessageService& messages,
                                std::string_view text);

// Slope and depth limits of the profile under `profilePom` with the project's
// fallbacks. Throws the number reader's conversion error for a limit that is
// no number.
SlopeLimits ReadSlopeLimits(db::Dataset& profilePom, db::Dataset& projektyPom);

// Recomputes the work profile. A route without nodes is left alone. BusyFlag
// is held for the whole computation and given back as it was found, also
// when an entry that is no number stops the computation with the number
// reader's conversion error (the levels computed up to there are written).
// Leaves `trasaPom` on the first node.
void RecalculateProfile(const ProfileComputationCursors& cursors, ProfileComputationEnvironment& env,
                        RecalculationCaller caller);

// The same over the auxiliary module's work cursors.
void RecalculateProfile(database::TDP& dp, ProfileComputationEnvironment& env, RecalculationCaller caller);

}  // namespace computation
