/*
 * Maps key presses in the geology grids to actions and carries out the level toggle, the value
 * copies and a one-record copy and paste. GeologyGridKeyAction picks the action, and
 * CopyGeologyValue takes it for the four copies. GeologyClipboardFields fixes the field order that
 * copying, pasting and lookup share. In a paste, PasteGeologyTexts comes first, as it inserts the
 * record, and PasteGeologyChainage after it.
 */
#include "forms/geology_keys.h"

#include "database/main_window_state.h"
#include "database/number_text.h"
#include "forms/sheet_copy_run.h"
#include "platform/db/dataset.h"

namespace forms {

GeologyKeyAction GeologyGridKeyAction(GeologyGrid grid, int fieldNumber, const GeologyKeyPress& key) {
  // Tested before the column check, so Alt+Enter works in every column. The Ctrl keys need a level
  // column and no other modifier: Ctrl+Shift+Down gives None.
  if (key.altAlone() && key.key == GeologyKey::Enter) return GeologyKeyAction::ToggleAutoAdvance;
  if (!key.ctrlAlone() || !IsGeologyLevelColumn(grid, fieldNumber)) return GeologyKeyAction::None;
  switch (key.key) {
    case GeologyKey::Enter: return GeologyKeyAction::ToggleAutoLevel;
    case GeologyKey::Down: return GeologyKeyAction::CopyNext;
    case GeologyKey::Up: return GeologyKeyAction::CopyPrevious;
    case GeologyKey::PageDown: return GeologyKeyAction::CopyRunDown;
    case GeologyKey::PageUp: return GeologyKeyAction::CopyRunUp;
    default: return GeologyKeyAction::None;
  }
}

bool ToggleAutoLevel(db::Dataset& table, int fieldNumber) {
  const double terrain = table.field(geofield::RTi).asFloat();
  return ToggleFieldAutoValue(table, fieldNumber, GeologyTerrainLevelText(terrain));
}

int CopyGeologyValue(db::Dataset& table, int fieldNumber, GeologyKeyAction action,
                     const std::function<bool()>& confirm) {
  // Done before the source text is read and whatever the action is, so even a refused run leaves
  // the pending edit posted.
  if (table.isEditing()) table.post();
  const std::string value = CopySourceText(table, fieldNumber);
  switch (action) {
    case GeologyKeyAction::CopyNext:
      return CopyValueToNeighbour(table, fieldNumber, value, CopyDirection::Next) ? 1 : 0;
    case GeologyKeyAction::CopyPrevious:
      return CopyValueToNeighbour(table, fieldNumber, value, CopyDirection::Previous) ? 1 : 0;
    case GeologyKeyAction::CopyRunDown:
    case GeologyKeyAction::CopyRunUp:
      // An empty confirm counts as consent, and the run starts without a question.
      if (confirm && !confirm()) return 0;
      return CopyValueOverRun(table, fieldNumber, value,
                              action == GeologyKeyAction::CopyRunDown ? CopyDirection::Next : CopyDirection::Previous);
    default: return 0;
  }
}

// Position i here belongs to texts[i] of the clipboard, so order and length must stay in step with
// that array.
const std::array<int, 12>& GeologyClipboardFields() {
  static const std::array<int, 12> fields = {objfield::ID,   objfield::Stat, objfield::Typ,  objfield::Rodz,
                                             objfield::Mat,  objfield::Dn,   objfield::RC1,  objfield::RC2,
                                             objfield::Ozn1, objfield::Ozn2, geofield::Opis1, geofield::Opis2};
  return fields;
}

// A field outside the list gives a shared empty string; otherwise the reference points into this
// clipboard and lives no longer than it does.
const std::string& GeologyRecordClipboard::text(int fieldNumber) const {
  const auto& fields = GeologyClipboardFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i] == fieldNumber) return texts[i];
  static const std::string none;
  return none;
}

GeologyRecordClipboard CopyGeologyRecord(db::Dataset& table) {
  GeologyRecordClipboard clip;
  // A closed or empty table gives the default clipboard, with mb 0 and no texts, which
  // GeologyPasteEnabled turns down.
  if (!table.isOpen() || table.isEmpty()) return clip;
  clip.mb = table.field(geofield::Mb).asFloat();
  const auto& fields = GeologyClipboardFields();
  for (std::size_t i = 0; i < fields.size(); ++i) clip.texts[i] = table.field(fields[i]).asString();
  return clip;
}

// ID, Stat, Rodz, Dn and Ozn1 do not count: a record with texts only in those is not offered for
// pasting.
bool GeologyPasteEnabled(const GeologyRecordClipboard& clip) {
  for (int f : {objfield::Typ, objfield::Mat, objfield::RC1, objfield::RC2, objfield::Ozn2, geofield::Opis1,
                geofield::Opis2})
    if (!clip.text(f).empty()) return true;
  return false;
}

std::string GeologyClipboardHint(const GeologyRecordClipboard& clip) {
  return "Aktualna zawartość schowka: Mb = " + database::FloatToFixed12(clip.mb, database::Decimals(2)) + " " +
         clip.text(objfield::Stat) + " " + clip.text(objfield::Typ) + " " + clip.text(objfield::Rodz) + " " +
         clip.text(objfield::Mat);
}

void PasteGeologyTexts(db::Dataset& table, const GeologyRecordClipboard& clip, database::MainWindowState& state) {
  // The busy scope ends with this function, while the inserted record stays unposted with its
  // chainage still to be written.
  database::BusyScope busy(state);
  table.insert();
  const auto& fields = GeologyClipboardFields();
  for (std::size_t i = 0; i < fields.size(); ++i) table.field(fields[i]).setAsString(clip.texts[i]);
}

void PasteGeologyChainage(db::Dataset& table, const GeologyRecordClipboard& clip) {
  if (!table.isEditing()) table.edit();
  table.field(geofield::Mb).setAsFloat(clip.mb);
}

std::optional<GeologyNeighbour> GeologyTabTarget(bool backwards,
                                                 const std::function<bool(GeologyNeighbour)>& visible) {
  static constexpr GeologyNeighbour order[] = {GeologyNeighbour::Plan,  GeologyNeighbour::Profile,
                                               GeologyNeighbour::Network, GeologyNeighbour::Route,
                                               GeologyNeighbour::Segments, GeologyNeighbour::Objects};
  constexpr int n = static_cast<int>(std::size(order));
  for (int i = 0; i < n; ++i) {
    // Backwards, i = 0 gives order[5], Objects, and i = 5 gives order[0], Plan.
    const GeologyNeighbour w = order[backwards ? n - 1 - i : i];
    if (visible(w)) return w;
  }
  return std::nullopt;
}

}  // namespace forms
