#pragma once
// The geology form's grids without widgets: which fields of the objects
// table the borehole and the layer grid show, under which titles, and how
// their level cells look when they are empty (the terrain level at the
// borehole or the layer's first point, shown hatched as the value the
// drawing falls back on).

#include <string>
#include <vector>

#include "forms/cell_look.h"
#include "forms/object_record.h"

namespace forms {

// Field numbers of the borehole and layer records (field N<n> of "Baza4.db").
namespace geofield {
inline constexpr int Mb = objfield::Mb;
inline constexpr int Kind = objfield::ID;  // "odwiert" / "warstwa"
inline constexpr int Pkt = objfield::Pkt;
inline constexpr int Odl = objfield::Odl;
inline constexpr int RTi = objfield::RTi;
inline constexpr int RC1 = objfield::RC1;    // reference level
inline constexpr int RC2 = objfield::RC2;    // level of a layer's first point
inline constexpr int Typ = objfield::Typ;    // designation of a layer's first point
inline constexpr int Mat = objfield::Mat;    // designation of a borehole
inline constexpr int Ozn2 = objfield::Ozn2;  // packed locations of a layer's points
inline constexpr int Opis1 = 39;             // packed depths / levels
inline constexpr int Opis2 = 40;             // packed names / designations
}  // namespace geofield

// "N<n>".
std::string GeologyFieldName(int fieldNumber);

enum class GeologyGrid { Boreholes, Layers };

struct GeologyColumnSpec {
  int field = 0;
  const char* title = "";
  int width = 60;
  bool readOnly = false;  // the computed terrain level, shown yellow
  bool centred = false;
  // A number shown with the decimals of the grid's display format.
  bool number = false;
};
// DBGrid1 (boreholes) and DBGrid2 (layers), in column order.
const std::vector<GeologyColumnSpec>& GeologyColumns(GeologyGrid grid);

// The view of the objects table whose display formats a grid's numbers
// take: "Odwierty" or "Warstwy".
const char* GeologyDisplayComponent(GeologyGrid grid);

// The field numbers a grid key may write a level into with Ctrl+Enter and the
// Ctrl copies: the reference level on both grids, the layer level as well on
// the layer grid.
bool IsGeologyLevelColumn(GeologyGrid grid, int fieldNumber);

// The terrain level as an entered level: two decimals.
std::string GeologyTerrainLevelText(double terrainLevel);

struct GeologyCellState {
  bool focused = false;     // selected and focused
  bool formActive = false;  // the geology form is the active window
  bool showAutoValues = true;
};

// The look of a cell: the grid's own drawing except for an empty reference
// level (either grid) or layer level (layer grid), which is hatched silver
// and, while automatic values show, carries the terrain level (the
// reference level) or nothing (the layer level), right-aligned.
CellLook GeologyCellLook(GeologyGrid grid, int fieldNumber, const std::string& cellText, double terrainLevel,
                         const GeologyCellState& state);

}  // namespace forms
