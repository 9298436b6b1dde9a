/*
 * Describes the columns of two geology grids and decides how their empty level cells look.
 * IsGeologyLevelColumn is the gate: GeologyCellLook leaves other columns, and cells that hold
 * text, to the grid and passes the rest to AutomaticValueLook. The column tables are built once
 * and handed out by reference.
 */
#include "forms/geology_cells.h"

#include "database/number_text.h"

namespace forms {

std::string GeologyFieldName(int fieldNumber) { return "N" + std::to_string(fieldNumber); }

const std::vector<GeologyColumnSpec>& GeologyColumns(GeologyGrid grid) {
  namespace g = geofield;
  static const std::vector<GeologyColumnSpec> boreholes = {
      {g::Mb, "[mb]", 60, false, false, true},  {g::Pkt, "PZ", 60, false, true},
      {g::Odl, "Odl.", 55, false, false, true}, {g::RTi, "[ m ]", 60, true, false, true},
      {g::Mat, "Ozn", 90, false, true},         {g::RC1, "[m]", 60},
  };
  static const std::vector<GeologyColumnSpec> layers = {
      {g::Mb, "[mb]", 60, false, false, true},  {g::Pkt, "PZ", 60, false, true},
      {g::Odl, "Odl.", 55, false, false, true}, {g::RTi, "[ m ]", 60, true, false, true},
      {g::Typ, "Ozn", 90, false, true},         {g::RC2, "[m]", 60},
      {g::RC1, "[m]", 60},
  };
  return grid == GeologyGrid::Boreholes ? boreholes : layers;
}

const char* GeologyDisplayComponent(GeologyGrid grid) {
  return grid == GeologyGrid::Boreholes ? "Odwierty" : "Warstwy";
}

// GeologyGridKeyAction admits the Ctrl keys by this same test, so a field added here changes both
// the painting and the keys.
bool IsGeologyLevelColumn(GeologyGrid grid, int fieldNumber) {
  return fieldNumber == geofield::RC1 || (grid == GeologyGrid::Layers && fieldNumber == geofield::RC2);
}

// ToggleAutoLevel passes on this same text, so the level painted as automatic and the one offered
// for entry are rounded alike.
std::string GeologyTerrainLevelText(double terrainLevel) {
  return database::FloatToFixed12(terrainLevel, database::Decimals(2));
}

CellLook GeologyCellLook(GeologyGrid grid, int fieldNumber, const std::string& cellText, double terrainLevel,
                         const GeologyCellState& state) {
  if (!IsGeologyLevelColumn(grid, fieldNumber) || !cellText.empty()) return GridDrawingLook();
  // Only the reference level falls back on the terrain; an empty layer
  // level is drawn as automatic but has no value of its own.
  std::string text = fieldNumber == geofield::RC1 ? GeologyTerrainLevelText(terrainLevel) : std::string();
  return AutomaticValueLook(CellColor::Silver, state.focused, state.formActive, state.showAutoValues,
                            std::move(text), TextPlacement::Right5);
}

}  // namespace forms
