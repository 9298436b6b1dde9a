// The route form's keys in the running program: a value copied to the next
// node and down the route with Ctrl, a point named after the one above it,
// node names checked over the project, the coordinate paste line moving the
// node, and the route-change report filled by a moved node. Each goes
// through the form's grids or its shortcuts, the route table's events and
// the route update.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>

#include "database/number_text.h"
#include "forms/ui/route_change_report_form.h"
#include "forms/ui/route_form.h"
#include "forms/ui/route_form_keys.h"
#include "main_window_fixture.h"
#include "support/project_file_recorders.h"
#include "support/sheet_host_recorder.h"

namespace main_form_test {
namespace {

// The main window's answers about its sheets: the route form alone, shown
// is visible and active.
struct RouteSheetAlone : database::SheetForms {
  forms::TFormTrasa* form = nullptr;
  bool shown(database::SheetForm f) { return f == database::SheetForm::Route && form && form->isVisible(); }
  bool SheetVisible(database::SheetForm f) override { return shown(f); }
  bool SheetActive(database::SheetForm f) override { return shown(f); }
  void ShowSheet(database::SheetForm) override {}
  void SetSheetExpanded(database::SheetForm, bool) override {}
  int ActivePage(database::SheetForm) override { return form ? form->PageControl1->currentIndex() : 0; }
  void SelectPage(database::SheetForm, int) override {}
  void RepaintGrids(database::SheetForm) override {}
  void FocusSheetGrid(database::SheetForm) override {}
  void MarkAutoValues(database::SheetForm) override {}
  void SetupHelpOverlay(database::SheetForm) override {}
  void ToggleDescriptionsList() override {}
};

class RouteFormKeys : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    showAndStart();
    form_ = std::make_unique<forms::TFormTrasa>(app_->windowContext(), host_);
    shell::SheetFormsPlug& plug = window_->form().FormsPlug();
    plug.routeTable = form_.get();
    plug.routeControls = form_.get();
    sheets_.form = form_.get();
    plug.sheets = &sheets_;
    report_ = std::make_unique<forms::RouteChangeReportService>(
        app_->dp->ProfilePom, [this] { return app_->waitNotice; }, plug.routeChangeReport);
    forms::RouteKeyLinks links;
    links.RecomputeProfileAfterCopy = [this] { ++recomputedAfterCopy_; };
    links.RecomputeAllProfiles = [this] { ++recomputedAll_; };
    links.RouteUpdate = [this] { return window_->form().RouteUpdate(); };
    keys_ = std::make_unique<forms::RouteFormKeys>(*form_, app_->windowContext(), links);
  }
  void TearDown() override {
    keys_.reset();
    report_.reset();
    window_->form().FormsPlug() = shell::SheetFormsPlug{};
    form_.reset();
    MainWindowFolder::TearDown();
  }

