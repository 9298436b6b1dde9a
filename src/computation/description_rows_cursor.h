#pragma once
// The configured description rows read through the description cursor of the
// work project (`CfgTxtPom` over "Baza12.db"), and the label inputs read from
// the work project's row.

#include <cstdint>
#include <span>

#include "computation/description_vocabulary.h"
#include "platform/db/dataset.h"

namespace computation {

// Sets the cursor's filter to the kind (and letter index) and reads its rows;
// the filter stays set, as the lookups leave it.
class CursorDescriptionRows : public ConfiguredDescriptionSource {
 public:
  explicit CursorDescriptionRows(db::Dataset& cfgTxtPom) : cursor_(cfgTxtPom) {}
  std::vector<ConfiguredDescription> filtered(int kind, std::optional<int> letterIndex) override;

 private:
  db::Dataset& cursor_;
};

// The utility lookup keyed by the current object of `obiektyPom` (its `Typ`
// and `Rodz`).
bool ApplyUtilityDescription(DescriptionVocabulary& vocabulary, ConfiguredDescriptionSource& rows,
                             db::Dataset& obiektyPom);

// Flow (`ODC` N7) and level reference (`Kt` N13) of the project row the
// cursor stands on, with the drawing option words.
LabelInputs LabelInputsOf(db::Dataset& projektyPom, std::span<const std::int32_t> optionFlags);

// The label words of the work project, read through its description cursor:
// what every description builder and drawing run prepares before it starts.
void PrepareDescriptionLabels(DescriptionVocabulary& vocabulary, db::Dataset& cfgTxtPom, db::Dataset& projektyPom,
                              std::span<const std::int32_t> optionFlags);

}  // namespace computation
