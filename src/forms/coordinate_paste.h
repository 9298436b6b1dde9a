#pragma once
// Coordinates pasted from a CAD program into the route form's import field
// (a line such as "X = 123.45  Y = 678.90  Z = 0.00"): the reading of the
// line, the move of the current node or terrain point to the point read,
// and the decisions of Alt+X and of the import switch.

#include <string>
#include <string_view>

#include "database/services/route_update_services.h"
#include "forms/route_form_data.h"

namespace forms {

struct PastedXY {
  double x = 0, y = 0;
  // Both read and neither 0: only then is anything written.
  bool usable() const { return x != 0 && y != 0; }
};

PastedXY ParsePastedCoordinates(std::string_view text);

// Writes the point read into the current record of the route table, under
// BusyFlag, and runs the route update itself: pointKind 1 ("&węzłowy") moves
// the node to (x, y), anything else places the terrain point at the plane
// distance of (x, y) from the node held in snapshot slot 0. A pending insert
// is completed first.
void ApplyPastedCoordinates(const RouteFormData& d, database::RouteUpdate& update, int pointKind, PastedXY xy);

// Alt+X and the import switch.
struct CoordinateImportStep {
  bool switchOn = false;     // "Pole importu &X,Y" to be checked
  bool checkTerrain = false; // "Podgląd pun&któw terenu" to be checked
  bool hideHint = false;
  bool showField = false;    // the paste field shown and focused
  std::string hint;          // a " Podpowiedź:" to show, when not empty
};

// Alt+X in the coordinates view (outside it Alt+X does nothing).
CoordinateImportStep CoordinateImportKey(bool importOn, bool spatialModel, int pointKind);
// The import switch just checked.
CoordinateImportStep CoordinateImportSwitchedOn(bool terrainShown, int pointKind);

namespace paste_text {
inline constexpr const char* AltXHint =
    "Skrót <Alt + X> umożliwia wstawienie do bieżącego punktu współrzędnych X,Y ze schowka.";
inline constexpr const char* SpatialOnly = "Pole importu X, Y dostępne jest wyłącznie w modelu przestrzennym.";
}  // namespace paste_text

}  // namespace forms
