#pragma once
// Segment sizes and line 2 of the current node of the work route.

#include <cstdint>
#include <span>

#include "computation/description_vocabulary.h"
#include "computation/profile_description_facts.h"
#include "platform/db/dataset.h"

namespace database {
class TDP;
}

namespace computation {

struct SegmentDescriptionCursors {
  db::Dataset& trasaPom;     // current node; in edit state or editable
  db::Dataset& profilePom;   // the work profile
  db::Dataset& projektyPom;  // the work project
  ConfiguredDescriptionSource& descriptionRows;  // over `CfgTxtPom`
  // What the profile and the project say, when the caller has read it for
  // the whole route; null: read from the cursors.
  const ProfileDescriptionFacts* facts = nullptr;
};

// Writes `_ORC1`-`_ORC4`, `_ODn`, `_Dy`, `M10`, empties `OStat`, and writes
// line 2 in the three levels. Does not post.
void BuildSegmentDescription(const SegmentDescriptionCursors& c, DescriptionVocabulary& vocabulary,
                             std::span<const std::int32_t> optionFlags, char decimalSeparator);

// The same over the auxiliary module's work cursors.
void BuildSegmentDescription(database::TDP& dp, ConfiguredDescriptionSource& descriptionRows,
                             DescriptionVocabulary& vocabulary, std::span<const std::int32_t> optionFlags,
                             char decimalSeparator);

}  // namespace computation
