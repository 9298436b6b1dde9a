// The graphical editor of the running program's views, over the tables and
// sheets the start-up links it to: a node put inside the route is named
// "???" until a name is typed, the plan's "Odl" is the distance from the
// segment's start that the record stores, a new element is prompted for by
// the element the objects table stands on, the object grid keeps its last
// columns after the target switch, and OK waits for Dodaj's own pointing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "database/data_modules.h"
#include "editor_pointing.h"
#include "screen_shot.h"
#include "forms/ui/route_form.h"
#include "program_windows_fixture.h"
#include "sample_route.h"
#include "shell/ui/main_window.h"
#include "shell/ui/qt_status_hint.h"
#include "views/editor_search.h"
#include "views/ui/editor_panel.h"
#include "views/ui/view_panes.h"
#include "views/ui/view_window.h"

namespace main_form_test {
namespace {

class EditorInTheProgram : public ProgramWindows {
 protected:
  // A new topic whose route is typed on the route sheet by coordinates:
  // S1 (0, 0), S2 (30, 40), S3 (60, 0), two legs of 50 m, with the existing
  // terrain 100, 101 and 102 m.
  void SetUp() override {
    ProgramWindows::SetUp();
    startOnNewTopic();
    QCoreApplication::instance()->installEventFilter(&closer_);
    mainWindow().SBTrasa->click();
    forms::TFormTrasa& route = *forms_->FormTrasa;
    activate(&route);
    route.CBPlanXY->click();
    ui::DataGrid& xy = *route.DBGrid1;
    db::Dataset& t = app_->dm->Trasa;
    for (auto [x, y] : {std::pair{"30", "40"}, std::pair{"60", "0"}}) {
      t.last();
      xy.setFocus();
      ASSERT_TRUE(xy.setSelectedField("N15"));
      QTest::keyClick(&xy, Qt::Key_Down);
      typeInto(xy, "N15", x);
      t.last();
      typeInto(xy, "N16", y);
    }
    route.CBPlanXY->click();
    ui::DataGrid& levels = *route.DBGrid21;
    for (auto [name, level] : {std::pair{"S1", "100"}, std::pair{"S2", "101"}, std::pair{"S3", "102"}}) {
      ASSERT_TRUE(t.locate("N11", {db::Value::text(name)}));
      levels.setFocus();
      typeInto(levels, "N52", level);
    }
    route.close();
    settle();
    ASSERT_EQ(nodes(), (std::vector<std::string>{"S1", "S2", "S3"}));
    ASSERT_NEAR(node("S3").field("N8").asFloat(), 100, 1e-9);
  }

  void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    for (views::TFormView* v : {forms_->FormViewPlan.get(), forms_->FormViewProfil.get()})
      if (v && v->TimerRefresh->isActive()) v->Panes().TimerRefreshTick();
  }
  void activate(QWidget* window) {
    settle();
    QApplication::setActiveWindow(window);
    settle();
  }
  void typeInto(ui::DataGrid& grid, const char* field, const char* text) {
    ASSERT_TRUE(grid.setSelectedField(field));
    typeText(&grid, QString::fromUtf8(text));
    QTest::keyClick(&grid, Qt::Key_Return);
    settle();
  }

  views::TFormView& plan() { return *forms_->FormViewPlan; }
  views::TFormView& profile() { return *forms_->FormViewProfil; }
  // The view opened from the main window with its editor on.
  views::EditorPanel& editorOn(views::TFormView& v) {
    (&v == &plan() ? mainWindow().SBPlan : mainWindow().SBProfil)->click();
    settle();
    v.SBEdytor->click();
    settle();
    EXPECT_TRUE(v.SBEdytor->isChecked());
    return v.Editor();
  }
  void enter(views::TFormView& v, const char* typed = "") {
    v.Editor().Edit_1->setText(QString::fromUtf8(typed));
    QTest::keyClick(v.Editor().Edit_1, Qt::Key_Return);
    settle();
  }