  void openForm() {
    form_->show();
    QApplication::setActiveWindow(form_.get());
    form_->activateWindow();
  }
  ui::DataGrid& levelGrid() { return *form_->DBGrid21; }
  void goToNode(const char* name) { ASSERT_TRUE(app_->dm->Trasa.locate("N11", {db::Value::text(name)})); }
  void appendNode(const char* distance) {
    ui::DataGrid& g = levelGrid();
    app_->dm->Trasa.last();
    ASSERT_TRUE(g.setSelectedField("N12"));
    key(g, Qt::Key_Down);
    ASSERT_EQ(app_->dm->Trasa.state(), db::DatasetState::Insert);
    typeInto(g, "N12", distance);
  }
  // S1 (0) - S2 (30) - S3 (50), typed through the form.
  void typeThreeNodes() {
    openForm();
    appendNode("30");
    appendNode("20");
    ASSERT_EQ(names(), (std::vector<std::string>{"S1", "S2", "S3"}));
  }
  std::vector<std::string> names() { return column("N11"); }
  std::vector<std::string> column(const char* field) {
    db::Dataset& t = app_->dm->Trasa;
    std::vector<std::string> out;
    for (t.first(); !t.eof(); t.next()) out.push_back(t.field(field).asString());
    return out;
  }
  double valueAt(const char* node, const char* field) {
    goToNode(node);
    return app_->dm->Trasa.field(field).asFloat();
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  support::SheetHostRecorder host_;
  RouteSheetAlone sheets_;
  database::ScopedDecimalSeparator dot_{'.'};
  std::unique_ptr<forms::TFormTrasa> form_;
  std::unique_ptr<forms::RouteChangeReportService> report_;
  std::unique_ptr<forms::RouteFormKeys> keys_;
  int recomputedAfterCopy_ = 0, recomputedAll_ = 0;
};

// The existing terrain typed at S1 goes to S2 with Ctrl+Down; the update
// recomputes S2's terrain level at once.
TEST_F(RouteFormKeys, CtrlDownCopiesAValueToTheNextNode) {
  typeThreeNodes();
  ui::DataGrid& g = levelGrid();
  goToNode("S1");
  typeInto(g, "N52", "100.5");
  goToNode("S1");
  ASSERT_TRUE(g.setSelectedField("N52"));
  key(g, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(column("N52"), (std::vector<std::string>{"100.5", "100.5", ""}));
  EXPECT_DOUBLE_EQ(valueAt("S2", "N17"), 100.5);
  EXPECT_EQ(app_->dm->Trasa.state(), db::DatasetState::Browse);
  EXPECT_EQ(recomputedAfterCopy_, 0);
}

// Ctrl+PgDn asks first, holds the updates back while it writes, then reads
// the terrain levels again and recomputes once.
TEST_F(RouteFormKeys, CtrlPgDnCopiesDownTheRunAfterTheQuestion) {
  typeThreeNodes();
  ui::DataGrid& g = levelGrid();
  goToNode("S1");
  typeInto(g, "N52", "101");
  goToNode("S1");
  ASSERT_TRUE(g.setSelectedField("N52"));
  key(g, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(host_.count("ConfirmCopyDown"), 1);
  EXPECT_EQ(column("N52"), (std::vector<std::string>{"101", "101", "101"}));
  EXPECT_EQ(column("N17"), (std::vector<std::string>{"101", "101", "101"}));
  // The range was "wszystkie": it is checked again, which recomputes every
  // profile; with "bieżące" the current profile alone is recomputed.
  EXPECT_EQ(recomputedAll_, 1);
  EXPECT_EQ(recomputedAfterCopy_, 0);
  window_->RBProfileLokal->setChecked(true);
  goToNode("S1");
  typeInto(g, "N52", "102");
  goToNode("S1");
  ASSERT_TRUE(g.setSelectedField("N52"));
  key(g, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(column("N52"), (std::vector<std::string>{"102", "102", "102"}));
  EXPECT_EQ(recomputedAll_, 1);
  EXPECT_EQ(recomputedAfterCopy_, 1);
  EXPECT_EQ(app_->state.ViewRegenerationHeld, 0);
}

// Ctrl+Down on a name gives the next node the next label; a name another
// node has is refused with its message, the node's own name is accepted.
TEST_F(RouteFormKeys, NamesAreSteppedAndCheckedOverTheProject) {
  typeThreeNodes();
  ui::DataGrid& g = levelGrid();
  goToNode("S2");
  typeInto(g, "N11", "A");
  ASSERT_EQ(names(), (std::vector<std::string>{"S1", "A", "S3"}));
  ui_.clear();  // the start-up's own messages
  goToNode("S1");
  ASSERT_TRUE(g.setSelectedField("N11"));
  key(g, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(names(), (std::vector<std::string>{"S1", "S2", "S3"}));
  EXPECT_EQ(ui_.dialogs().size(), 0u) << ::testing::PrintToString(ui_.dialogs());

  goToNode("S2");
  typeInto(g, "N11", "S3");
  EXPECT_EQ(names(), (std::vector<std::string>{"S1", "S2", "S3"}));
  ASSERT_EQ(ui_.dialogs().size(), 1u);
  EXPECT_EQ(ui_.dialogs()[0].line1, "Powtórzenie nazwy punktu węzłowego w ramach jednego projektu");
  goToNode("S2");
  typeInto(g, "N11", "S2");
  EXPECT_EQ(ui_.dialogs().size(), 1u);
}

// In the spatial model Alt+X switches the import on, pressed again it opens
// the paste field; the pasted line moves the node and the route update
// takes the segment length from the coordinates. A line without its Y part
// changes nothing and only closes the field.
TEST_F(RouteFormKeys, PastedCoordinatesMoveTheNode) {
  typeThreeNodes();
  {
    database::BusyScope quiet(app_->state);
    db::Dataset& p = app_->dm->Projekty;
    p.edit();
    p.field("N6").setAsInteger(1);
    p.post();
  }
  form_->CBPlanXY->click();
  goToNode("S2");
  form_->MenuXY1->trigger();
  EXPECT_TRUE(form_->CBEditXY->isChecked());
  EXPECT_EQ(host_.count("ShowStatusHint(1,Skrót <Alt + X>"), 1);
  form_->MenuXY1->trigger();
  ASSERT_TRUE(form_->EditXY->isVisible());
  form_->EditXY->setText("X = 512.25   Y = 733.50   Z = 0.00");
  EXPECT_FALSE(form_->EditXY->isVisible());
  EXPECT_TRUE(form_->EditXY->text().isEmpty());
  EXPECT_DOUBLE_EQ(valueAt("S2", "N15"), 512.25);
  EXPECT_DOUBLE_EQ(valueAt("S2", "N16"), 733.5);
  EXPECT_NEAR(valueAt("S2", "N12"), 894.66, 0.005);  // from S1 at (0, 0)

  goToNode("S3");
  const double x3 = app_->dm->Trasa.field("N15").asFloat();
  form_->MenuXY1->trigger();
  form_->EditXY->setText("X = 512.25   Z = 0.00");
  EXPECT_FALSE(form_->EditXY->isVisible());
  EXPECT_DOUBLE_EQ(valueAt("S3", "N15"), x3);
}

TEST_F(RouteFormKeys, AltXOutsideTheSpatialModelOnlyHints) {
  typeThreeNodes();
  form_->CBPlanXY->click();
  form_->MenuXY1->trigger();
  form_->MenuXY1->trigger();
  EXPECT_FALSE(form_->EditXY->isVisible());
  EXPECT_EQ(host_.count("ShowStatusHint(1,Pole importu X, Y dostępne jest wyłącznie w modelu przestrzennym.)"), 1);
}

// A distance typed at S2 moves it from 30 to 40 m; the nodes after it keep
// their segments. The report holds both segments, its window made hidden.
TEST_F(RouteFormKeys, MovedNodeFillsTheRouteChangeReport) {
  typeThreeNodes();
  goToNode("S2");
  typeInto(levelGrid(), "N12", "40");
  const forms::RouteChangeSlot& s = report_->Report().Slot(0);
  EXPECT_EQ(s.profileLabel, "Profil nr 1");
  EXPECT_EQ(s.firstSegment, "S1 - S2");
  EXPECT_EQ(s.secondSegment, "S2 - S3");
  EXPECT_EQ(s.firstOld, "30.00");
  EXPECT_EQ(s.firstNew, "40.00");
  EXPECT_EQ(s.secondOld, "20.00");
  EXPECT_EQ(s.secondNew, "20.00");
  ASSERT_TRUE(report_->Windows().WindowExists());
  EXPECT_FALSE(report_->Windows().Window()->isVisible());
}

}  // namespace
}  // namespace main_form_test
