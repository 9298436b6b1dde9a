#pragma once
// The profile's own inflow slot 1: the level, pipe size and size text with
// which the profile flows into the route it joins, and the inflow
// description in the three levels.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "computation/description_vocabulary.h"
#include "platform/db/dataset.h"

namespace computation {

// What slot 1 is built from.
struct InflowSlot1Inputs {
  std::string sizeText;       // t: the pipe's size text
  LevelTexts labels;          // l0, l1, l2: the first segment's description
  double pipeSize = 0;        // d
  double level = 0;
  std::string prefix;         // profile `Ozn1`: "", "-", "AUTO", "+text" or a free text
  std::string extra;          // profile `Ozn2`
  std::int32_t profil = 0;    // profile `Profil`
  std::int32_t projectWersja = 0;  // the project's description options
  bool sizeOnly = false;      // option "tylko wymiar odcinka"
};

// What slot 1 writes: empty optionals empty their fields.
struct InflowSlot1 {
  std::optional<double> rw1;          // `_RW1`
  std::optional<double> d1;           // `_D1`
  std::string rodz1;                  // `_Rodz1`
  std::array<std::string, 3> opis;    // `_Opis`, `_Opis1`, `_Opis2`
};

InflowSlot1 ComposeInflowSlot1(const InflowSlot1Inputs& in, const DescriptionLabels& labels);

// What the slot writer reads besides the profile row.
struct InflowSlotContext {
  const DescriptionVocabulary& vocabulary;
  std::span<const std::int32_t> optionFlags;
  std::int32_t projectWersja = 0;
  char decimalSeparator = '.';
};

// Writes slot 1 and its descriptions into the profile row under `profilePom`
// and posts it.
void WriteProfileInflowSlot1(db::Dataset& profilePom, const InflowSlotContext& ctx, std::string_view sizeText,
                             const LevelTexts& labels, double pipeSize, double level);

// Slot 1 from the first node of the work route: its level, and its pipe size
// for a joined branch or when its designation is entered (0 otherwise).
// Leaves `trasaPom` on the first node.
void UpdateConnectionInflow(db::Dataset& profilePom, db::Dataset& projektyPom, db::Dataset& trasaPom,
                            const InflowSlotContext& ctx);

}  // namespace computation
