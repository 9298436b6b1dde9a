#pragma once
// Applying an edit of the graphical editor to the project tables: which
// records and fields each target and operation writes, through the main
// data module's tables so that their events (the route update, the object
// placement, the modified mark and the restore points) see it as they see
// an entry on the sheets; the value panel's current and editable values;
// the deletion of the current value or of the found record.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "views/editor_context.h"
#include "views/editor_model.h"

namespace views {

// What the value panel shows for the found record.
struct EditorValues {
  std::string current;   // `LabelEdit`
  std::string editable;  // `Edit_1` in Edycja with Dane
  bool utilityIsSewer = false;  // the object's computed type is "KAN."
  bool hasLeaderScale = false;  // plan `ORN3` / profile `RC3` is set
};
EditorValues CurrentEditorValues(const EditorContext& ctx, const editor::EditorChoice& c,
                                 const editor::EditorPointState& s, const std::function<std::string(int)>& routeCell,
                                 const std::function<std::string(int)>& objectCell);

// The entry grids' row 1, their Tags and the typed value.
struct EditorGridRows {
  std::array<std::string, 9> route;
  std::array<std::string, 10> objects;
  std::int64_t routeTag = 0, objectTag = 0;
  std::string typed;        // `Edit_1`
  double azimuthShown = 0;  // `LabelAzymut`: the pointed deflection
};

struct EditResult {
  bool applied = false;
  std::string hint;  // a hint of kind 1 to show
  // Dodaj on the route: the next label of the typed name for cell 3.
  std::optional<std::string> nextPointName;
  bool clearTyped = false;
};

// Enter in `Edit_1`: the edit of the target and operation.
EditResult ApplyEditorEdit(const EditorContext& ctx, const editor::EditorChoice& c, editor::EditorPointState& s,
                           const EditorGridRows& rows, double horizontalFactor);

// "Usuń wartość bieżącą" and "Usuń cały obiekt".
void DeleteEditorValue(const EditorContext& ctx, const editor::EditorChoice& c, editor::EditorPointState& s);
void DeleteEditorRecord(const EditorContext& ctx, const editor::EditorChoice& c, editor::EditorPointState& s);

// The user's route and objects tables moved onto the found records, so the
// data forms follow the editor.
void SeekFoundRecords(const EditorContext& ctx, const editor::EditorChoice& c, const editor::EditorPointState& s);

}  // namespace views
