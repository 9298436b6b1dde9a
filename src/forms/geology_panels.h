#pragma once
// The geology form's side panels without widgets: the seven short texts of a
// panel row or column packed into one 50-character field of the record (each
// text followed by "|") and read back, the texts the panels show for the
// current record, the move of the focus with Ctrl+arrow between the edits,
// and the click count after which the panel explains those keys.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "database/level_entry.h"
#include "database/services/status_hint.h"

namespace db {
class Dataset;
}

namespace forms {

inline constexpr int kPackedSlotCount = 7;
inline constexpr int kPackedFieldLength = 50;
inline constexpr char kPackedSeparator = '|';
using PackedSlots = std::array<std::string, kPackedSlotCount>;

// The seven texts joined in order, each followed by "|" (so seven "|" even
// when every text is empty). The field the text goes into keeps its first 50
// characters.
std::string JoinPackedSlots(const PackedSlots& texts);
// The field split at "|" into the seven texts; a missing closing "|" and
// texts past the seventh are tolerated.
PackedSlots SplitPackedSlots(std::string_view field);

// The layer names of a borehole may be 44 characters in all; longer ones are
// stored all the same (cut by the field), but the user is warned.
// Whether a typed layer bottom lies above the borehole's reference level.
// The drawing reads a small plain number relative to the reference, so a
// depth typed without its minus sign ("1.2" for 1.2 m below) is drawn above
// the ground: almost always a typing error. Texts that are no level entry
// count as no bottom.
bool BottomAboveReference(const PackedSlots& bottoms, double reference, database::LevelEntryMode mode);
inline constexpr const char* kBottomAboveReferenceHint =
    "Spód warstwy leży powyżej rzędnej odniesienia odwiertu. Zagłębienie wpisuje się ze znakiem minus (np. -1.2).";
inline constexpr database::HintKind kBottomAboveReferenceHintKind = database::HintKind::Warning;

inline constexpr int kLayerNamesLimit = 44;
inline constexpr const char* kLayerNamesHint = "Suma długości wszystkich pól nie może przekroczyć liczby 44.";
inline constexpr database::HintKind kLayerNamesHintKind = database::HintKind::Warning;
bool LayerNamesTooLong(const PackedSlots& names);

// Writes the joined texts into a field of the table's current record: edit
// state when needed, the field set (and so cut to its size), post. A table
// without a record is left alone: there is nothing the texts belong to.
// Returns whether it wrote. A slot holding a character the project file
// cannot hold throws db::ConversionError and nothing is written.
bool StorePackedField(db::Dataset& table, int fieldNumber, const PackedSlots& texts);

// What the panels show of the current record. The borehole panel: the depths
// ZO1..ZO7 then the names OO1..OO7; its title is the designation, "Ozn" when
// it has none. The layer panel: the locations OP1..OP7, the levels
// RP1..RP7, the designations LP1..LP7.
using BoreholePanelTexts = std::array<std::string, 2 * kPackedSlotCount>;
using LayerPanelTexts = std::array<std::string, 3 * kPackedSlotCount>;
BoreholePanelTexts BoreholePanelOf(std::string_view depths, std::string_view names);
LayerPanelTexts LayerPanelOf(std::string_view locations, std::string_view levels, std::string_view designations);
std::string BoreholePanelTitle(const std::string& designation);

// An edit of a panel: the borehole panel has the rows 0..6 and the columns
// 0 (depth) and 1 (name); the layer panel the rows 0 (location), 1 (level)
// and 2 (designation) and the columns 0..6.
struct PanelCell {
  int row = 0;
  int column = 0;
  bool operator==(const PanelCell&) const = default;
};
enum class PanelArrow { Up, Down, Left, Right };
// Where Ctrl+arrow moves the focus from an edit; nullopt at an edge.
std::optional<PanelCell> BoreholePanelMove(PanelCell from, PanelArrow arrow);
std::optional<PanelCell> LayerPanelMove(PanelCell from, PanelArrow arrow);

// Clicks into a panel: the eighth explains the Ctrl+arrow keys and the count
// starts again; leaving the panel restarts it too.
inline constexpr int kPanelClickHintAt = 8;
inline constexpr const char* kPanelClickHint =
    "Przechodzenie między polami edycyjnymi umożliwiają klawisze: <Ctrl + strzałka>";
inline constexpr database::HintKind kPanelClickHintKind = database::HintKind::Tip;
class PanelClickCounter {
 public:
  // Counts a click; true when the hint is due.
  bool Click();
  void Reset() { count_ = 0; }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

}  // namespace forms