  std::vector<std::string> nodes() {
    std::vector<std::string> out;
    db::Dataset& t = app_->dm->Trasa;
    for (t.first(); !t.eof(); t.next())
      if (t.field("N9").asString() == "PZ") out.push_back(t.field("N11").asString());
    return out;
  }
  db::Dataset& node(const char* name) {
    db::Dataset& t = app_->dm->Trasa;
    EXPECT_TRUE(t.locate("N11", {db::Value::text(name)})) << name;
    return t;
  }
  // The pixel nearest to the point `along` metres from S1 towards S2 that
  // lies closest to the segment's axis (a pixel of the whole plan spans
  // decimetres; a utility is taken within 0.2 m of the axis).
  QPoint onFirstSegment(double along) {
    const QPoint guess = pointing::PlanPixel(plan(), 0.6 * along, 0.8 * along);
    QPoint best = guess;
    double off = 1e9;
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy) {
        const QPoint p = guess + QPoint(dx, dy);
        const auto [x, y] = pointing::PlanAt(plan(), p);
        if (const double q = std::fabs(0.6 * y - 0.8 * x); q < off) off = q, best = p;
      }
    return best;
  }
  static std::string cell(QTableWidget* g, int column) { return g->item(0, column)->text().toStdString(); }
  static std::string text(const QLabel* l) { return l->text().toStdString(); }
  static std::string fixed2(double v) { return views::editor::Fixed2(v); }
};

// Dodaj on the route in the plan with no name typed: a node put inside a
// segment is named "???" (twice over, without a refusal), one put after the
// last node gets the name after its predecessor's.
TEST_F(EditorInTheProgram, ANodePutInsideTheRouteIsNamedUntilANameIsTyped) {
  views::EditorPanel& e = editorOn(plan());
  e.SBDodaj->click();
  ASSERT_TRUE(cell(e.SGrid1, 3).empty());
  struct Case {
    double x, y;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {12, 16, {"S1", "???", "S2", "S3"}},   // on S1 - S2
      {48, 16, {"S1", "???", "S2", "???", "S3"}},  // on S2 - S3
      {70, -10, {"S1", "???", "S2", "???", "S3", "S4"}},  // after S3
  };
  for (const Case& c : cases) {
    pointing::Click(plan(), pointing::PlanPixel(plan(), c.x, c.y));
    ASSERT_TRUE(e.BBOK1->isEnabled()) << c.x;
    enter(plan());
    EXPECT_EQ(nodes(), c.after) << c.x;
  }
  EXPECT_TRUE(closer_.closed.empty()) << closer_.closed.front();
}

// In the plan a utility pointed on S1 - S2, which runs at 53° to X, shows
// as "Odl" (grid and value panel) its distance from S1, the value its
// record then holds, not the difference in X; so does a utility moved
// along the segment with Lokalizacja.
TEST_F(EditorInTheProgram, ThePlansOdlIsTheDistanceFromTheSegmentsStart) {
  views::EditorPanel& e = editorOn(plan());
  e.RGTabela->button(2)->click();
  e.SBDodaj->click();
  e.SGrid2->item(0, 4)->setText(QStringLiteral("KAN."));
  const QPoint at = onFirstSegment(20);
  const auto [x, y] = pointing::PlanAt(plan(), at);
  const double d = std::hypot(x, y);
  ASSERT_GT(d - x, 5);
  pointing::Click(plan(), at);
  EXPECT_EQ(cell(e.SGrid2, 0), fixed2(d));
  EXPECT_EQ(cell(e.SGrid2, 2), fixed2(d));
  EXPECT_EQ(text(e.LabelEdit), fixed2(d));
  enter(plan());
  db::Dataset& o = app_->dm->Obiekty;
  ASSERT_EQ(o.recordCount(), 1);
  o.first();
  EXPECT_NEAR(o.field("N12").asFloat(), std::stod(fixed2(d)), 1e-9);

  e.SBEdycja->click();
  e.SBLokalizacja->click();
  pointing::DoubleClick(plan(), at);
  const QPoint to = onFirstSegment(30);
  const auto [x2, y2] = pointing::PlanAt(plan(), to);
  const double d2 = std::hypot(x2, y2);
  pointing::Click(plan(), to);
  EXPECT_EQ(cell(e.SGrid2, 2), fixed2(d2));
  enter(plan());
  o.first();
  EXPECT_NEAR(o.field("N12").asFloat(), std::stod(fixed2(d2)), 1e-9);
}

// Dodaj on the elements in the profile: the prompt names what a new
// element takes by the element the objects table stands on, a pipe
// ("RURA") its place only, any other element its place and level.
TEST_F(EditorInTheProgram, ANewElementIsPromptedForByTheObjectsTablesCurrentElement) {
  {
    database::BusyScope busy(app_->state);
    AppendObjectRow(app_->dm->Obiekty, "elem", 20.0, "RURA");
    AppendObjectRow(app_->dm->Obiekty, "elem", 70.0, "TEKST");
  }
  app_->dp->RefreshWorkCursors();
  views::EditorPanel& e = editorOn(profile());
  e.RGTabela->button(4)->click();
  e.SBDodaj->click();
  settle();
  const std::pair<const char*, const char*> cases[] = {
      {"RURA", "Wstawienie nowego elementu (lokalizacja)."},
      {"TEKST", "Wstawienie nowego elementu (lokalizacja i rzędna)."},
      {"RURA", "Wstawienie nowego elementu (lokalizacja)."},
  };
  for (auto [type, prompt] : cases) {
    db::Dataset& o = app_->dm->Obiekty;
    ASSERT_TRUE(o.locate("N83", {db::Value::text(type)})) << type;
    pointing::MoveTo(profile(), pointing::ProfilePixel(profile(), 45, 100));
    EXPECT_EQ(text(e.LabelInfo), prompt) << type;
  }
}

