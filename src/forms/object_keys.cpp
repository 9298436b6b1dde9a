/*
 * Decides what a key press in the objects grids asks for and holds actions that write one value of
 * the current record. DecideObjectKey works only on the key and a snapshot of the grid's state; it
 * changes nothing and leaves it to the caller to act on the returned decision. The writing
 * functions work on the dataset's current row, and they differ in whether they post it, refresh
 * the table or leave it in edit state.
 */
#include "forms/object_keys.h"

#include "computation/record_fields.h"
#include "database/main_window_state.h"
#include "database/services/view_regeneration.h"
#include "forms/object_record.h"
#include "forms/sheet_copy_run.h"
#include "platform/db/dataset.h"

namespace forms {

// The same letter can mean something else in another column: O is "Poł." here and "Oś" in
// LevelReferenceOf, so the focused field decides which function is asked.
std::optional<std::string> StatusWordOf(char letter) {
  switch (letter) {
    case 'I': return "Istn.";
    case 'P': return "Proj.";
    case 'W': return "Włącz.";
    case 'O': return "Poł.";
    case 'Y': return "Wylot";
    case 'L': return "Likw.";
    case 'N': return "Niecz.";
    default: return std::nullopt;
  }
}

std::vector<std::string> StatusPickList() { return {"Istn.", "Proj.", "Likw."}; }

std::vector<std::string> StatusWords() {
  std::vector<std::string> words;
  // The optional is dereferenced unchecked, so each letter of this list needs its case in
  // StatusWordOf.
  for (char letter : {'I', 'P', 'W', 'O', 'Y', 'L', 'N'}) words.push_back(*StatusWordOf(letter));
  return words;
}

std::vector<std::string> TablePickList() { return {"Auto", "TAK", "NIE"}; }

std::optional<std::string> LevelReferenceOf(char letter) {
  switch (letter) {
    case 'D': return "Dno";
    case 'O': return "Oś";
    case 'S': return "Strop";
    case 'T': return "Teren";
    default: return std::nullopt;
  }
}

// The checks run in a fixed order and the first action found returns at once. A key that matches
// none comes back with action None and consumed false, so the grid handles it as usual.
ObjectKeyDecision DecideObjectKey(const KeyPress& key, const ObjectKeyState& state) {
  ObjectKeyDecision d;
  // Set ahead of every return, so it also holds for a Down that is consumed below.
  d.lastKeyWasDown = key.key == GridKey::Down;
  // Sheet OPIS never appends a record.
  bool keyLeft = true;
  if (key.key == GridKey::Down && state.sheet == ObjectSheet::Description && state.hasRecords &&
      !state.hasNextRecord) {
    d.consumed = true;
    // Ends the search for an action but not the strip refresh. On the last record of this sheet
    // Ctrl+Down therefore copies nothing.
    keyLeft = false;
  }
  // While a cell is being edited, Ctrl+Left and Ctrl+Right change no sheet.
  if (!state.editing) {
    d.refreshStrip = true;
    if (keyLeft && key.ctrl && (key.key == GridKey::Right || key.key == GridKey::Left)) {
      // Only the border columns change the sheet: Right from Dn, Left from Dw. In other columns
      // the two keys still ask for the rearrangement, and the key is not consumed.
      if (key.key == GridKey::Right && state.field == objfield::Dn) d.selectSheet = ObjectSheet::Description;
      if (key.key == GridKey::Left && state.field == objfield::Dw) d.selectSheet = ObjectSheet::Object;
      d.rearrange = true;
    }
  }
  if (!keyLeft) return d;
  // This precedes the CtrlAlone test, so in Typ and Rodz a letter counts with Alt or Shift held as
  // well.
  if ((state.field == objfield::Typ || state.field == objfield::Rodz) && key.ctrl && key.key == GridKey::Letter) {
    d.action = ObjectKeyAction::CatalogueShortcut;
    d.consumed = true;
    return d;
  }
  if (key.CtrlAlone() && state.field >= objfield::FirstValueField) {
    switch (key.key) {
      case GridKey::Enter:
        d.action = ObjectKeyAction::ToggleAutoValue;
        d.consumed = true;
        return d;
      case GridKey::Letter:
        if (state.field == objfield::Stat) {
          // A letter without a word falls through to the end and stays unconsumed.
          if (auto w = StatusWordOf(key.letter)) {
            d.action = ObjectKeyAction::SetStatus;
            d.word = *w;
            d.consumed = true;
            return d;
          }
        }
        if (state.field == objfield::RC1 || state.field == objfield::RC2) {
          if (auto w = LevelReferenceOf(key.letter)) {
            d.action = ObjectKeyAction::SetLevelReference;
            d.word = *w;
            d.consumed = true;
            return d;
          }
        }
        break;
      case GridKey::Down:
      case GridKey::Up:
      case GridKey::PageDown:
      case GridKey::PageUp:
        d.action = ObjectKeyAction::CopyValue;
        d.copy = key.key == GridKey::Down   ? ObjectCopyDirection::Down
                 : key.key == GridKey::Up   ? ObjectCopyDirection::Up
                 : key.key == GridKey::PageDown ? ObjectCopyDirection::RunDown
                                                : ObjectCopyDirection::RunUp;
        d.consumed = true;
        return d;
      default:
        break;
    }
  }
  // CtrlAlone rules out Alt, so this combination cannot meet the Enter case above. It works in any
  // column, Mb and Pkt included.
  if (key.alt && !key.ctrl && key.key == GridKey::Enter) {
    d.action = ObjectKeyAction::ToggleAutoAdvance;
    d.consumed = true;
  }
  return d;
}

void SetObjectStatus(const ObjectTableContext& ctx, const std::string& status) {
  {
    database::BusyScope busy(ctx.state);
    computation::ensureEditing(ctx.objects);
    ctx.objects.field(objfield::Name(objfield::Stat)).setAsString(status);
    // Posting comes before the recomputation, which then finds the new status stored, and the
    // refresh comes after it to bring in the computed values.
    ctx.objects.post();
    ctx.recompute.UpdateCurrentObject();
    ctx.objects.refresh();
  }
  // Runs after the busy scope has closed.
  ctx.views.RegenerateProfileView(0, 0, 0);
}

void SetLevelReference(db::Dataset& objects, int field, const std::string& word, ObjectGroup group) {
  computation::ensureEditing(objects);
  objects.field(objfield::Name(field)).setAsString(word);
  if (group == ObjectGroup::Elements) objects.post();
}

void ToggleObjectAutoValue(db::Dataset& objects, int field, const ObjectCellContext& cells) {
  if (field < objfield::FirstValueField) return;
  // The snapshot is taken before the toggle, because the automatic text is worked out from the
  // record as it stood.
  const ObjectRecord record = ReadObjectRecord(objects);
  ToggleFieldAutoValue(objects, field, ObjectToggleValueText(record, field, cells));
  objects.refresh();
}

}  // namespace forms
