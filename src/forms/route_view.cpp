/*
 * Holds the form's layout as data and translates between field names and numbers. buildGrids
 * assembles one list in page order the first time RouteGrids is called, and RouteGridNamed returns
 * a reference into that same constant list. Columns are bound by name: N builds the numbered
 * names, and RouteEditCodeOf turns such a name back into its number. What depends on a view switch
 * or on the project is answered by separate functions, which leave the shared list as it was.
 */
#include "forms/route_view.h"

#include <stdexcept>

namespace forms {
namespace {

namespace rf = route_field;
using A = ColumnAlignment;

std::string N(int n) { return RouteFieldName(n); }

// Columns are editable and 64 wide unless told otherwise; the title's alignment is not a parameter
// and has to be set on the finished spec.
RouteColumnSpec col(std::string title, std::string field, int width = 64, A align = A::Default, bool ro = false) {
  RouteColumnSpec c;
  c.title = std::move(title);
  c.field = std::move(field);
  c.width = width;
  c.alignment = align;
  c.readOnly = ro;
  return c;
}
RouteColumnSpec ro(std::string title, std::string field, int width = 64, A align = A::Default) {
  return col(std::move(title), std::move(field), width, align, true);
}

std::vector<RouteGridSpec> buildGrids() {
  using P = RouteTab;
  using R = RouteGridRole;
  std::vector<RouteGridSpec> g;
  // PRZEBIEG
  g.push_back({"DBGrid11", P::Course, R::Side, {ro("Status", N(rf::ID), 40), ro("Typ", N(rf::Typ), 70)}});
  g.push_back({"DBGrid21", P::Course, R::Editable,
               {ro("Mb", N(rf::Mb), 60, A::Right), col("PZ", N(rf::Pkt), 50, A::Centre), col("Odl.", N(rf::Odl), 55),
                col("Ter. istn.", N(rf::ORTi), 60), col("Ter. proj.", N(rf::ORTp), 60), col("PP", N(rf::OPZ), 40)}});
  // The label columns carry no title of their own ("" would show the
  // field's name).
  g.push_back({"DBGrid31", P::Course, R::Side,
               {ro(" ", "__LB1", 40), ro("Rzędna terenu", N(rf::RTp), 85), ro(" ", "__LB6", 48),
                ro("Rzędna sieci", N(rf::RN4), 80), ro(" ", "__LB2", 35), ro("Zagł.", "__Zgo", 45)}});
  // X and Y are bound here in the order CoordinateColumnFields(false) gives, and they must stay
  // ninth and tenth for that function's pair to fit.
  g.push_back({"DBGrid1", P::Course, R::Editable,
               {ro("Mb", N(rf::Mb), 70, A::Right), col("PZ", N(rf::Pkt), 60, A::Centre), col("Odl.", N(rf::Odl), 65),
                col("Ter. istn.", N(rf::ORTi), 65), col("Ter. proj.", N(rf::ORTp), 65), col("PP", N(rf::OPZ), 40),
                col("Zał.[°]", N(rf::Kt), 55), ro("Az. [°]", N(rf::Az), 55), col("X", N(rf::X), 90),
                col("Y", N(rf::Y), 90)}});
  // WĘZŁY
  g.push_back({"DBGrid12", P::Nodes, R::Side, {ro("Mb", N(rf::Mb), 60), ro("PZ", N(rf::Pkt), 60, A::Centre)}});
  {
    RouteGridSpec nodes{"DBGrid2", P::Nodes, R::Editable,
                        {col("Typ", N(rf::Typ), 80), col("Rodz", N(rf::Rodz), 80), col("Szer.", N(rf::Dn), 50),
                         // Kept in the grid but not shown: 100 below its design width of 50.
                         col("H pref.", N(rf::Mat), 50 - 100), col("Opis nad tabelą", N(rf::Ozn1), 200),
                         col("Rz. g.", N(rf::RC1), 50), col("Rz. d.", N(rf::RC2), 50), col("[cm]", N(rf::OAz), 45)}};
    // These positions count the undisplayed "H pref." column: Typ is 0, so "Rz. g." is 5 and "Rz.
    // d." is 6. A column inserted before them would move the centring to other titles.
    nodes.columns[5].titleAlignment = A::Centre;
    nodes.columns[6].titleAlignment = A::Centre;
    g.push_back(std::move(nodes));
  }
  g.push_back({"DBGrid22", P::Nodes, R::Side, {ro("Gł.[m]", N(rf::RC4Auto), 50)}});
  {
    RouteGridSpec project{"DBGridTyp", P::Nodes, R::Project,
                          {col("Typ", N(rf::Typ), 80, A::Right), col("Szer.", N(rf::Dw), 50)}};
    project.columns[0].titleAlignment = A::Centre;
    g.push_back(std::move(project));
  }
  // WYMIARY (its tab is hidden)
  g.push_back({"DBGrid13", P::Dimensions, R::Side,
               {ro("PZ", N(rf::Pkt), 60, A::Centre), ro(" ", "__LB6", 55), ro(" ", N(rf::RN4), 55)}});
  g.push_back({"DBGrid3", P::Dimensions, R::Editable,
               {col("Rz. górna", N(rf::RC1), 55), col("Rz. dolna", N(rf::RC2), 55), col("Właz", "SK1", 45),
                col("PP", "SK2", 45), col("P. odc.", "SK3", 45), col("Kr.- komin", "SK4", 55),
                col("liczba", "SK5", 40), col("Kr.- komora", "SK6", 60), col("liczba", "SK7", 40),
                col("F1", "SK8", 40), col("F2", "SK9", 40), col("pods", "SK10", 40)}});
  g.push_back({"DBGrid23", P::Dimensions, R::Side, {ro("Hs[m]", "SK27", 50), ro("Gł.[m]", N(rf::RC4Auto), 50)}});
  // WŁĄCZENIA (its tab is hidden)
  g.push_back({"DBGrid14", P::Connections, R::Side, {ro("Mb", N(rf::Mb), 60), ro("PZ", N(rf::Pkt), 60, A::Centre)}});
  g.push_back({"DBGrid4", P::Connections, R::Editable, RouteConnectionColumns(0)});
  // UWAGI
  g.push_back({"DBGrid15", P::Remarks, R::Side, {ro("Mb", N(rf::Mb), 60), ro("PZ", N(rf::Pkt), 60, A::Centre)}});
  g.push_back({"DBGrid5", P::Remarks, R::Editable,
               {col("Informacja 1", N(rf::OOpis1), 280), col("Informacja 2", N(rf::OOpis2), 280)}});
  return g;
}

}  // namespace

// WYMIARY and WŁĄCZENIA stay listed with tabVisible false, so being in the list does not mean that
// a tab is shown.
const std::vector<RoutePageSpec>& RoutePages() {
  static const std::vector<RoutePageSpec> pages = {
      {RouteTab::Course, "PRZEBIEG", 8, true},      {RouteTab::Nodes, "WĘZŁY", 9, true},
      {RouteTab::Dimensions, "WYMIARY", 10, false}, {RouteTab::Connections, "WŁĄCZENIA", 11, false},
      {RouteTab::Remarks, "UWAGI", 0, true},
  };
  return pages;
}

const std::vector<RouteGridSpec>& RouteGrids() {
  static const std::vector<RouteGridSpec> grids = buildGrids();
  return grids;
}

// Names are compared exactly, case included; an unknown name throws std::out_of_range.
const RouteGridSpec& RouteGridNamed(const std::string& name) {
  for (const RouteGridSpec& g : RouteGrids())
    if (g.name == name) return g;
  throw std::out_of_range("no route grid " + name);
}

// Titles and widths are the same for each wersja; what changes is the pair of fields
// ConnectionField picks.
std::vector<RouteColumnSpec> RouteConnectionColumns(std::int64_t wersja) {
  return {col("Włączenie 1", N(ConnectionField(wersja, 1)), 340), col("Włączenie 2", N(ConnectionField(wersja, 2)), 340)};
}

// The second field belongs to the last column, so LastCourseColumnField has to name the same one
// for Ctrl+Right to leave the page from there.
std::pair<int, int> CoordinateColumnFields(bool geodetic) {
  return geodetic ? std::pair{rf::Y, rf::X} : std::pair{rf::X, rf::Y};
}

bool InsertMayStayOnField(int n, bool appendingAtEnd) {
  return n == rf::Odl || (appendingAtEnd && (n == rf::X || n == rf::Y));
}

// For "N12" the loop builds 1, then 1 * 10 + 2 = 12. One character that is no digit, as in "N1a",
// makes the whole name -1.
int RouteEditCodeOf(const std::string& field) {
  if (field.size() >= 2 && field[0] == 'N') {
    int n = 0;
    for (std::size_t i = 1; i < field.size(); ++i) {
      if (field[i] < '0' || field[i] > '9') return -1;
      n = n * 10 + (field[i] - '0');
    }
    return n;
  }
  if (field.size() >= 3 && field.compare(0, 2, "SK") == 0) {
    // Not limited to SK10: "SK27" gives 138 + 27 = 165. The text after "SK" has to start with a
    // number, because std::stoi throws otherwise.
    const int sk = std::stoi(field.substr(2));
    return 138 + sk;
  }
  return -1;
}

}  // namespace forms
