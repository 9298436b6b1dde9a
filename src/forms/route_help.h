#pragma once
// The help callouts of the route form: for the active page (and, on
// PRZEBIEG, the view and whether terrain points are shown) the title written
// into the main window's page label and up to seven callouts, each a text,
// the x of its target column (negative: the label goes left of its marker),
// the y of the target and the y of the label. Targets below the title row
// sit at the height of the rows, so most positions depend on it.

#include "forms/route_cells.h"
#include "forms/sheet_form_rules.h"

namespace forms {

// The callouts of a page; `planXY` the coordinates view, `terrainShown`
// the terrain points, `a` the rows' height (HelpRowsBottom).
HelpPage RouteHelpCallouts(RouteTab page, bool planXY, bool terrainShown, int a);

}  // namespace forms
