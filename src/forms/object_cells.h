#pragma once
// How the grids of the objects form show an object record: the automatic
// value of an empty cell, the collision and level marks against the pipe
// band, the colours and hatching of a painted cell, the read-only side grids
// and the information strip over the grids.

#include <cstdint>
#include <optional>
#include <string>

#include "database/drawing_config.h"
#include "forms/cell_look.h"
#include "forms/object_record.h"

namespace forms {

// The form's object groups (the hidden radio group's items).
enum class ObjectGroup : int { Utilities = 0, Fittings = 1, Elements = 2, Blocks = 3 };

// What a cell's look depends on besides its record.
struct ObjectCellContext {
  bool showAutoValues = true;
  bool formActive = true;
  ObjectGroup group = ObjectGroup::Utilities;
  std::int32_t projectWersja = 0;
  // Pipe band: project Kt of 1 or more refers levels to the pipe axis; the
  // clearance (mm) is the profile's RN4 when it has one, else the project's.
  bool levelsAtPipeAxis = false;
  std::optional<double> profileClearance;
  double projectClearance = 0;
  // Metres per drawing unit of the profile view along the route.
  double profileDrawingFactorX = 0;
  // Option words, text styles (profile 2, plan 44..56) and the plan option
  // of protective-pipe labels.
  const database::DrawingConfig* config = nullptr;
};

// Whether an object class (a bit of the table-content option words of rows
// 3 to 10) is shown in the profile table.
bool TableRowsShowKind(const database::OptionFlagTable& optionFlags, std::int32_t bit);

// The plan text style of an object kind (type "TEKST" for an element's label).
int PlanTextStyleOfKind(const std::string& kind, const std::string& type);

struct ObjectMarks {
  bool collision = false;  // Typ column
  bool levelRC1 = false;
  bool levelRC2 = false;
};
// Marks of a utility or crossing against the pipe band at the object; none
// for other kinds.
ObjectMarks ObjectBandMarks(const ObjectRecord& r, const ObjectCellContext& ctx);

// The automatic value an empty cell shows (field number), without the
// ShowAutoValues switch; empty for a column without one.
std::string ObjectAutoValueText(const ObjectRecord& r, int field, const ObjectCellContext& ctx);
// The automatic text Ctrl+Enter writes into an empty field.
std::string ObjectToggleValueText(const ObjectRecord& r, int field, const ObjectCellContext& ctx);

// The automatic plan label offsets ORN3, ORN4 (2 decimals).
struct PlanLabelOffsetTexts {
  std::string orn3, orn4;
};
PlanLabelOffsetTexts PlanLabelOffsets(const ObjectRecord& r, const ObjectCellContext& ctx);

// Whether DrawObjectCell paints the cell itself.
bool ObjectCellPainted(const ObjectRecord& r, int field);
// The look of a cell of the editable grids; `current` when the cell is the
// grid's focused cell.
CellLook DrawObjectCell(const ObjectRecord& r, int field, bool current, const ObjectCellContext& ctx);
// The look of a cell of the read-only side grids.
CellLook DrawObjectSideCell(const ObjectRecord& r, int field, bool currentRow);

// Colours of the information strip over the grids.
struct StripColors {
  CellColor background = CellColor::Yellow;
  CellColor text = CellColor::Black;
  friend bool operator==(const StripColors&, const StripColors&) = default;
};
struct ObjectInfoStrip {
  StripColors levels;  // the three levels and RN1
  StripColors sizes;   // _Dn and _Dw
  StripColors opis1, opis2;
  bool clearanceNegative = false;  // K3: red and bold
  std::string rn1Label;            // "Wys. " or "Zagł."
};
ObjectInfoStrip MarkAutoValues(const ObjectRecord& r, std::int32_t projectWersja);

}  // namespace forms
