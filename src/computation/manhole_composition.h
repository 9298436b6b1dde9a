#pragma once
// The make-up of the structure at a route node: the level of its cover, of
// its bottom and of its chamber bottom, and for manholes of a named system the
// stack of elements between cover and chamber (cover, cone or slab, rings of
// the shaft and of the chamber, reduction plate, bases), their heights,
// counts, outer sizes, codes and size texts, and the number of climbing steps.
// Precast manholes of 1000, 1200 and 1500 mm take their elements from the
// catalogue.

#include <array>
#include <optional>
#include <string>

#include "computation/manhole_catalog.h"
#include "database/level_entry.h"

namespace computation {

struct NodeCompositionInputs {
  std::string system;     // `Stat`
  std::string nodeType;   // `_Typ`
  std::string nodeKind;   // `_Rodz`
  double terrain = 0.0;   // `RTp`
  double levelA = 0.0;    // `RN4`: end level of the segment that ends here
  double sizeA = 0.0;     // `_ODn`
  double slopeA = 0.0;    // `RN3`
  std::optional<double> levelB;  // `_RW0`: start level of the next segment
  std::optional<double> sizeB;   // `_D0`
  double slopeB = 0.0;    // `ORN3`
  double nodeSize = 0.0;  // `_Dn` (as the previous size refresh left it)
  std::string sizeText;   // `Dn`: "B..." gives levels at the walls
  std::string coverEntry;   // `RC1`, or the configured point type's
  std::string bottomEntry;  // `RC2`, or the configured point type's
  // SK1..SK10 with the node-size defaults already applied (index 0 = SK1).
  std::array<std::string, 10> stackEntries;
  std::string fixedDepth;    // `Mat` of the node-size copy
  std::string chamberEntry;  // `Mat` of the node
  bool axisMode = false;
  double invertFactor = 0.0;  // lower placement factor
  bool firstNode = false;     // `PZ` 0
  bool joinedBranch = false;
  database::LevelEntryMode levelMode = database::LevelEntryMode::SmallNumbersRelative;
};

struct NodeComposition {
  // The level entries as stored back: unchanged, or their side letter alone
  // when the composition moved the level.
  std::optional<std::string> coverEntry;   // set: `RC1` is rewritten
  std::optional<std::string> bottomEntry;  // set: `RC2` is rewritten
  double cover = 0.0;          // `_RC1`
  double bottom = 0.0;         // `_RC2`
  double chamberBottom = 0.0;  // `_RC3`
  // Stack entries whose value the catalogue does not hold.
  bool clearTopEntry = false;    // `SK2`
  bool clearShaftEntry = false;  // `SK4`
  bool clearRingEntry = false;   // `SK6`
  std::array<double, 41> sk{};        // SK11..SK40 at their numbers
  std::array<std::string, 11> w{};    // W1..W10 at their numbers
  std::array<std::string, 11> sm{};   // Sm1..Sm10 at their numbers
};

// Steps of a climb of the given height.
int ClimbingSteps(double climb);

// Throws the number reader's conversion error for a malformed number in a
// level, size or stack entry.
NodeComposition ComposeNode(const NodeCompositionInputs& in, const ManholeElementCatalog& catalog);

}  // namespace computation
