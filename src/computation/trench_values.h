#pragma once
// The trench values and trench description texts of a segment: bedding,
// surround and wall tangent with the profile's and the project's values as
// defaults, the bottom width entered or computed, and the three forms of the
// trench description.

#include <cstdint>
#include <span>
#include <string>

#include "computation/description_vocabulary.h"

namespace database {
class TDP;
}

namespace computation {

struct TrenchTextInputs {
  std::string entry;         // OOzn1
  std::string type;          // OTyp
  std::string kind;          // ORodz
  bool widthEntered = false;  // ODw holds a number
  double width = 0;          // `_ODw`
  bool upperCase = false;    // "Wykopy *" of "Wielkie litery"
  std::int32_t projectWersja = 0;
  LevelTexts widthLabel;     // "szer.=" in the three forms
};

// The trench description in one form from OOzn1.
std::string TrenchDescriptionText(const TrenchTextInputs& in, DescriptionLevel level);

// On the record under WykopyPom (work project and profile located): the
// trench values and texts, posted.
void RebuildTrenchValues(database::TDP& dp, const DescriptionVocabulary& vocabulary,
                         std::span<const std::int32_t> optionFlags);

}  // namespace computation
