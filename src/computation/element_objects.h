#pragma once
// Elements (objects "elem") and the coupled element any object may carry
// ("Element II"): normalised type and kind, size, width and length, the
// axis, bottom and top level at the network pipe, and the two description
// lines with the label direction. Side 0 is the main element, side 1 the
// coupled one.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "computation/description_vocabulary.h"
#include "computation/object_computation.h"

namespace computation {

void ComputeElementSize(const ObjectComputationContext& ctx, int side);
void ComputeElementLevels(const ObjectComputationContext& ctx, int terrainCount, int side);
void BuildElementDescriptions(const ObjectComputationContext& ctx, int side);

// The main element of an "elem" object, and its configured-values flags.
void UpdateElement(const ObjectComputationContext& ctx, int terrainCount);
// The coupled element of any object; without a coupled type its computed
// fields are cleared.
void UpdateCoupledElement(const ObjectComputationContext& ctx, int terrainCount);

struct ElementLineInputs {
  std::string_view entry1, entry2;  // line 1 and line 2 entries
  DescriptionLevel level = DescriptionLevel::Full;
  std::string_view designation, kindEntry, typeEntry, status;
  std::string_view type;  // normalised T
  double size = 0, length = 0;
  bool upperCase = false;  // "Elementy *" of the "Wielkie litery" group
};

// `configuredOpis1` is the side's configured text; "-" and an individual
// line 1 entry clear it.
std::string ElementDescriptionLine1(const ElementLineInputs& in, std::string& configuredOpis1,
                                    std::int32_t projectWersja);
std::string ElementDescriptionLine2(const ElementLineInputs& in, const std::string& configuredOpis1,
                                    std::int32_t projectWersja);

}  // namespace computation