// Dodaj in the plan: the elements chosen while the mouse is on the route
// (a short prompt, the panel takes its size), the fittings, the elements
// again, then the mouse moved beside the route, where the prompt grows by
// " (aktywne w obszarze odcinka sieci)": the object grid still shows all
// its columns, "Rz. dna" and "Dn" to their right edges, and the whole
// prompt stands beside it inside the panel.
TEST_F(EditorInTheProgram, TheObjectGridKeepsItsLastColumnsWhenThePromptGrows) {
  views::EditorPanel& e = editorOn(plan());
  auto expectAllShown = [&](const std::string& step) {
    settle();
    QTableWidget& grid = *e.SGrid2;
    ASSERT_TRUE(grid.isVisible()) << step;
    for (int column : {8, 9}) {
      const std::string name = grid.horizontalHeaderItem(column)->text().toStdString();
      const int right = grid.columnViewportPosition(column) + grid.columnWidth(column);
      EXPECT_LE(right, grid.viewport()->width()) << name << " in the grid, " << step;
      const QPoint inBox = grid.viewport()->mapTo(e.GBUzbrojenie, QPoint(right - 1, 0));
      EXPECT_LT(inBox.x(), e.GBUzbrojenie->width()) << name << " in its group, " << step;
      const QPoint inPanel = grid.viewport()->mapTo(e.PanelEdycja, QPoint(right - 1, 0));
      EXPECT_LT(inPanel.x(), e.PanelEdycja->width()) << name << " in the panel, " << step;
    }
    const QLabel& prompt = *e.LabelInfo;
    const QRect inPanel(prompt.mapTo(e.PanelEdycja, QPoint(0, 0)), prompt.size());
    EXPECT_TRUE(e.PanelEdycja->rect().contains(inPanel)) << "the prompt, " << step;
    EXPECT_GE(inPanel.left(), grid.mapTo(e.PanelEdycja, QPoint(grid.width(), 0)).x()) << "the prompt, " << step;
    EXPECT_GE(prompt.height(), prompt.heightForWidth(prompt.width())) << "the prompt's lines, " << step;
  };
  const QPoint on = onFirstSegment(20);
  // The user's steps, each with the events that follow it.
  for (const std::function<void()>& step : std::initializer_list<std::function<void()>>{
           [&] { e.SBDodaj->click(); }, [&] { e.RGTabela->button(4)->click(); }, [&] { pointing::MoveTo(plan(), on); },
           [&] { e.RGTabela->button(3)->click(); }, [&] { pointing::MoveTo(plan(), on); },
           [&] { e.RGTabela->button(4)->click(); }}) {
    step();
    settle();
  }
  ASSERT_EQ(text(e.LabelInfo), "Dostawienie nowego elementu.");
  expectAllShown("switched on the route");
  pointing::MoveTo(plan(), pointing::PlanPixel(plan(), 40, 40));
  ASSERT_EQ(text(e.LabelInfo), "Dostawienie nowego elementu (aktywne w obszarze odcinka sieci).");
  expectAllShown("beside the route");
}

// Dodaj on the route in the plan reached after a node was found in Edycja
// (Dostosowanie filled the grid with its Mb, angle and length), and again
// after "bez wyszukiwania" is ticked: OK stays off and the grid's pointed
// cells are empty until Dodaj's own click points, and Enter in the value
// edit adds nothing before it.
TEST_F(EditorInTheProgram, OkWaitsForDodajsOwnPointing) {
  views::EditorPanel& e = editorOn(plan());
  e.SBEdycja->click();
  e.SBDostosuj->click();
  pointing::DoubleClick(plan(), pointing::PlanPixel(plan(), 30, 40));
  ASSERT_TRUE(e.BBOK1->isEnabled());
  ASSERT_FALSE(cell(e.SGrid1, 0).empty());
  const std::vector<std::string> before = nodes();
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"after a node found in Edycja", [&] { e.SBDodaj->click(); }},
      {"after \"bez wyszukiwania\"", [&] { e.CBOK1->click(); }},
  };
  for (const auto& [way, reach] : ways) {
    reach();
    settle();
    ASSERT_TRUE(e.SBDodaj->isChecked()) << way;
    EXPECT_FALSE(e.BBOK1->isEnabled()) << way;
    for (int column : {0, 1, 2}) EXPECT_EQ(cell(e.SGrid1, column), "") << way << ", column " << column;
    enter(plan());
    EXPECT_EQ(nodes(), before) << way;
    pointing::Click(plan(), pointing::PlanPixel(plan(), 12, 16));
    EXPECT_TRUE(e.BBOK1->isEnabled()) << way;
    EXPECT_FALSE(cell(e.SGrid1, 1).empty()) << way;
  }
  EXPECT_TRUE(e.CBOK1->isChecked());
}

