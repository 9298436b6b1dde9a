#pragma once
// The vocabulary of the automatic descriptions: label words in the three
// description levels, the abbreviation step, the convention of a description
// entry, and the lookups of the project's configured description rows by kind
// and key word. All of it is the state the description builders share.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace computation {

// Every automatic description line exists in three forms.
enum class DescriptionLevel : int { Full = 0, Short = 1, Shortest = 2 };
inline constexpr std::array<DescriptionLevel, 3> kDescriptionLevels = {
    DescriptionLevel::Full, DescriptionLevel::Short, DescriptionLevel::Shortest};

// One label word in the three levels.
using LevelTexts = std::array<std::string, 3>;
inline const std::string& at(const LevelTexts& t, DescriptionLevel level) {
  return t[static_cast<std::size_t>(level)];
}

// Option bits of the project row's `Wersja` (N4).
inline constexpr std::int32_t kProjectHasDictionaryRows = 0x1;
inline constexpr std::int32_t kProjectAbbreviatedWords = 0x10;

// Returns the word unchanged: the one place where an abbreviation table would
// apply. `shortest` is true for level 2.
std::string AbbreviateWord(std::string_view word, DescriptionLevel level, bool shortest);

// Level 0 or an empty text: unchanged; "-" gives an empty text in every level.
// Otherwise, with the project's abbreviated-words bit, word by word (the rest
// after each blank is taken as at most 50 characters), else as one word.
std::string AbbreviateDescription(std::string_view text, DescriptionLevel level, std::int32_t projectWersja);

// A status word as the descriptions print it without capitals: the first
// character in capitals, characters 2 to 11 in small letters.
std::string CapitalisedWord(std::string_view word);

// How a description entry steers its line.
enum class DescriptionEntryKind {
  None,           // "-": the line is empty in all three levels
  Automatic,      // empty or "AUTO" (any case)
  AutomaticPlus,  // "+text": automatic text, a blank, then the text
  Individual,     // anything else: the entry itself
};
DescriptionEntryKind ClassifyDescriptionEntry(std::string_view entry);

// The text a "+" entry appends: characters 2 to 51 of the entry.
std::string DescriptionEntrySuffix(std::string_view entry);

// Label words of the descriptions.
struct DescriptionLabels {
  LevelTexts statusWord;        // "Istn." / "Proj."
  LevelTexts connectionPhrase;  // "włączenie do kanału" / "połączenie z przewodem"
  LevelTexts axisLevel;         // "Rz.o.="
  LevelTexts bottomLevel;       // "Rz.d.="
  LevelTexts projectLevel;      // "Rz.d.=" or "Rz.o.=" by the project's level reference
  LevelTexts width;             // "szer.="
  LevelTexts length;            // "L="
  LevelTexts angle;             // "Kąt = " / "Zał.= "
};

// What the labels are chosen by: the project row and the option words.
struct LabelInputs {
  std::int32_t projectOdc = 0;            // N7 of the project row: 0 gravity / sewer wording
  double projectKt = 0.0;                 // N13 of the project row: level reference
  std::span<const std::int32_t> optionFlags;  // drawing option words by row
};

// Kinds of configured description rows (`Kolektor` N1 of the rows).
enum class DescriptionKind : int {
  Dictionary = 0,
  Utilities = 1,
  PointTypes = 2,
  Segments = 3,
  Elements = 4,
  NodeSizes = 5,
};
inline constexpr int kDescriptionKinds = 6;

// One configured description row, as the lookups read it.
struct ConfiguredDescription {
  std::int32_t kind = 0;         // N1
  std::int32_t letterIndex = 0;  // N2
  std::string id;                // N9, the key word
  std::string rc1, rc2, rc3, rc4;  // N27-N30
  std::string typ, rodz, dn, dw, mat;  // N32-N36
  std::string opis1;             // N39
};

// The in-memory copy of a found row; a failed lookup clears it. Each record
// kind copies only its own texts (see the Apply* functions).
struct DescriptionConfigTexts {
  std::string rc1, rc2, rc3, rc4, typ, rodz, dn, dw, mat, opis1;
  bool operator==(const DescriptionConfigTexts&) const = default;
};

// The filter text the description cursor is set to for a kind, optionally
// narrowed by letter index: "(N1 = 3)", "(N1 = 2) and (N2 = 18)".
std::string DescriptionFilterText(int kind, std::optional<int> letterIndex);

// Where the configured rows come from: the description cursor of the work
// project. `filtered` sets the cursor's filter (which stays set) and returns
// its rows in cursor order.
class ConfiguredDescriptionSource {
 public:
  virtual ~ConfiguredDescriptionSource() = default;
  virtual std::vector<ConfiguredDescription> filtered(int kind, std::optional<int> letterIndex) = 0;
};

// Label words, counts per kind and the configured copies the description
// builders read; overwritten on the next preparation or lookup.
class DescriptionVocabulary {
 public:
  // Counts the rows of each kind, prepares the label words, then the
  // connection words.
  void InitDescriptionLabels(ConfiguredDescriptionSource& rows, const LabelInputs& in);
  // Status word and connection phrase (with their case option).
  void InitConnectionWords(const LabelInputs& in);

  // Kind 1 by the current object's (`Typ`, `Rodz`).
  bool ApplyUtilityDescription(ConfiguredDescriptionSource& rows, std::string_view typ, std::string_view rodz);
  // Kind 2.
  bool ApplyPointTypeDescription(ConfiguredDescriptionSource& rows, std::string_view typeKey, std::string_view kindKey);
  // Kind 4; side 1 fills the coupled copy, any other value the main copy.
  bool ApplyElementDescription(ConfiguredDescriptionSource& rows, int side, std::string_view typeKey,
                               std::string_view kindKey);
  // Kind 3; the key is given in capitals.
  bool ApplySegmentDescription(ConfiguredDescriptionSource& rows, std::string_view key);
  // Kind 5; the key is given in capitals.
  bool ApplyDiameterDescription(ConfiguredDescriptionSource& rows, std::string_view key);

  const DescriptionLabels& labels() const { return labels_; }
  int count(DescriptionKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }
  void setCount(DescriptionKind kind, int n) { counts_[static_cast<std::size_t>(kind)] = n; }

  DescriptionConfigTexts utilityConfig;
  DescriptionConfigTexts pointTypeConfig;
  DescriptionConfigTexts elementConfig;         // main element
  DescriptionConfigTexts coupledElementConfig;  // coupled element
  DescriptionConfigTexts segmentConfig;
  DescriptionConfigTexts diameterConfig;

 private:
  std::optional<ConfiguredDescription> twoKeyLookup(ConfiguredDescriptionSource& rows, DescriptionKind kind,
                                                    std::string_view typeKey, std::string_view kindKey) const;
  std::optional<ConfiguredDescription> oneKeyLookup(ConfiguredDescriptionSource& rows, DescriptionKind kind,
                                                    std::string_view key) const;

  DescriptionLabels labels_;
  std::array<int, kDescriptionKinds> counts_{};
};

}  // namespace computation
