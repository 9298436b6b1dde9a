#pragma once
// Crossing utilities (objects "uzbr"): another network or a surface feature
// crossing the profile. From the engineer's short entries and the configured
// utility row: normalised type and kind, class, size and height, terrain at
// the crossing, axis, bottom and top level, and the two description lines in
// the three levels.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "computation/description_vocabulary.h"
#include "computation/object_computation.h"

namespace computation {

// The level reference the level step chose ("Ro" axis, "Rd" bottom) and the
// marker ("#" suppresses the level in the description, "~", "^" or empty),
// carried to the description step.
struct CrossingLevelState {
  std::string tag = "Ro";
  std::string marker;
};

void ClassifyCrossingUtility(const ObjectComputationContext& ctx, int terrainCount);
void ComputeCrossingLevels(const ObjectComputationContext& ctx, int terrainCount, CrossingLevelState& state);
void BuildCrossingDescriptions(const ObjectComputationContext& ctx, const CrossingLevelState& state);

struct CrossingLineInputs {
  std::string_view entry;  // line 1 entry
  DescriptionLevel level = DescriptionLevel::Full;
  std::int32_t classBit = 0;
  std::string_view designation, kindWord, typeWord, statusWord;
  std::string_view bottomLabel, axisLabel, lengthLabel, widthLabel;
  std::string_view kind, type;  // normalised
  std::string_view tag, marker;
  double height = 0, size = 0;
  double axisLevel = 0, bottomLevel = 0;  // `_RC1`, `_RC2`
  bool showSize = false;
  bool bothLevelEntries = false;  // `RC1` and `RC2` both typed
};

// `configuredOpis1` is the utility copy's text; "-" and an individual entry
// clear it.
std::string CrossingDescriptionLine1(const CrossingLineInputs& in, std::string& configuredOpis1,
                                     std::span<const std::int32_t> optionFlags, std::int32_t projectWersja);

// Every step of the current crossing utility, and its configured-values
// flags (`ONr`). The record is left in edit state.
void UpdateCrossingUtility(const ObjectComputationContext& ctx, int terrainCount);

}  // namespace computation