// Under a screen (PROFILE_EDITOR_SHOTS names the folder): OK after a node
// found in Edycja and after the switch to Dodaj; a utility pointed on
// S1 - S2 with its "Odl"; the elements' grid beside the grown prompt; a
// node put inside the route; the prompt of a new element while the objects
// table stands on a pipe.
TEST_F(EditorInTheProgram, ScreenshotsUnderXvfb) {
  const char* dir = std::getenv("PROFILE_EDITOR_SHOTS");
  if (!dir || QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "no screen to take";
  auto shot = [&](const std::string& name) {
    settle();
    EXPECT_TRUE(ShotOfTheScreen(dir, name));
  };
  {
    database::BusyScope busy(app_->state);
    AppendObjectRow(app_->dm->Obiekty, "elem", 20.0, "RURA");
  }
  app_->dp->RefreshWorkCursors();

  views::EditorPanel& e = editorOn(plan());
  e.SBEdycja->click();
  e.SBDostosuj->click();
  pointing::DoubleClick(plan(), pointing::PlanPixel(plan(), 30, 40));
  shot("plan_1_node_found");
  e.SBDodaj->click();
  shot("plan_2_dodaj_ok_off");
  e.RGTabela->button(2)->click();
  e.SGrid2->item(0, 4)->setText(QStringLiteral("KAN."));
  pointing::Click(plan(), onFirstSegment(20));
  shot("plan_3_utility_odl");
  e.RGTabela->button(4)->click();
  pointing::MoveTo(plan(), onFirstSegment(20));
  e.RGTabela->button(3)->click();
  pointing::MoveTo(plan(), onFirstSegment(20));
  e.RGTabela->button(4)->click();
  shot("plan_4_elements_on_route");
  pointing::MoveTo(plan(), pointing::PlanPixel(plan(), 40, 40));
  shot("plan_5_elements_beside");
  plan().SBEdytor->click();
  plan().close();

  views::EditorPanel& p = editorOn(profile());
  p.SBDodaj->click();
  pointing::Click(profile(), pointing::ProfilePixel(profile(), 20, 100));
  enter(profile());
  shot("profile_1_node_inside");
  p.RGTabela->button(4)->click();
  ASSERT_TRUE(app_->dm->Obiekty.locate("N83", {db::Value::text("RURA")}));
  pointing::MoveTo(profile(), pointing::ProfilePixel(profile(), 45, 100));
  shot("profile_2_pipe_prompt");
}

// The part of `w` that shows: its rectangle in the window, cut by each
// widget it stands in and by the window.
QRect Shown(const QWidget* w, const QWidget* window) {
  QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
  return r & window->rect();
}

// The controls of the editor's panel the user clicks or types into (the
// parts of an entry grid count with the grid).
std::vector<QWidget*> PanelControls(QWidget* panel) {
  std::vector<QWidget*> out;
  for (QWidget* w : panel->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    bool inGrid = false;
    for (QWidget* p = w->parentWidget(); p && p != panel; p = p->parentWidget())
      inGrid = inGrid || qobject_cast<QAbstractItemView*>(p);
    if (inGrid) continue;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
        qobject_cast<QAbstractItemView*>(w))
      out.push_back(w);
  }
  return out;
}

