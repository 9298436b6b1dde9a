/*
 * Packs the seven short texts of a geology panel into one delimited record field, unpacks them for
 * display, and holds the small rules for editing them. Splitting feeds the flat arrays of panel
 * texts; joining comes last in a store, after each text has passed the typed-character check. The
 * click counter alone keeps state between calls.
 */
#include "forms/geology_panels.h"

#include "database/number_text.h"
#include "database/text_tools.h"
#include "platform/db/dataset.h"
#include "platform/db/typed_text.h"
#include "platform/text/codepage.h"

namespace forms {

// An empty slot still gets its separator, which keeps later texts in position: "a", "", "b" and
// four empty texts give "a||b|||||".
std::string JoinPackedSlots(const PackedSlots& texts) {
  std::string joined;
  for (const std::string& s : texts) {
    joined += s;
    joined += kPackedSeparator;
  }
  return joined;
}

PackedSlots SplitPackedSlots(std::string_view field) {
  const database::SplitParts parts = database::SplitByChar(field, kPackedSeparator);
  PackedSlots texts;
  for (int i = 0; i < kPackedSlotCount; ++i) texts[static_cast<std::size_t>(i)] = parts[static_cast<std::size_t>(i)];
  return texts;
}

bool LayerNamesTooLong(const PackedSlots& names) {
  std::size_t total = 0;
  // Counts code page characters, so a Polish letter counts once although UTF-8 needs two bytes. At
  // the limit, 44 characters and seven separators make 51, and the 50-character field loses only
  // the closing "|".
  for (const std::string& n : names) total += text::win1250Length(n);
  return total > static_cast<std::size_t>(kLayerNamesLimit);
}

bool StorePackedField(db::Dataset& table, int fieldNumber, const PackedSlots& texts) {
  if (!table.isOpen() || (table.isEmpty() && !table.isEditing())) return false;
  // Each slot is typed: a character the project file cannot hold is refused
  // before the record is touched. The joined field keeps its first
  // characters, as the panels' length hint tells the user.
  PackedSlots typed;
  for (std::size_t i = 0; i < texts.size(); ++i) typed[i] = db::TypedCharactersFor(texts[i]);
  // An edit already under way is reused, and the post below then closes it with its other pending
  // changes.
  if (!table.isEditing()) table.edit();
  table.field(fieldNumber).setAsString(JoinPackedSlots(typed));
  table.post();
  return true;
}

BoreholePanelTexts BoreholePanelOf(std::string_view depths, std::string_view names) {
  BoreholePanelTexts texts;
  const PackedSlots d = SplitPackedSlots(depths), n = SplitPackedSlots(names);
  for (std::size_t i = 0; i < kPackedSlotCount; ++i) {
    texts[i] = d[i];
    texts[kPackedSlotCount + i] = n[i];
  }
  return texts;
}

LayerPanelTexts LayerPanelOf(std::string_view locations, std::string_view levels, std::string_view designations) {
  LayerPanelTexts texts;
  const PackedSlots rows[] = {SplitPackedSlots(locations), SplitPackedSlots(levels), SplitPackedSlots(designations)};
  // The rows lie one after another: row 1, slot 3 lands at index 10.
  for (std::size_t r = 0; r < 3; ++r)
    for (std::size_t i = 0; i < kPackedSlotCount; ++i) texts[r * kPackedSlotCount + i] = rows[r][i];
  return texts;
}

std::string BoreholePanelTitle(const std::string& designation) { return designation.empty() ? "Ozn" : designation; }

namespace {

std::optional<PanelCell> Move(PanelCell from, PanelArrow arrow, int rows, int columns) {
  PanelCell to = from;
  switch (arrow) {
    case PanelArrow::Up: --to.row; break;
    case PanelArrow::Down: ++to.row; break;
    case PanelArrow::Left: --to.column; break;
    case PanelArrow::Right: ++to.column; break;
  }
  // The step is taken first and tested after, so Down from row 6 of the borehole panel gives row 7
  // and no move.
  if (to.row < 0 || to.row >= rows || to.column < 0 || to.column >= columns) return std::nullopt;
  return to;
}

}  // namespace

std::optional<PanelCell> BoreholePanelMove(PanelCell from, PanelArrow arrow) {
  return Move(from, arrow, kPackedSlotCount, 2);
}

std::optional<PanelCell> LayerPanelMove(PanelCell from, PanelArrow arrow) {
  return Move(from, arrow, 3, kPackedSlotCount);
}

bool PanelClickCounter::Click() {
  // Seven clicks return false; the eighth brings the count to 8, clears it and returns true.
  if (++count_ < kPanelClickHintAt) return false;
  count_ = 0;
  return true;
}

bool BottomAboveReference(const PackedSlots& bottoms, double reference, database::LevelEntryMode mode) {
  for (const std::string& entry : bottoms) {
    if (entry.find_first_not_of(' ') == std::string::npos) continue;
    // The catch sits inside the loop so that one unreadable entry does not hide a later bottom
    // that is too high. With a reference of 100, "1.2" read as relative gives 101.2, which is over
    // 100.005.
    try {
      // A centimetre above the reference is still the reference typed again.
      if (database::ParseLevelEntry(entry, reference, mode) > reference + 0.005) return true;
    } catch (const database::ConversionError&) {
    }
  }
  return false;
}

}  // namespace forms
