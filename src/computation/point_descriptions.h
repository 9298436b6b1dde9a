#pragma once
// Levels of a fitting object and line 1 of the descriptions of route nodes
// and fitting objects ("studnia ¤1.2m, Rz.d.=98.00"), with the flags that
// tell which configured values a node took.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "computation/description_vocabulary.h"
#include "database/level_entry.h"

namespace computation {

// Types whose size is printed with the diameter sign.
bool isSizeType(std::string_view type);

// --- levels of a fitting object --------------------------------------------

struct ArmatureLevelInputs {
  std::string topEntry;         // `RC1` ("Rz.g.")
  std::string bottomEntry;      // `RC2` ("Rz.d.")
  std::string configuredTop;    // `RC1` of the configured point type (kind 2)
  std::string configuredBottom; // `RC2` of it
  std::string type;             // T: `_Typ`
  std::string kind;             // K: `_Rodz`
  double terrain = 0.0;         // t: `RTp`
  double pipeSize = 0.0;        // D: `RN2`
  double pipeLevel = 0.0;       // L: `RN4`
  double lowerFactor = 0.0;     // lower placement factor
  bool axisLevels = false;      // the project's `Kt` above 0
  database::LevelEntryMode levelMode = database::LevelEntryMode::SmallNumbersRelative;
};

struct ArmatureLevels {
  double top = 0.0;     // `_RC1`
  double bottom = 0.0;  // `_RC2`
};

// Throws the number reader's conversion error for a malformed level entry.
ArmatureLevels ComputeArmatureLevels(const ArmatureLevelInputs& in);

// --- line 1 ----------------------------------------------------------------

// Which "Wielkie litery" box of option row 27 governs the words.
enum class DescriptionCase : std::int32_t { Nodes = 1, Fittings = 2 };

struct PointLineInputs {
  std::string_view entry;        // line 1 entry
  DescriptionLevel level = DescriptionLevel::Full;
  DescriptionCase caseBit = DescriptionCase::Nodes;
  std::string_view designation;
  std::string_view kindWord;     // the kind as the engineer typed it (after the type rules)
  std::string_view typeWord;
  std::string_view statusWord;
  std::string_view marker;       // "#" (no level suffix), "^", "~" or empty
  std::string_view bottomLabel;  // the bottom label of the level ("Rz.d.=")
  std::string_view widthLabel;   // the width label of the level ("szer.=")
  std::string_view kind;         // K: normalised kind
  std::string_view type;         // T: normalised type
  double levelValue = 0.0;       // `_RC2`
  double size = 0.0;             // `_Dn`
  bool showSize = false;
};

// The configured description text (`Opis1` of the point type copy) is read
// and, for an entry "-" or an individual entry, cleared.
std::string PointDescriptionLine1(const PointLineInputs& in, std::string& configuredOpis1,
                                  std::span<const std::int32_t> optionFlags, std::int32_t projectWersja);

// What the descriptions of a node or a fitting object are built from.
struct PointDescriptionInputs {
  bool fittingObject = false;
  std::string status;       // fitting: `Stat`; node: empty
  std::string typeEntry;    // `Typ`
  std::string kindEntry;    // `Rodz`
  std::string designation;  // fitting: `Mat`; node: empty
  std::string line1Entry;   // `Ozn1`
  std::string line2Entry;   // `Ozn2` (fitting only)
  std::string sizeEntry;    // `Dn`
  double size = 0.0;        // `_Dn`
  std::string levelEntry;   // `RC2`
  double levelValue = 0.0;  // `_RC2`
  std::string type;         // `_Typ`
  std::string kind;         // `_Rodz`
};

struct PointDescriptionTexts {
  LevelTexts line1;  // `_Text1`, `_Ozn1`, `_Opis1`
  LevelTexts line2;  // `_Text2`, `_Ozn2`, `_Opis2` (fitting only)
};

// `pointTypeConfig` is the configured point type copy (kind 2); its `Opis1`
// may be cleared by the entry.
PointDescriptionTexts BuildPointDescriptionTexts(const PointDescriptionInputs& in,
                                                 DescriptionConfigTexts& pointTypeConfig,
                                                 const DescriptionLabels& labels,
                                                 std::span<const std::int32_t> optionFlags,
                                                 std::int32_t projectWersja);

// --- configured-values flags (`ONr`) ---------------------------------------

// A fitting object: bits 1, 2, 4, 8 for `RC1`, `RC2`, `Dn`, `Opis1` of the
// point type copy.
std::int32_t FittingConfigFlags(const DescriptionConfigTexts& pointTypeConfig);
// A node: the fitting bits, 64 and 128 for the segment copy, 256..32768 for
// the node-size copy.
std::int32_t NodeConfigFlags(const DescriptionConfigTexts& pointTypeConfig,
                             const DescriptionConfigTexts& segmentConfig,
                             const DescriptionConfigTexts& diameterConfig);

}  // namespace computation
