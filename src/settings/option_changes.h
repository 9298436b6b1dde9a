#pragma once
// What a click or an edit in the drawing options dialog and in the profile
// table configuration does: the word, value or frame distance of which row
// is stored, which dependent controls are enabled again, whether the whole
// project is recomputed, which previews are drawn again and which hint is
// shown. The windows only read their controls into the plain structs of
// option_controls.h and call the handler by the control's name; the steps
// and their order are decided here, against the host the windows give.

#include <cstdint>
#include <string>
#include <string_view>

#include "database/services/status_hint.h"
#include "settings/option_controls.h"

namespace settings {

// The enabling rules of the drawing options dialog (`UpdateOptionControlStates`).
struct OptionControlStates {
  bool RG1203 = false, RG1205 = false, RG1207 = false, RG1209 = false, RG1211 = false;
  bool RG1213 = false, CB1214 = false, RG1212 = false, CB1216 = false;
  bool Edit18 = false, CB1309 = false;
  // Edit12 with its "[cm]" and its two notes.
  bool Edit12 = false;
  // The notes beside the schema position, by the item of RG1205.
  std::string Label6, Label17;
  // The road-levelling note reads as active (black on the tooltip colour)
  // or greyed (grey on silver).
  bool Memo1Active = false;
};
OptionControlStates OptionControlStatesOf(const DrawingOptionsControls& c);

// The enabling of the rounding controls of the table configuration.
struct TableContentStates {
  bool CBox1 = false, CBox2 = false, CB106 = false;
};
TableContentStates TableContentStatesOf(const TableContentControls& c);

// Hints of the dialog.
namespace option_hint {
inline constexpr const char* SchemaLimit =
    "Schemat obejmuje do 4 włączeń w jednym punkcie (kolejne włączenia są pomijane).";
inline constexpr const char* SchemaFlow = "Schemat oparty jest na przepływie skierowanym w stronę nagłówka tabeli.";
}  // namespace option_hint

// What the handlers ask of the program. The stores set the option arrays
// and post the row's field of the current project; a row that is not found
// keeps only the array's new value.
class OptionChangeHost {
 public:
  virtual ~OptionChangeHost() = default;
  // `BusyFlag`: a loader is setting the controls.
  virtual bool Busy() = 0;
  // "N7", "N17", and "N12" (given in mm, posted in cm).
  virtual void StoreWord(int row, std::int32_t word) = 0;
  virtual void StoreValue(int row, double value) = 0;
  virtual void StoreDistance(int row, double millimetres) = 0;
  virtual std::int32_t CurrentWord(int row) = 0;
  // The geology form's option controls (bits 2..6 of row 17, row 16).
  virtual GeologyOptionControls GeologyControls() = 0;
  // The enabling of the dependent controls applied (under BusyFlag).
  virtual void ApplyOptionStates(const OptionControlStates& states) = 0;
  virtual void ApplyTableStates(const TableContentStates& states) = 0;
  // The plan window's precision group set to the same item (under BusyFlag).
  virtual void SetPlanPrecisionItem(int item) = 0;
  virtual void RecomputeAfterSettingChange() = 0;
  virtual void ShowStatusHint(database::HintKind kind, std::string_view text) = 0;
  // The profile preview drawn again, refitted in both directions or not.
  virtual void RegenerateProfile(bool refit) = 0;
  // The situation plan of every project drawn again.
  virtual void RegeneratePlanAll() = 0;
};

// The handler of a control of the drawing options dialog, by the control's
// name (a check box, a radio group, a combo box or an edit); `c` holds the
// dialog's controls as they are after the change. Nothing happens while
// the host is busy or for a name that is no control of the dialog.
void DrawingOptionChanged(OptionChangeHost& host, const DrawingOptionsControls& c, std::string_view control);

// The content handlers of the table configuration (`StoreTableContentFlags`,
// `CBox1Change`, `CBox2Change`): a check box of rows 1..10 or one of the two
// rounding combo boxes.
void TableContentChanged(OptionChangeHost& host, const TableContentControls& c, std::string_view control);

// The row of the table-content word a control packs into: 1, 2, or 3..10
// for "CB<row>0<group>"; 0 for no such control.
int TableContentRowOf(std::string_view control);

}  // namespace settings
