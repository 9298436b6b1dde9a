#pragma once
// Dimensions of a route node or a fitting object: the size it is drawn and
// described with (diameter or width of a manhole, chamber, tank, gully,
// hydrant symbol or fitting), its second dimension, a horizontal offset and
// the size text. The size comes from the engineer's size entry ("1200",
// "B1500", "M1,2", "U", "Z600", "K45" ...), the configured size of the point
// type, the project's default, or the rules per type word, which use the pipe
// sizes and levels at the node; a fitting at a drop is sized from the drop,
// the pipes and a bend angle.

#include <cstdint>
#include <optional>
#include <string>

#include "database/level_entry.h"

namespace computation {

// Type words of the fittings group.
bool isFittingGroupType(std::string_view type);

struct NodeDimensionInputs {
  bool fittingObject = false;   // a fitting object ("Armatura"), else a route node
  std::int32_t key = 0;         // a: `PZ` of the node (0 = first node); fitting: Mb x 100
  std::int32_t lastNodeKey = 0; // `PZ` of the last node of the route
  std::string systemWord;       // `Stat` of the node; empty for a fitting object
  std::string type;             // T: `_Typ`, already defaulted when empty
  std::string kind;             // K: `_Rodz`
  std::string sizeEntry;        // s: `Dn` as the record holds it
  std::string configuredSize;   // `Dn` of the configured point type (kind 2)
  std::string defaultPointType; // the project's type keyword
  std::string projectDw;        // the project's `Dw`: default size entry
  double incomingSize = 0.0;    // D
  double incomingLevel = 0.0;   // L
  double incomingSlope = 0.0;   // S
  std::optional<double> outgoingSize;   // `_D0` when its text is not empty
  double outgoingSlope = 0.0;           // S2 (a fitting object: S)
  std::optional<double> outgoingLevel;  // `_RW0` when its text is not empty
  bool joinedBranch = false;    // the work profile joins another route as a branch
  bool heatingNetwork = false;  // network kind index 2
  double lowerFactor = 0.0;     // lower placement factor
  // Hydrant rule at the last node.
  std::string levelEntry;       // `RC2` of the node
  double terrain = 0.0;         // `RTp`
  double pipeSize = 0.0;        // `_ODn`
  double pipeLevel = 0.0;       // `RN4`
  database::LevelEntryMode levelMode = database::LevelEntryMode::SmallNumbersRelative;
};

struct NodeDimensions {
  double size = 0.0;    // `_Dn`
  double second = 0.0;  // `_Dw`
  double offset = 0.0;  // `_Dx` (route node only)
  std::string index;    // `Index`: the size text after its defaults (route node only)
  bool clearSizeEntry = false;  // the node's `Dn` is emptied
  bool tooSmall = false;        // the node's `Stat` becomes "???"
};

// Marker of a manhole too small for its system.
inline constexpr std::string_view kTooSmallSystem = "???";

// Throws the conversion error of the number reader for a malformed number in
// the size entry or the level entry.
NodeDimensions ComputeNodeDimensions(const NodeDimensionInputs& in);

}  // namespace computation
