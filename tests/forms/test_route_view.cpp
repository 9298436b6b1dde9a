// The route form's help callouts, pages, grid columns and the small view
// decisions that need no widgets.

#include <gtest/gtest.h>

#include "forms/route_help.h"
#include "forms/route_view.h"

namespace forms {
namespace {

// Checks the decisions of the route form that are plain functions of their arguments, so no window
// or data is needed. The help callouts are worked out from the page, the two view switches and a
// vertical position; the page and grid tables are read by index or by grid name. The remaining
// functions choose connection columns, the order of the coordinates, the fields where an insert
// may stay, and the edit code of a column name. Nothing is shared between the tests, so their
// order does not matter.
TEST(RouteHelp, CalloutsOfThePagesAndViews) {
  struct Case {
    const char* name;
    RouteTab page;
    bool planXY, terrain;
    // The marker of a callout normally sits at this height, so targetY equals a in those rows. Two
    // callouts are fixed instead: "Status punktu" stays at 80 and the terrain note of the
    // coordinates view at 60.
    int a;
    const char* title;
    int index;
    const char* text;
    // The label moves with a but jumps to another offset once a passes 200, and each callout has
    // its own offsets. Callout 3 goes from 150 + 50 = 200 to 250 - 80 = 170; callout 4 from 200 -
    // 20 = 180 to 201 - 50 = 151.
    int x, targetY, labelY;
  };
  const Case cases[] = {
      {"level view, fixed callout", RouteTab::Course, false, false, 150, "A. Punkty trasy", 0, "Status punktu", 35,
       80, 160},
      {"level view, few rows", RouteTab::Course, false, false, 150, "A. Punkty trasy", 3,
       "Odległość od początku trasy (tylko do odczytu)", 190, 150, 200},
      {"level view, many rows", RouteTab::Course, false, false, 250, "A. Punkty trasy", 3,
       "Odległość od początku trasy (tylko do odczytu)", 190, 250, 170},
      {"level view, a = 200 still few", RouteTab::Course, false, false, 200, "A. Punkty trasy", 4,
       "Obowiązkowe oznaczenie punktów", 260, 200, 180},
      {"level view, a = 201 many", RouteTab::Course, false, false, 201, "A. Punkty trasy", 4,
       "Obowiązkowe oznaczenie punktów", 260, 201, 151},
      {"coordinates view", RouteTab::Course, true, false, 150, "B. Współrzędne punktów trasy", 4,
       "Współrzędne X, Y", 740, 150, 230},
      {"terrain shown, label left of marker", RouteTab::Course, false, true, 300, "C. Rzędne terenu", 4,
       "Teren istniejący", -410, 300, 280},
      {"terrain shown, reference level", RouteTab::Course, false, true, 300, "C. Rzędne terenu", 6,
       "Poziom porównawczy między punktami trasy", 520, 300, 130},
      {"terrain in the coordinates view", RouteTab::Course, true, true, 300, "D. Współrzędne punktów terenu", 0,
       "Załamanie, azymut i współrzędne terenu - tylko do odczytu", 650, 60, 25},
      {"nodes", RouteTab::Nodes, false, false, 100, "Charakterystyka węzłów", 6, "Wymiar węzła", 760, 100, 210},
      {"dimensions", RouteTab::Dimensions, false, false, 300, "Wymiary węzłów", 0,
       "Rzędna górna (dla studni - rzędna włazu)", 100, 300, 190},
      {"connections", RouteTab::Connections, false, false, 100, "Opis punktów włączeń", 0,
       "Automatyczny opis włączenia kolejnego profilu", 200, 100, 120},
      {"remarks show the connections' title", RouteTab::Remarks, false, false, 300, "Opis punktów włączeń", 0,
       "Dodatkowe informacje o punktach trasy", 200, 300, 280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HelpPage p = RouteHelpCallouts(c.page, c.planXY, c.terrain, c.a);
    EXPECT_EQ(p.title, c.title);
    const HelpCallout& callout = p.callouts[c.index];
    EXPECT_EQ(callout.text, c.text);
    EXPECT_EQ(callout.x, c.x);
    EXPECT_EQ(callout.targetY, c.targetY);
    EXPECT_EQ(callout.labelY, c.labelY);
  }
  // Unused callouts are hidden, and so are those of the coordinates view's
  // switches, whose panel the form keeps hidden.
  EXPECT_TRUE(RouteHelpCallouts(RouteTab::Course, true, true, 100).callouts[1].text.empty());
  // Callout 4 of this same view does have a text, as the table above shows, so the gaps at 0, 1
  // and 5 must not shift the indices.
  for (int i : {0, 1}) EXPECT_TRUE(RouteHelpCallouts(RouteTab::Course, true, false, 100).callouts[i].text.empty()) << i;
  EXPECT_TRUE(RouteHelpCallouts(RouteTab::Course, true, false, 100).callouts[5].text.empty());
}

// A page's place in the list is not its number: places 0, 1 and 4 carry the numbers 8, 9 and 0.
// The two pages without a tab keep their places, which leaves the remarks at 4.
TEST(RouteView, PagesAndGrids) {
  const std::vector<RoutePageSpec>& pages = RoutePages();
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_EQ(pages[0].title, "PRZEBIEG");
  EXPECT_EQ(pages[0].number, 8);
  EXPECT_EQ(pages[1].title, "WĘZŁY");
  EXPECT_EQ(pages[1].number, 9);
  EXPECT_FALSE(pages[2].tabVisible);
  EXPECT_FALSE(pages[3].tabVisible);
  EXPECT_EQ(pages[4].title, "UWAGI");
  EXPECT_EQ(pages[4].number, 0);
  EXPECT_TRUE(pages[4].tabVisible);

  // The coordinates view: X and Y last, the azimuth and chainage read-only.
  const RouteGridSpec& xy = RouteGridNamed("DBGrid1");
  ASSERT_EQ(xy.columns.size(), 10u);
  const char* titles[] = {"Mb", "PZ", "Odl.", "Ter. istn.", "Ter. proj.", "PP", "Zał.[°]", "Az. [°]", "X", "Y"};
  const char* fields[] = {"N8", "N11", "N12", "N52", "N53", "N41", "N13", "N14", "N15", "N16"};
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(xy.columns[i].title, titles[i]);
    EXPECT_EQ(xy.columns[i].field, fields[i]);
    EXPECT_EQ(xy.columns[i].readOnly, i == 0 || i == 7) << i;
  }
  // The pipe height column stays in the node grid without being shown.
  const RouteGridSpec& nodes = RouteGridNamed("DBGrid2");
  // A width of zero or less hides a column. It still counts in the list, so the columns after it
  // keep their positions.
  EXPECT_EQ(nodes.columns[3].field, "N36");
  EXPECT_LE(nodes.columns[3].width, 0);
  EXPECT_EQ(RouteGridNamed("DBGrid5").columns[1].field, "N75");
  EXPECT_EQ(RouteGridNamed("DBGrid3").columns[11].field, "SK10");
  EXPECT_EQ(RouteGridNamed("DBGrid11").role, RouteGridRole::Side);
}

TEST(RouteView, ConnectionColumnsFollowTheDescriptionVariant) {
  EXPECT_EQ(RouteConnectionColumns(0)[0].field, "N126");
  EXPECT_EQ(RouteConnectionColumns(0)[1].field, "N127");
  EXPECT_EQ(RouteConnectionColumns(1)[0].field, "N130");
  EXPECT_EQ(RouteConnectionColumns(3)[1].field, "N135");
  // Variant 2 has no columns of its own and gets the same first column as variant 0, while 1 and 3
  // have their own sets.
  EXPECT_EQ(RouteConnectionColumns(2)[0].field, "N126");
}

TEST(RouteView, GeodeticSwapAndInsertGuard) {
  // The pair gives the field numbers in column order: N15 (X) before N16 (Y), and the reverse in
  // the geodetic order.
  EXPECT_EQ(CoordinateColumnFields(false), (std::pair{15, 16}));
  EXPECT_EQ(CoordinateColumnFields(true), (std::pair{16, 15}));
  // Field 12 passes without the flag, 15 needs it, and 11 is refused even with it.
  EXPECT_TRUE(InsertMayStayOnField(12, false));
  EXPECT_FALSE(InsertMayStayOnField(15, false));
  EXPECT_TRUE(InsertMayStayOnField(15, true));
  EXPECT_TRUE(InsertMayStayOnField(16, true));
  EXPECT_FALSE(InsertMayStayOnField(11, true));
  // An N column gives its own number. The SK columns follow on from 138, so SK1 is 139 and SK10 is
  // 148; a label column has no code and gives -1.
  EXPECT_EQ(RouteEditCodeOf("N12"), 12);
  EXPECT_EQ(RouteEditCodeOf("SK1"), 139);
  EXPECT_EQ(RouteEditCodeOf("SK10"), 148);
  EXPECT_EQ(RouteEditCodeOf("__LB1"), -1);
}

}  // namespace
}  // namespace forms
