#pragma once
// The keys of the objects form's editable grids: which action a key press
// asks for (in the order the grids dispatch them), the status and
// level-reference words of the letter keys, and the actions that write one
// value of the current record: Ctrl+Enter, the status letters and the
// level-reference letters.

#include <optional>
#include <string>
#include <vector>

#include "forms/object_cells.h"
#include "forms/object_form_rules.h"

namespace db {
class Dataset;
}
namespace database {
struct MainWindowState;
class ViewRegeneration;
}  // namespace database

namespace forms {

enum class GridKey { Down, Up, PageDown, PageUp, Left, Right, Enter, Letter, Other };
struct KeyPress {
  GridKey key = GridKey::Other;
  char letter = 0;  // capital A..Z for GridKey::Letter
  bool ctrl = false, alt = false, shift = false;
  bool CtrlAlone() const { return ctrl && !alt && !shift; }
};

enum class ObjectCopyDirection { Down, Up, RunDown, RunUp };

enum class ObjectKeyAction {
  None,
  ToggleAutoValue,
  SetStatus,          // word: the status
  SetLevelReference,  // word: the level reference
  CopyValue,          // copy: the direction
  CatalogueShortcut,  // Ctrl+letter in Typ or Rodz
  ToggleAutoAdvance,
};

struct ObjectKeyState {
  ObjectSheet sheet = ObjectSheet::Object;
  int field = 0;  // field number of the focused column
  bool editing = false;
  bool hasRecords = false;
  bool hasNextRecord = false;  // below the current record
};

struct ObjectKeyDecision {
  bool lastKeyWasDown = false;
  // Not editing: the information strip and the group captions follow the
  // record.
  bool refreshStrip = false;
  std::optional<ObjectSheet> selectSheet;
  // Ctrl+Left/Right: library button, sheet arrangement and grid focus.
  bool rearrange = false;
  ObjectKeyAction action = ObjectKeyAction::None;
  std::string word;
  ObjectCopyDirection copy = ObjectCopyDirection::Down;
  // The grid must not act on the key.
  bool consumed = false;
};

ObjectKeyDecision DecideObjectKey(const KeyPress& key, const ObjectKeyState& state);

// Ctrl+letter in Stat: "Istn.", "Proj.", ...; nothing for another letter.
std::optional<std::string> StatusWordOf(char letter);
// The pick list of the Stat column, and every word a letter key writes there.
std::vector<std::string> StatusPickList();
std::vector<std::string> StatusWords();
// The pick list of the description sheet's "Tabela" column (Dw).
std::vector<std::string> TablePickList();
// Ctrl+D/O/S/T in RC1 or RC2: "Dno", "Oś", "Strop", "Teren".
std::optional<std::string> LevelReferenceOf(char letter);

// The placement of the object under the cursor on its route, which the
// object computation does after a status change.
class ObjectRecomputation {
 public:
  virtual ~ObjectRecomputation() = default;
  // Puts the work cursor on the user's current object and recomputes it
  // (placement, computed fields, descriptions).
  virtual void UpdateCurrentObject() = 0;
};

struct ObjectTableContext {
  db::Dataset& objects;
  database::MainWindowState& state;
  ObjectRecomputation& recompute;
  database::ViewRegeneration& views;
};

// Writes the status quietly, posts, recomputes the object, refreshes the
// table and redraws the profile.
void SetObjectStatus(const ObjectTableContext& ctx, const std::string& status);
// Writes the word into RC1 or RC2; an element is posted at once, the others
// stay in edit state until the row is left.
void SetLevelReference(db::Dataset& objects, int field, const std::string& word, ObjectGroup group);
// Ctrl+Enter: a typed value is cleared, an empty field takes its automatic
// text; the table is refreshed, which posts. Fields before RC1 are left alone.
void ToggleObjectAutoValue(db::Dataset& objects, int field, const ObjectCellContext& cells);

}  // namespace forms