// A view in its place on a 1280 x 800 screen is 347 px high, its drawing
// pane 218 px. With the editor turned on, in its lowest panel (Edycja, Dane),
// with the entry grid of Dodaj and with the high value panel of a node's
// description: the panel covers no more than half of the pane, and the hint
// stands below it at the pane's bottom, so that the drawing keeps one band of
// at least a third of the pane (72 px) in sight
// and under the mouse while the hint is up, and half of it once the hint is
// gone. Each control of the panel can be brought into sight whole inside the
// window, clear of the hint. In a high window the panel shows whole, and the
// hint keeps its two lines.
TEST_F(EditorInTheProgram, TheDrawingKeepsItsPartOfALowViewWithTheEditorOn) {
  auto* hints = dynamic_cast<shell::QtStatusHint*>(app_->statusHint);
  ASSERT_NE(hints, nullptr);
  for (views::TFormView* v : {&plan(), &profile()}) {
    SCOPED_TRACE(v == &plan() ? "plan" : "profile");
    (v == &plan() ? mainWindow().SBPlan : mainWindow().SBProfil)->click();
    settle();
    v->resize(1280, 347);
    settle();
    v->SBEdytor->click();
    settle();
    ASSERT_TRUE(v->SBEdytor->isChecked());
    views::EditorPanel& e = v->Editor();
    ASSERT_TRUE(hints->strip() && hints->strip()->isVisible()) << "the editor's hint is up";
    // What stands on the pane: the panel, or what holds it there.
    QWidget* onPane = e.PanelEdycja;
    while (onPane->parentWidget() && onPane->parentWidget() != v->PanelView) onPane = onPane->parentWidget();
    auto expectRoom = [&](const std::string& step) {
      SCOPED_TRACE(step);
      // Under a screen (PROFILE_EDITOR_SHOTS names the folder) a look at it.
      if (const char* dir = std::getenv("PROFILE_EDITOR_SHOTS"); dir && QGuiApplication::platformName() == "xcb") {
        v->raise();
        std::string name = std::string(v == &plan() ? "low_plan_" : "low_profile_") + step;
        for (char& ch : name)
          if (ch == ' ' || ch == '\'') ch = '_';
        EXPECT_TRUE(ShotOfTheScreen(dir, name));
      }
      const QRect pane = Shown(v->PanelView1, v);
      ASSERT_EQ(pane.height(), 218);
      const QRect panel = Shown(onPane, v);
      EXPECT_LE(panel.bottom() + 1 - pane.top(), pane.height() / 2) << "the panel's bottom in the pane";
      const QWidget* strip = hints->strip();
      const bool hintUp = strip && strip->isVisible();
      const QRect hint = hintUp ? Shown(strip, v) : QRect();
      const int bandBottom = hintUp ? hint.top() : pane.bottom() + 1;
      EXPECT_GE(bandBottom - (panel.bottom() + 1), pane.height() / 3)
          << "the drawing between the panel (" << panel.bottom() << ") and "
          << (hintUp ? "the hint" : "the pane's bottom") << " (" << bandBottom << ")";
      for (QWidget* c : PanelControls(e.PanelEdycja)) {
        for (QWidget* p = c->parentWidget(); p; p = p->parentWidget())
          if (auto* scroller = qobject_cast<QScrollArea*>(p)) {
            const QRect r(c->mapTo(scroller->widget(), QPoint(0, 0)), c->size());
            scroller->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
          }
        const QRect at(c->mapTo(v, QPoint(0, 0)), c->size());
        const std::string name = c->objectName().isEmpty() ? c->metaObject()->className() : c->objectName().toStdString();
        EXPECT_EQ(Shown(c, v), at) << name << " whole in sight";
        if (hintUp) EXPECT_FALSE(at.intersects(hint)) << name << " under the hint";
      }
    };
    expectRoom("turned on");
    e.SBDodaj->click();
    settle();
    ASSERT_TRUE(e.PanelDodaj1->isVisible());
    expectRoom("Dodaj");
    e.SBEdycja->click();
    e.SBInne->click();
    e.RGInne->button(4)->click();
    settle();
    ASSERT_EQ(e.PanelEdit->height(), 120);
    // The value edit, where the description is typed, takes the focus and
    // shows whole without the user scrolling to it.
    EXPECT_TRUE(e.Edit_1->hasFocus());
    EXPECT_EQ(Shown(e.Edit_1, v), QRect(e.Edit_1->mapTo(v, QPoint(0, 0)), e.Edit_1->size())) << "Edit_1 in sight";
    expectRoom("a node's description");
    hints->TimerHintTick();
    settle();
    ASSERT_FALSE(hints->strip());
    expectRoom("the hint gone");

    v->resize(1280, 678);
    e.RGInne->button(0)->click();
    e.SBInne->click();
    settle();
    ASSERT_TRUE(hints->strip() && hints->strip()->isVisible());
    EXPECT_EQ(hints->strip()->height(), 55) << "the hint's two lines";
    for (QWidget* c : PanelControls(e.PanelEdycja))
      EXPECT_EQ(Shown(c, v), QRect(c->mapTo(v, QPoint(0, 0)), c->size())) << c->objectName().toStdString() << " in sight";
    v->SBEdytor->click();
    v->close();
    settle();
  }
}

}  // namespace
}  // namespace main_form_test
