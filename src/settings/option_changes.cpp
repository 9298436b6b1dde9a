/*
 * Maps the name of a changed control, plus a snapshot of its window's controls, to an ordered
 * series of calls on OptionChangeHost. DrawingOptionChanged tries the value edits, the frame edits
 * and two geology switches by name, then looks the rest up in the bit table that also packs the
 * words. TableContentChanged does the same for the table window through TableContentRowOf. State
 * lives in the host and the snapshot; the functions here keep none. Stores come before redraws,
 * and every recognised change ends with RegenerateProfile.
 */
#include "settings/option_changes.h"

#include <optional>

#include "database/option_bits.h"

namespace settings {

namespace {

namespace o = database::option;
namespace v = o::value_row;
namespace d = o::distance_row;

// Searches the table PackDrawingOptions walks, so a control added there is handled here too; an
// unknown name gives nullopt and the handler does nothing.
std::optional<int> wordRowOf(std::string_view control) {
  for (const auto& b : DrawingOptionsBits())
    if (control == b.name) return b.bit.row;
  return std::nullopt;
}

// The word rows whose change alters the description texts of the whole
// project; CB2807 (hidden) is the one box of row 28 that does not.
bool recomputes(int row, std::string_view control) {
  if (row == o::CB2001.row || row == o::CB2701.row) return true;
  if (row == o::CB2801.row) return control != "CB2807";
  // RG2203 shares its row with RG2201 and RG2202, which need a redraw but no recompute, so the
  // test is on the name instead of the row.
  return control == "RG2203";
}

std::int32_t packRow(OptionChangeHost& host, const DrawingOptionsControls& c, int row) {
  // This word is shared with the geology form; packing it from the dialog alone would clear that
  // form's bits.
  if (row == o::CB1701.row) return PackGeologyRow17(&c, host.GeologyControls(), host.CurrentWord(row));
  return PackDrawingOptions(c, row);
}

// An item of -1 yields no value, so a stored number outside the items is left as it is.
void storeValue(OptionChangeHost& host, const DrawingOptionsControls& c, int row) {
  if (const std::optional<double> value = DrawingOptionValue(c, row)) host.StoreValue(row, *value);
}

}  // namespace

OptionControlStates OptionControlStatesOf(const DrawingOptionsControls& c) {
  OptionControlStates s;
  s.RG1203 = c.CB1202;
  s.RG1205 = c.CB1204;
  s.RG1207 = c.CB1206;
  s.RG1209 = s.RG1211 = c.CB1208;
  s.RG1213 = s.CB1214 = c.CB1204;
  s.RG1212 = c.CB1214;
  // CB1216 needs both boxes: with CB1204 checked and CB1214 clear it stays disabled.
  s.CB1216 = c.CB1204 && c.CB1214;
  if (c.RG1205 == 1) {
    s.Label6 = "(+) pod ramką";
    s.Label17 = "(-) nad terenem";
  } else {
    s.Label6 = "(+) pod węzłem";
    s.Label17 = "(-) nad dolną ramką";
  }
  s.Edit18 = s.CB1309 = c.CB1308;
  s.Edit12 = c.CB1202 && c.RG1203 == 1;
  s.Memo1Active = c.CB1304;
  return s;
}

TableContentStates TableContentStatesOf(const TableContentControls& c) {
  TableContentStates s;
  s.CBox1 = c.CB104;
  s.CBox2 = c.CB104 && c.CB106;
  s.CB106 = c.CB104;
  return s;
}

void DrawingOptionChanged(OptionChangeHost& host, const DrawingOptionsControls& c, std::string_view control) {
  // A loader filling the controls can trigger this handler; going on would store a half-loaded
  // snapshot.
  if (host.Busy()) return;
  // The value edits: stored, the dependants enabled again, drawn.
  struct ValueEdit {
    std::string_view name;
    int row;
    bool states;
  };
  const ValueEdit values[] = {{"Edit12", v::kNodeLabelPosition, true},
                              {"Edit13", v::kSchemePosition, true},
                              {"Edit18", v::kDimensionChainPosition, true},
                              {"Edit23", v::kAboveTerrainPosition, false},
                              {"ComboBox1", v::kTerrainCalloutCorner, false},
                              {"ComboBox5", v::kFoundationCalloutCorner, false},
                              {"ComboBox6", v::kLevelCalloutCorner, false}};
  for (const ValueEdit& e : values)
    if (control == e.name) {
      storeValue(host, c, e.row);
      if (e.states) host.ApplyOptionStates(OptionControlStatesOf(c));
      host.RegenerateProfile(false);
      return;
    }
  if (control == "RGDec") {
    // The plan's precision group is set before the plans are redrawn below. With item -1 nothing
    // is set or stored, yet both previews are redrawn.
    if (c.RGDec >= 0) host.SetPlanPrecisionItem(c.RGDec);
    storeValue(host, c, v::kCoordinatePrecision);
    host.RegeneratePlanAll();
    host.RegenerateProfile(false);
    return;
  }
  // The frame: each edit its own row; the drawing is refitted.
  const std::string_view frame[] = {"EditR1", "EditR2", "EditR3", "EditR4", "EditR5", "EditR6", "EditR7"};
  for (int row = d::kHeight; row <= d::kSheetWidth; ++row)
    if (control == frame[row - d::kHeight]) {
      // The names must stand in row order: EditR3 has index 2 and so the third row from kHeight.
      // FrameDistance has a value for all these rows, which makes the dereference valid.
      host.StoreDistance(row, *FrameDistance(c, row));
      host.RegenerateProfile(true);
      return;
    }
  if (control == "CBRamka10") {
    host.StoreDistance(d::kWholeSheets, *FrameDistance(c, d::kWholeSheets));
    host.RegenerateProfile(true);
    return;
  }
  // The hidden level switches beside the corners pack the geology form's row.
  if (control == "RG5no" || control == "RG6no") {
    host.StoreWord(o::RG2.row, PackGeologyRow16(host.GeologyControls()));
    host.RegenerateProfile(false);
    return;
  }
  const std::optional<int> row = wordRowOf(control);
  if (!row) return;
  const bool states = *row == o::CB1201.row || *row == o::CB1301.row;
  if (states) host.ApplyOptionStates(OptionControlStatesOf(c));
  host.StoreWord(*row, packRow(host, c, *row));
  // Runs after StoreWord so that the recompute meets the new word, and before the profile is drawn
  // from its results.
  if (recomputes(*row, control)) host.RecomputeAfterSettingChange();
  if (control == "CB1204" && c.CB1204) host.ShowStatusHint(database::HintKind::Warning, option_hint::SchemaLimit);
  if (control == "CB1206" && c.CB1206) host.ShowStatusHint(database::HintKind::Tip, option_hint::SchemaFlow);
  host.RegenerateProfile(false);
}

int TableContentRowOf(std::string_view control) {
  for (const auto& b : TableContentBits())
    if (control == b.name) return b.bit.row;
  // "CB" + row + "0" + group 1..6.
  if (control.size() < 5 || control.substr(0, 2) != "CB") return 0;
  const std::string_view digits = control.substr(2);
  const char group = digits.back();
  // "CB1005" splits into row text "10", a "0" and group 5, giving the last row; "CB304" gives row
  // 3. The length test above guarantees at least three characters here.
  if (group < '1' || group > '6' || digits[digits.size() - 2] != '0') return 0;
  const std::string_view rowText = digits.substr(0, digits.size() - 2);
  if (rowText == "10") return o::table_row::kLast;
  if (rowText.size() == 1 && rowText[0] >= '3' && rowText[0] <= '9') return rowText[0] - '0';
  return 0;
}

void TableContentChanged(OptionChangeHost& host, const TableContentControls& c, std::string_view control) {
  if (host.Busy()) return;
  if (control == "CBox1" || control == "CBox2") {
    const bool distances = control == "CBox1";
    const int item = distances ? c.CBox1 : c.CBox2;
    if (item >= 0) host.StoreValue(distances ? v::kDistanceRounding : v::kCoordinateRounding, item);
    if (distances) host.RegeneratePlanAll();
    host.RegenerateProfile(false);
    return;
  }
  const int row = TableContentRowOf(control);
  if (row == 0) return;
  host.StoreWord(row, PackTableContent(c, row));
  // The enabling depends on CB104 and CB106 alone, so the rows of additional data leave it
  // untouched.
  if (row == o::CB101.row) host.ApplyTableStates(TableContentStatesOf(c));
  host.RegeneratePlanAll();
  host.RegenerateProfile(false);
}

}  // namespace settings
