#pragma once
// The help callouts of the route form: for the active page (and, on
// PRZEBIEG, the view and whether terrain points are shown) the title written
// into the main window's page label and up to seven callouts, each a text,
// the x of its target column (negative: the label goes left of its marker),
// the y of the target and the y of the label. Targets below the title row
// sit at the height of the rows, so most positions depend on it.

#include <array>
#include <string>

#include "forms/route_cells.h"

namespace forms {

struct RouteHelpCallout {
  std::string text;  // empty: the callout is hidden
  int x = 0;
  int targetY = 0;
  int labelY = 0;
};

struct RouteHelpPage {
  std::string title;
  std::array<RouteHelpCallout, 7> callouts;
};

// The height of the rows' callout targets: 21 per record of the route
// table below the page's and the grid's tops and the title row, never lower
// than 20 pixels above the form's client bottom.
int RouteHelpRowsY(int records, int pageTop, int gridTop, int clientHeight);

// The callouts of a page; `planXY` the coordinates view, `terrainShown`
// the terrain points, `a` the rows' height from RouteHelpRowsY.
RouteHelpPage RouteHelpCallouts(RouteTab page, bool planXY, bool terrainShown, int a);

}  // namespace forms
