#pragma once
// The route form's pages and grids as tables: which page shows which grid,
// and the columns of each grid (title, route field, read-only, alignment,
// width), plus the small decisions of the form's views that need no
// widgets: the X/Y binding of the coordinates view, the columns a pending
// insert may be left on, and the page numbers of the help overlay.

#include <string>
#include <utility>
#include <vector>

#include "forms/route_cells.h"

namespace forms {

enum class ColumnAlignment : std::uint8_t { Default, Left, Centre, Right };

struct RouteColumnSpec {
  std::string title;
  std::string field;  // "N12", "SK3", "__LB1"
  bool readOnly = false;
  ColumnAlignment alignment = ColumnAlignment::Default;
  int width = 64;
  ColumnAlignment titleAlignment = ColumnAlignment::Default;
};

enum class RouteGridRole : std::uint8_t {
  Editable,  // painted by PaintRouteCell
  Side,      // read-only, painted by PaintRouteSideCell
  Project,   // the project's default node type and width
};

struct RouteGridSpec {
  std::string name;  // "DBGrid21"
  RouteTab page;
  RouteGridRole role;
  std::vector<RouteColumnSpec> columns;
};

struct RoutePageSpec {
  RouteTab page;
  std::string title;  // "PRZEBIEG"
  int number;         // NrArkusza; 0: the page keeps the number it had
  bool tabVisible;
};

const std::vector<RoutePageSpec>& RoutePages();
// Every grid of the form. The connection grid's columns are those of the
// description variant 0; RouteConnectionColumns gives the others.
const std::vector<RouteGridSpec>& RouteGrids();
const RouteGridSpec& RouteGridNamed(const std::string& name);
std::vector<RouteColumnSpec> RouteConnectionColumns(std::int64_t projectWersja);

// The fields of the ninth and tenth (titled "X" and "Y") columns of the
// coordinates view: with "Wsp. geodezyjne" the column titled "X" shows Y.
std::pair<int, int> CoordinateColumnFields(bool geodetic);

// A pending insert on PRZEBIEG may be left on Odl, and on X and Y while the
// point is appended at the route's end; on any other column it is cancelled.
bool InsertMayStayOnField(int fieldNumber, bool appendingAtEnd);

// Number of a field name ("N12" -> 12, "SK3" -> 141 as the edit code of the
// route update counts SK1..SK10 from 139); -1 for a calculated field.
int RouteEditCodeOf(const std::string& field);

}  // namespace forms
