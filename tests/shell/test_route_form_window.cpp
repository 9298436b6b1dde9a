// The route form in the running program: a new node appended with Down and
// its distance typed, a point inserted inside the route, a distance edited,
// the geodetic X/Y columns and the terrain points, each typed through the
// form's grids and carried out by the route table's events and the route
// update.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "database/main_window_state.h"
#include "database/route_table_events.h"
#include "database/tables_config.h"
#include "forms/ui/route_form.h"
#include "forms/ui/route_form_keys.h"
#include "main_window_fixture.h"
#include "text_layout_check.h"
#include "support/project_file_recorders.h"
#include "shell/ui/app_exception_window.h"
#include "shell/ui/sheet_help.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"

namespace main_form_test {
namespace {

struct Point {
  std::string id, name;
  double mb, odl, x, y;
  bool operator==(const Point&) const = default;
};
void PrintTo(const Point& p, std::ostream* os) {
  *os << p.id << " " << p.name << " Mb " << p.mb << " Odl " << p.odl << " X " << p.x << " Y " << p.y;
}

class RouteFormWindow : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    showAndStart();
    form_ = shell::CreateRouteForm(*app_, *window_);
    window_->sheets().RegisterSheet(shell::sheet::Route, form_.get());
  }
  void TearDown() override {
    window_->sheets().RegisterSheet(shell::sheet::Route, nullptr);
    form_.reset();
    MainWindowFolder::TearDown();
  }

  // Opens the form with the main window's TRASA button.
  void openForm() {
    window_->SBTrasa->click();
    ASSERT_TRUE(form_->isVisible());
    QApplication::setActiveWindow(form_.get());
    form_->activateWindow();
  }

  // Makes the open form the active window once the activations the windows
  // queued when they showed have run: none may take the form's turn while a
  // cell is being edited (leaving the form cancels its edit).
  void activateFormAfterQueuedActivations() {
    settle();
    QApplication::setActiveWindow(form_.get());
    settle();
    ASSERT_EQ(QApplication::activeWindow(), form_.get());
  }

  ui::DataGrid& levelGrid() { return *form_->DBGrid21; }


  // The route of the current profile as the user's table shows it.
  std::vector<Point> route() {
    db::Dataset& t = app_->dm->Trasa;
    std::vector<Point> out;
    for (t.first(); !t.eof(); t.next())
      out.push_back({t.field("N9").asString(), t.field("N11").asString(), t.field("N8").asFloat(),
                     t.field("N12").asFloat(), t.field("N15").asFloat(), t.field("N16").asFloat()});
    return out;
  }
  // Moves the user's route table onto the node of that name.
  void goToNode(const char* name) { ASSERT_TRUE(app_->dm->Trasa.locate("N11", {db::Value::text(name)})); }

  // Appends a node after the last one with Down and its distance.
  void appendNode(const char* distance) {
    ui::DataGrid& g = levelGrid();
    app_->dm->Trasa.last();
    ASSERT_TRUE(g.setSelectedField("N12"));
    key(g, Qt::Key_Down);
    ASSERT_EQ(app_->dm->Trasa.state(), db::DatasetState::Insert);
    typeInto(g, "N12", distance);
  }

  void typeThreeNodes();
  // The colour painted near the top left corner of a cell.
  QColor cellColour(ui::DataGrid& g, int row, const char* field) {
    const QRect cell = g.visualRect(g.model()->index(row, g.columnOfField(field)));
    return g.viewport()->grab().toImage().pixelColor(cell.left() + 2, cell.top() + 2);
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  std::unique_ptr<forms::TFormTrasa> form_;
};

TEST_F(RouteFormWindow, NoTextOfASheetCoversAnotherOrIsCut) {
  openForm();
  for (int page = 0; page < form_->PageControl1->count(); ++page) {
    form_->PageControl1->setCurrentIndex(page);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const std::vector<std::string> faults = text_layout::Faults(form_.get());
    EXPECT_TRUE(faults.empty()) << form_->PageControl1->tabText(page).toStdString() << text_layout::Joined(faults);
  }
}

// The pages after PRZEBIEG get their controls late, when a grid of theirs
// is asked for by name or the form opens; they then show the current node's
// system, edit the route and the project, and keep the library button to
// PRZEBIEG and WĘZŁY.
TEST_F(RouteFormWindow, ThePagesBuiltLateWorkAsThoughBuiltWithTheForm) {
  db::Dataset& t = app_->dm->Trasa;
  t.first();
  const std::string system = t.field(forms::RouteFieldName(forms::route_field::Stat)).asString();
  ASSERT_FALSE(system.empty());
  EXPECT_NE(form_->Grid("DBGrid13"), nullptr);  // a grid of WYMIARY asked for by name
  openForm();
  form_->PageControl1->setCurrentIndex(1);
  ASSERT_NE(form_->LabelSystem, nullptr);
  EXPECT_EQ(form_->LabelSystem->text().toStdString(), system);
  EXPECT_TRUE(form_->SBBiblioteka->isVisible());
  EXPECT_EQ(form_->DBGrid2->dataSource(), &app_->dm->DSTrasa);
  EXPECT_EQ(form_->DBGridTyp->dataSource(), &app_->dm->DSProjekty);
  form_->PageControl1->setCurrentIndex(4);
  EXPECT_TRUE(form_->SBBiblioteka->isHidden());
  EXPECT_EQ(form_->ActiveGrid(), form_->DBGrid5);
}

TEST_F(RouteFormWindow, DownOnTheLastRowAppendsANodeFilledByTheRouteUpdate) {
  openForm();
  ASSERT_EQ(route(), (std::vector<Point>{{"PZ", "S1", 0, 0, 0, 0}}));
  appendNode("30");
  // Named after the last node, 30 m along the route's direction (azimuth 0:
  // northward, X grows).
  EXPECT_EQ(app_->dm->Trasa.state(), db::DatasetState::Browse);
  EXPECT_EQ(route(), (std::vector<Point>{{"PZ", "S1", 0, 0, 0, 0}, {"PZ", "S2", 30, 30, 30, 0}}));
  app_->dm->Trasa.last();
  EXPECT_EQ(app_->dm->Trasa.field("N6").asInteger(), 3000);
  EXPECT_EQ(app_->dm->Trasa.field("N7").asInteger(), 0);
  EXPECT_EQ(app_->dm->Trasa.field("N46").asString(), "S1");
  EXPECT_EQ(form_->DBGrid21->rowCount(), 2);
}

// A text typed into a number cell is refused in the program's own words, as
// the installed exception handler shows it, and the row keeps its number.
TEST_F(RouteFormWindow, ATextTypedIntoANumberCellIsRefusedInPolish) {
  shell::StartupForms noOtherForms;
  shell::InstalledAppExceptionHandler installed(*app_, *window_, noOtherForms);
  openForm();
  ui::DataGrid& g = levelGrid();
  g.setFocus();
  ui_.clear();
  app_->dm->Trasa.last();
  ASSERT_TRUE(g.setSelectedField("N12"));
  key(g, Qt::Key_Down);
  typeInto(g, "N12", "abc");
  const auto messages = ui_.callsOf(support::CallKind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość !");
  EXPECT_EQ(messages[0].line1, "Wartość w tym polu posiada określony format zapisu:");
  EXPECT_EQ(messages[0].line2, "'abc' nie jest poprawną liczbą.");
  app_->dm->Trasa.cancel();
  EXPECT_EQ(route(), (std::vector<Point>{{"PZ", "S1", 0, 0, 0, 0}}));
}

// A number too long for the program gets the cell's own message, in the
// distance and in both terrain cells alike, and the node keeps its values.
TEST_F(RouteFormWindow, ANumberTooLongForTheProgramGetsTheCellsOwnMessage) {
  shell::StartupForms noOtherForms;
  shell::InstalledAppExceptionHandler installed(*app_, *window_, noOtherForms);
  typeThreeNodes();
  ui::DataGrid& g = levelGrid();
  const std::string huge = "1" + std::string(399, '0');
  for (const char* field : {"N12", "N52", "N53"}) {
    SCOPED_TRACE(field);
    ui_.clear();
    goToNode("S2");
    g.setFocus();
    typeInto(g, field, huge.c_str());
    const auto messages = ui_.callsOf(support::CallKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość !");
    EXPECT_EQ(messages[0].line2, "'" + huge + "' nie jest poprawną liczbą.");
    key(g, Qt::Key_Escape);
    if (app_->dm->Trasa.isEditing()) app_->dm->Trasa.cancel();
  }
  EXPECT_EQ(route(), (std::vector<Point>{{"PZ", "S1", 0, 0, 0, 0}, {"PZ", "S2", 30, 30, 30, 0}, {"PZ", "S3", 50, 20, 50, 0}}));
}

// A terrain level no drawing can hold is refused with its range, and the
// node keeps the terrain it had.
TEST_F(RouteFormWindow, ATerrainLevelBeyondTheDrawingIsRefused) {
  shell::StartupForms noOtherForms;
  shell::InstalledAppExceptionHandler installed(*app_, *window_, noOtherForms);
  openForm();
  ui::DataGrid& g = levelGrid();
  g.setFocus();
  app_->dm->Trasa.first();
  ASSERT_TRUE(g.setSelectedField("N52"));
  typeInto(g, "N52", "104.6");
  app_->dm->Trasa.first();
  EXPECT_DOUBLE_EQ(app_->dm->Trasa.field("N52").asFloat(), 104.6);
  ui_.clear();
  ASSERT_TRUE(g.setSelectedField("N52"));
  typeInto(g, "N52", "999999999");
  const auto messages = ui_.callsOf(support::CallKind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość !");
  EXPECT_EQ(messages[0].line2, "'999999999' nie jest poprawną rzędną (od -9999.99 do 9999.99 m).");
  if (app_->dm->Trasa.isEditing()) app_->dm->Trasa.cancel();
  app_->dm->Trasa.first();
  EXPECT_DOUBLE_EQ(app_->dm->Trasa.field("N52").asFloat(), 104.6);
}

// A route without any existing terrain is computed from the level 0: the
// user is told so where he types, until a terrain level is typed.
TEST_F(RouteFormWindow, ARouteWithoutTerrainGetsANotice) {
  openForm();
  auto noticesOf = [&] {
    int n = 0;
    for (const auto& c : ui_.callsOf(support::CallKind::ShowStatusHint))
      if (c.line1 == "Trasa nie ma rzędnych terenu istniejącego: rzędne sieci liczone są od poziomu 0.00 m. "
                     "Rzędną terenu należy wpisać w kolumnie \"Ter. istn.\".")
        ++n;
    return n;
  };
  ui_.clear();
  appendNode("30");
  EXPECT_GE(noticesOf(), 1);
  ui::DataGrid& g = levelGrid();
  app_->dm->Trasa.first();
  ui_.clear();
  typeInto(g, "N52", "104.6");
  EXPECT_EQ(noticesOf(), 0);
  app_->dm->Trasa.last();
  typeInto(g, "N12", "35");
  EXPECT_EQ(noticesOf(), 0);
}

// The desktop's summary and the sheet's caption count the nodes as they are
// typed, not as they were when the topic was opened.
TEST_F(RouteFormWindow, TheSummaryAndTheCaptionCountTheTypedNodes) {
  openForm();
  EXPECT_EQ(window_->LpPZ->text().toStdString(), "1");
  EXPECT_TRUE(form_->windowTitle().contains(QStringLiteral("Liczba węzłów: 1"))) << form_->windowTitle().toStdString();
  appendNode("30");
  appendNode("20");
  EXPECT_EQ(window_->LpPZ->text().toStdString(), "3");
  EXPECT_TRUE(form_->windowTitle().contains(QStringLiteral("Liczba węzłów: 3"))) << form_->windowTitle().toStdString();
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// S1 - S2 - S3 typed through the form: 30 m and 20 m.
void RouteFormWindow::typeThreeNodes() {
  openForm();
  appendNode("30");
  appendNode("20");
  ASSERT_EQ(route(), (std::vector<Point>{{"PZ", "S1", 0, 0, 0, 0}, {"PZ", "S2", 30, 30, 30, 0}, {"PZ", "S3", 50, 20, 50, 0}}));
}

// A line break, a tab or DEL pasted into a node's name is refused by its
// code, as the installed exception handler shows it; after Esc the node and
// its cell keep the name they had.
TEST_F(RouteFormWindow, AControlCharacterPastedIntoANameIsRefusedByItsCode) {
  shell::StartupForms noOtherForms;
  shell::InstalledAppExceptionHandler installed(*app_, *window_, noOtherForms);
  openForm();
  ASSERT_NO_FATAL_FAILURE(activateFormAfterQueuedActivations());
  ui::DataGrid& g = levelGrid();
  const struct {
    const char* pasted;
    const char* line2;
  } cases[] = {
      {"P\n3", "Znak sterujący o kodzie 10 nie może być zapisany w pliku projektu."},
      {"P\t3", "Znak sterujący o kodzie 9 nie może być zapisany w pliku projektu."},
      {"P\x7F" "3", "Znak sterujący o kodzie 127 nie może być zapisany w pliku projektu."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line2);
    goToNode("S1");
    g.setFocus();
    ASSERT_TRUE(g.setSelectedField("N11"));
    ui_.clear();
    // Enter opens the cell's editor (F2 is the main window's save here).
    QTest::keyClick(&g, Qt::Key_Return);
    ASSERT_TRUE(g.isEditorOpen());
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    cell->selectAll();
    QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(cell->text(), QString::fromUtf8(c.pasted));
    QTest::keyClick(cell, Qt::Key_Return);
    settle();
    const auto messages = ui_.callsOf(support::CallKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość !");
    EXPECT_EQ(messages[0].line2, c.line2);
    EXPECT_EQ(app_->dm->Trasa.field("N11").asString(), "S1");
    QTest::keyClick(&g, Qt::Key_Escape);
    if (app_->dm->Trasa.isEditing()) app_->dm->Trasa.cancel();
    settle();
    EXPECT_FALSE(g.isEditorOpen());
    EXPECT_EQ(route(), (std::vector<Point>{{"PZ", "S1", 0, 0, 0, 0}}));
    EXPECT_EQ(g.model()->index(0, g.columnOfField("N11")).data().toString().toStdString(), "S1");
  }
}

// A name being typed when the user turns to the main window is dropped with
// its editor (leaving the sheet cancels the edit); the sheet's cell stays
// where it was, and typing there works again once the sheet is back.
TEST_F(RouteFormWindow, ANameBeingTypedWhenTheUserTurnsToTheMainWindowIsDropped) {
  openForm();
  ASSERT_NO_FATAL_FAILURE(activateFormAfterQueuedActivations());
  ui::DataGrid& g = levelGrid();
  const int nameColumn = g.columnOfField("N11");
  goToNode("S1");
  g.setFocus();
  ASSERT_TRUE(g.setSelectedField("N11"));
  typeText(&g, QStringLiteral("P3"));
  ASSERT_TRUE(g.isEditorOpen());
  ASSERT_TRUE(app_->dm->Trasa.isEditing());
  ASSERT_TRUE(g.isAncestorOf(QApplication::focusWidget()));

  QApplication::setActiveWindow(window_.get());
  settle();
  EXPECT_FALSE(g.isEditorOpen());
  EXPECT_FALSE(app_->dm->Trasa.isEditing());
  EXPECT_EQ(g.selectedColumn(), nameColumn);
  EXPECT_EQ(route(), (std::vector<Point>{{"PZ", "S1", 0, 0, 0, 0}}));
  EXPECT_EQ(g.model()->index(0, nameColumn).data().toString().toStdString(), "S1");

  QApplication::setActiveWindow(form_.get());
  settle();
  typeInto(g, "N11", "P4");
  EXPECT_EQ(app_->dm->Trasa.field("N11").asString(), "P4");
  app_->dm->Trasa.cancel();
}

// A name still in its cell's editor when the main window is closed is part
// of the work the close question asks about: the question comes, and after
// "Anuluj" the node has the typed name.
TEST_F(RouteFormWindow, ATextStillInACellsEditorIsAskedAboutWhenTheWindowCloses) {
  typeThreeNodes();
  app_->topicChanges.MarkTopicModified(false);  // as after a save
  ui::DataGrid& g = levelGrid();
  goToNode("S3");
  g.setFocus();
  ASSERT_TRUE(g.setSelectedField("N11"));
  QTest::keyClicks(&g, "K");
  ASSERT_TRUE(g.isEditorOpen());
  auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(cell, nullptr);
  cell->setText(QStringLiteral("K3"));
  ui_.clear();
  ui_.answerNext(database::DialogAnswer::Cancel);
  EXPECT_FALSE(window_->close());
  const auto questions = ui_.questions();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].line1, "Czy zachować zmiany ?");
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(route()[2].name, "K3");
}

// Tab after a design terrain level goes on to "PP", the next cell, once:
// with the route's auto-advance on it has moved there already.
TEST_F(RouteFormWindow, TabAfterTheDesignTerrainGoesToTheComparisonLevelOnce) {
  typeThreeNodes();
  QTest::keyClick(form_.get(), Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(form_->CBPlanXY->isChecked());
  ui::DataGrid& xy = *form_->DBGrid1;
  for (const std::int32_t k3 : {1, 0}) {
    SCOPED_TRACE(k3);
    app_->dmc->settings().setInteger(database::cfg::AutoAdvanceRoute, k3);
    app_->dmc->settings().post();
    goToNode("S2");
    ASSERT_TRUE(xy.setSelectedField("N53"));
    QTest::keyClicks(&xy, k3 ? "101,5" : "102");
    key(xy, Qt::Key_Tab);
    EXPECT_EQ(xy.columnTitle(xy.selectedColumn()), "PP");
    EXPECT_EQ(xy.columnField(xy.selectedColumn()), "N41");
  }
  goToNode("S2");
  EXPECT_EQ(app_->dm->Trasa.field("N53").asFloat(), 102);
}

TEST_F(RouteFormWindow, InsertedNodeSplitsItsSegment) {
  typeThreeNodes();
  ui::DataGrid& g = levelGrid();
  goToNode("S3");
  ASSERT_TRUE(g.setSelectedField("N12"));
  key(g, Qt::Key_Insert);
  ASSERT_EQ(app_->dm->Trasa.state(), db::DatasetState::Insert);
  typeInto(g, "N12", "5");
  // 5 m after S2: S3 keeps its chainage and the rest of the segment. Only a
  // new last node gets a name of its own.
  EXPECT_EQ(route(), (std::vector<Point>{{"PZ", "S1", 0, 0, 0, 0},
                                         {"PZ", "S2", 30, 30, 30, 0},
                                         {"PZ", "", 35, 5, 35, 0},
                                         {"PZ", "S3", 50, 15, 50, 0}}));
  ASSERT_TRUE(app_->dm->Trasa.locate("N8", {db::Value::number(35)}));
  typeInto(g, "N11", "S2a");
  app_->dm->Trasa.first();
  app_->dm->Trasa.next();
  app_->dm->Trasa.next();
  EXPECT_EQ(app_->dm->Trasa.field("N11").asString(), "S2a");
  EXPECT_EQ(form_->DBGrid21->rowCount(), 4);
}

TEST_F(RouteFormWindow, DistanceEditMovesTheFollowingPoints) {
  typeThreeNodes();
  ui::DataGrid& g = levelGrid();
  goToNode("S2");
  typeInto(g, "N12", "35");
  EXPECT_EQ(route(), (std::vector<Point>{{"PZ", "S1", 0, 0, 0, 0}, {"PZ", "S2", 35, 35, 35, 0}, {"PZ", "S3", 55, 20, 55, 0}}));
  // A distance edit on a cell left by a click names the field as well.
  goToNode("S3");
  const int odl = g.columnOfField("N12");
  const QRect cell = g.visualRect(g.model()->index(2, odl));
  QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  EXPECT_EQ(app_->routeUpdate.EditCode, 12);
  QTest::keyClicks(&g, "25");
  key(g, Qt::Key_Return);
  EXPECT_EQ(route(), (std::vector<Point>{{"PZ", "S1", 0, 0, 0, 0}, {"PZ", "S2", 35, 35, 35, 0}, {"PZ", "S3", 60, 25, 60, 0}}));
}

TEST_F(RouteFormWindow, TerrainPointsShownAndHidden) {
  typeThreeNodes();
  // No terrain point yet: the switch does not stay on.
  form_->CBTeren->click();
  EXPECT_FALSE(form_->CBTeren->isChecked());
  const std::vector<support::RecordedCall> hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back().hint, database::HintKind::Notice);
  EXPECT_EQ(hints.back().line1, "W tym profilu nie ma dodatkowych punktów terenu");
  EXPECT_EQ(route().size(), 3u);

  // A terrain point 12 m into the first segment (Alt+E: the next point is a
  // terrain point), inserted before S2.
  QTest::keyClick(form_.get(), Qt::Key_E, Qt::AltModifier);
  ASSERT_EQ(form_->NewPointKind(), 2);
  ui::DataGrid& g = levelGrid();
  goToNode("S2");
  key(g, Qt::Key_Insert);
  typeInto(g, "N12", "12");
  // The update shows the terrain points so the new one is seen.
  EXPECT_TRUE(form_->CBTeren->isChecked());
  EXPECT_EQ(route(), (std::vector<Point>{{"PZ", "S1", 0, 0, 0, 0},
                                         {"punkt", "", 12, 12, 12, 0},
                                         {"PZ", "S2", 30, 30, 30, 0},
                                         {"PZ", "S3", 50, 20, 50, 0}}));
  // The grid paints the terrain point's cells lime, the first point's
  // distance yellow.
  EXPECT_EQ(cellColour(g, 1, "N11"), QColor(0x00, 0xFF, 0x00));
  EXPECT_EQ(cellColour(g, 0, "N12"), QColor(0xFF, 0xFF, 0x00));
  EXPECT_EQ(cellColour(g, 2, "N11"), QColor(Qt::white));
  goToNode("S3");
  form_->CBTeren->click();
  EXPECT_EQ(route().size(), 3u);
  EXPECT_EQ(app_->dm->Trasa.field("N11").asString(), "S3");
  form_->CBTeren->click();
  EXPECT_EQ(route().size(), 4u);
  EXPECT_EQ(form_->DBGrid21->rowCount(), 4);
}

TEST_F(RouteFormWindow, GeodeticModeSwapsTheCoordinateColumns) {
  typeThreeNodes();
  // The coordinates view (Alt+P).
  QTest::keyClick(form_.get(), Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(form_->CBPlanXY->isChecked());
  ui::DataGrid& xy = *form_->DBGrid1;
  ASSERT_TRUE(xy.isVisible());
  EXPECT_FALSE(form_->DBGrid21->isVisible());
  EXPECT_EQ(xy.columnTitle(8), "X");
  EXPECT_EQ(xy.columnField(8), "N15");
  EXPECT_EQ(xy.columnField(9), "N16");

  window_->CBGeoXY->setChecked(true);
  EXPECT_EQ(xy.columnTitle(8), "X");
  EXPECT_EQ(xy.columnTitle(9), "Y");
  EXPECT_EQ(xy.columnField(8), "N16");
  EXPECT_EQ(xy.columnField(9), "N15");
  // S2 lies 30 m along X: in the column titled "Y".
  EXPECT_EQ(xy.cellText(1, 9).toDouble(), 30);
  EXPECT_EQ(xy.cellText(1, 8).toDouble(), 0);
  // Typing into the column titled "X" edits the record's Y.
  goToNode("S3");
  typeInto(xy, "N16", "7");
  app_->dm->Trasa.last();
  EXPECT_EQ(app_->dm->Trasa.field("N16").asFloat(), 7);
  EXPECT_EQ(app_->dm->Trasa.field("N15").asFloat(), 50);
}


TEST_F(RouteFormWindow, PagesPrecisionAndTheInsertGuard) {
  openForm();
  forms::TFormTrasa& f = *form_;
  EXPECT_TRUE(window_->SBTrasa->isChecked());
  EXPECT_EQ(f.windowTitle().left(5), "TRASA");
  // WYMIARY and WŁĄCZENIA are kept without their tabs.
  EXPECT_TRUE(f.PageControl1->isTabVisible(0));
  EXPECT_TRUE(f.PageControl1->isTabVisible(1));
  EXPECT_FALSE(f.PageControl1->isTabVisible(2));
  EXPECT_FALSE(f.PageControl1->isTabVisible(3));
  EXPECT_TRUE(f.PageControl1->isTabVisible(4));
  EXPECT_EQ(window_->NrArkusza->value(), 8);
  appendNode("30.5");

  // Chainage and distance with 2 decimals, or 3 with "3".
  ui::DataGrid& g = levelGrid();
  EXPECT_EQ(g.cellText(1, g.columnOfField("N8")), "30.50");
  f.RGDecItems[1]->click();
  EXPECT_EQ(g.cellText(1, g.columnOfField("N8")), "30.500");
  EXPECT_EQ(g.cellText(1, g.columnOfField("N12")), "30.500");

  // A pending insert left on another column than the distance is dropped.
  app_->dm->Trasa.last();
  key(g, Qt::Key_Insert);
  ASSERT_EQ(app_->dm->Trasa.state(), db::DatasetState::Insert);
  const int pkt = g.columnOfField("N11");
  QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier,
                    g.visualRect(g.model()->index(g.currentRowIndex(), pkt)).center());
  EXPECT_EQ(app_->dm->Trasa.state(), db::DatasetState::Browse);
  EXPECT_EQ(route().size(), 2u);

  // WĘZŁY: its help number, the side grid of PRZEBIEG let go; the route
  // table's events see the page and refuse a new point there.
  f.PageControl1->setCurrentIndex(1);
  EXPECT_EQ(f.RouteFormPage(), database::RoutePage::Nodes);
  EXPECT_EQ(window_->NrArkusza->value(), 9);
  EXPECT_EQ(f.DBGrid11->dataSource(), nullptr);
  key(*f.DBGrid2, Qt::Key_Insert);
  EXPECT_EQ(app_->dm->Trasa.state(), db::DatasetState::Browse);
  const std::vector<support::RecordedCall> hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back().line1,
            "Nieodpowiednie miejsce polecenia. Dostawienie węzła możliwe jest w tabeli: PRZEBIEG TRASY");
  // UWAGI has no number of its own.
  f.PageControl1->setCurrentIndex(4);
  EXPECT_EQ(window_->NrArkusza->value(), 9);
  f.PageControl1->setCurrentIndex(0);
  EXPECT_EQ(window_->NrArkusza->value(), 8);
  EXPECT_EQ(f.DBGrid11->dataSource(), &app_->dm->DSTrasa);
  EXPECT_EQ(route().size(), 2u);
}

TEST_F(RouteFormWindow, TheNodeWidthEditLeadsToTheNodesPage) {
  openForm();
  appendNode("30");
  QTest::mouseClick(form_->DBEditDn, Qt::LeftButton);
  EXPECT_EQ(form_->PageControl1->currentIndex(), 1);
  ASSERT_NE(form_->DBGrid2->selectedField(), nullptr);
  EXPECT_EQ(form_->DBGrid2->selectedField()->name(), "N34");
  QTest::mouseClick(form_->DBEditOzn1, Qt::LeftButton);
  EXPECT_EQ(form_->DBGrid2->selectedField()->name(), "N37");
}

TEST_F(RouteFormWindow, HelpOverlayExplainsTheActiveView) {
  openForm();
  window_->sheets().help().Toggle();
  EXPECT_EQ(window_->LabelArkusz->text(), "A. Punkty trasy");
  auto shownTexts = [this] {
    std::vector<std::string> out;
    for (QLabel* l : form_->findChildren<QLabel*>())
      if (l->isVisible()) out.push_back(l->text().toStdString());
    return out;
  };
  const std::vector<std::string> level = shownTexts();
  EXPECT_NE(std::find(level.begin(), level.end(), "Status punktu"), level.end());
  QTest::keyClick(form_.get(), Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(window_->LabelArkusz->text(), "B. Współrzędne punktów trasy");
  const std::vector<std::string> coordinates = shownTexts();
  EXPECT_NE(std::find(coordinates.begin(), coordinates.end(), "Współrzędne X, Y"), coordinates.end());
  EXPECT_EQ(std::find(coordinates.begin(), coordinates.end(), "Status punktu"), coordinates.end());
  // The switches' panel stays hidden: no callout points at it.
  ASSERT_FALSE(form_->CBPlanXY->isVisible());
  for (const char* text : {"Przełącznik danych przestrzennych", "Import współrzędnych z programu CAD (schowek)"})
    EXPECT_EQ(std::find(coordinates.begin(), coordinates.end(), text), coordinates.end()) << text;
  window_->sheets().help().Toggle();
}

// Alt+X in the coordinates view of the spatial model opens the paste field
// on the current point's row, leaving the other rows' cells in sight; the
// field goes when the focus leaves it.
TEST_F(RouteFormWindow, ThePasteFieldStandsOnTheCurrentPointsRow) {
  std::unique_ptr<forms::RouteFormKeys> keys = shell::CreateRouteKeys(*app_, *window_, *form_);
  {
    database::BusyScope busy(app_->state);
    db::Dataset& p = app_->dm->Projekty;
    p.edit();
    p.field("N6").setAsInteger(1);  // the spatial route model
    p.post();
  }
  typeThreeNodes();
  ASSERT_NO_FATAL_FAILURE(activateFormAfterQueuedActivations());
  QTest::keyClick(form_.get(), Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(form_->CBPlanXY->isChecked());
  ui::DataGrid& xy = *form_->DBGrid1;
  for (const char* node : {"S3", "S2"}) {
    SCOPED_TRACE(node);
    goToNode(node);
    settle();
    if (!form_->CBEditXY->isChecked()) QTest::keyClick(form_.get(), Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(form_->CBEditXY->isChecked());
    QTest::keyClick(form_.get(), Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(form_->EditXY->isVisible());
    const int row = xy.currentRowIndex();
    ASSERT_EQ(xy.cellText(row, xy.columnOfField("N11")).toStdString(), node);
    // The field's place in the grid's viewport.
    const QRect field(xy.viewport()->mapFromGlobal(form_->EditXY->mapToGlobal(QPoint(0, 0))), form_->EditXY->size());
    for (int r = 0; r < xy.rowCount(); ++r) {
      const QRect cells = xy.visualRect(xy.model()->index(r, 0));
      const bool covered = field.top() <= cells.bottom() && field.bottom() >= cells.top();
      EXPECT_EQ(covered, r == row) << "row " << r << " field " << field.top() << ".." << field.bottom() << " row "
                                   << cells.top() << ".." << cells.bottom();
    }
    // Left untouched for the grid, the field hides again.
    ASSERT_EQ(QApplication::focusWidget(), form_->EditXY);
    xy.setFocus();
    settle();
    EXPECT_FALSE(form_->EditXY->isVisible());
  }
}


TEST_F(RouteFormWindow, DistancesOutsideTheirLimitsAreReported) {
  typeThreeNodes();
  ui::DataGrid& g = levelGrid();
  // 25 m after S2 lies beyond S3 (20 m): the point goes to the middle of
  // the segment, and the message names the segment.
  goToNode("S3");
  key(g, Qt::Key_Insert);
  typeInto(g, "N12", "25");
  std::vector<support::RecordedCall> boxes = ui_.callsOf(support::CallKind::Message);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().caption, "Nieodpowiednia wartość!");
  EXPECT_EQ(boxes.back().line1, "Nowy punkt trasy umieszczony został poza odcinkiem: S2 - S3");
  EXPECT_EQ(boxes.back().line2, "Odległość zostanie zmieniona na 10.00m");
  EXPECT_EQ(route(), (std::vector<Point>{{"PZ", "S1", 0, 0, 0, 0},
                                         {"PZ", "S2", 30, 30, 30, 0},
                                         {"PZ", "", 40, 10, 40, 0},
                                         {"PZ", "S3", 50, 10, 50, 0}}));

  // An appended node must be at least 1 cm away: refused, nothing added.
  const std::size_t before = route().size();
  app_->dm->Trasa.last();
  ASSERT_TRUE(g.setSelectedField("N12"));
  key(g, Qt::Key_Down);
  typeInto(g, "N12", "0");
  boxes = ui_.callsOf(support::CallKind::Message);
  EXPECT_EQ(boxes.back().line1, "Podano niewłaściwą długość odcinka");
  EXPECT_EQ(boxes.back().line2, "Długość odcinka nie może być mniejsza od 0.01");
  EXPECT_EQ(app_->dm->Trasa.state(), db::DatasetState::Browse);
  EXPECT_EQ(route().size(), before);
}


// Ctrl+Del in the route grid deletes through the route table: the first
// point is refused, a node is asked about (Nie keeps it, Tak takes it and
// S3 closes the gap from its coordinates), a terrain point is asked about
// once, and a connection node is refused with its three lines. The read-only
// side grid deletes nothing and asks nothing.
TEST_F(RouteFormWindow, CtrlDelDeletesThroughTheRouteTablesRules) {
  namespace txt = database::route_event_text;
  typeThreeNodes();
  ui::DataGrid& g = levelGrid();
  g.setFocus();
  ui_.clear();
  goToNode("S1");
  key(g, Qt::Key_Delete, Qt::ControlModifier);
  const auto hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back().line1, txt::FirstPointKept);
  EXPECT_TRUE(ui_.questions().empty());
  EXPECT_EQ(route().size(), 3u);

  goToNode("S2");
  ui_.answerNext(database::DialogAnswer::No);
  key(g, Qt::Key_Delete, Qt::ControlModifier);
  auto questions = ui_.questions();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].caption, "Potwierdzenie usunięcia punktu trasy!");
  EXPECT_EQ(questions[0].line1, "Usunięty zostanie punkt: S2 wyznaczający odcinek: S1-S2");
  EXPECT_EQ(questions[0].line2, "Nowy odcinek utworzony zostanie z punktów sąsiednich.");
  EXPECT_EQ(route().size(), 3u);

  // Read-only: the side grid of the point numbers.
  ui_.clear();
  goToNode("S2");
  key(*form_->DBGrid11, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(ui_.questions().empty());
  EXPECT_EQ(route().size(), 3u);

  goToNode("S2");
  ui_.answerNext(database::DialogAnswer::Yes);
  key(g, Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(route(), (std::vector<Point>{{"PZ", "S1", 0, 0, 0, 0}, {"PZ", "S3", 50, 50, 50, 0}}));

  // A connection node stays.
  {
    database::BusyScope busy(app_->state);
    goToNode("S3");
    app_->dm->Trasa.edit();
    app_->dm->Trasa.field("N9").setAsString("PW");
    app_->dm->Trasa.post();
  }
  ui_.clear();
  goToNode("S3");
  key(g, Qt::Key_Delete, Qt::ControlModifier);
  const auto boxes = ui_.callsOf(support::CallKind::Message);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, txt::NotAllowed);
  EXPECT_EQ(boxes[0].line1, txt::JoinedProfiles);
  EXPECT_EQ(boxes[0].line2, txt::Disconnect);
  EXPECT_TRUE(ui_.questions().empty());
  EXPECT_EQ(route().size(), 2u);
}

// A gas main entered by coordinates: G1, G2 and G3 due north (along X) in
// the spatial model, put in as bulk work puts records.
void PutGasMain(shell::Application& app) {
  database::BusyScope busy(app.state);
  db::Dataset& profile = app.dm->Profile;
  db::Dataset& t = app.dm->Trasa;
  struct Node {
    const char* name;
    double mb, x;
  };
  const Node nodes[] = {{"G1", 0, 5589956}, {"G2", 60, 5590016}, {"G3", 110, 5590066}};
  double previousMb = 0, previousX = nodes[0].x;
  const char* previousName = "";
  t.first();
  for (const Node& n : nodes) {
    const bool first = n.mb == 0;
    if (first && !t.isEmpty()) {
      t.edit();
    } else {
      t.append();
      for (const char* k : {"N0", "N1", "N2", "N3"}) t.field(k).setAsInteger(profile.field(k).asInteger());
      t.field("N10").setAsInteger(first ? 1 : static_cast<std::int64_t>(n.mb));
    }
    t.field("N4").setAsInteger(first ? 0 : 1);
    t.field("N5").setAsInteger(first ? 0 : 1);
    t.field("N6").setAsInteger(static_cast<std::int64_t>(n.mb * 100));
    t.field("N7").setAsInteger(static_cast<std::int64_t>(previousMb * 100));
    t.field("N8").setAsFloat(n.mb);
    t.field("N9").setAsString("PZ");
    t.field("N11").setAsString(n.name);
    t.field("N12").setAsFloat(n.mb - previousMb);
    t.field("N13").setAsFloat(0);
    t.field("N14").setAsFloat(0);
    t.field("N15").setAsFloat(n.x);
    t.field("N16").setAsFloat(7450088);
    t.field("N46").setAsString(previousName);
    t.field("N50").setAsFloat(previousX);
    t.field("N51").setAsFloat(7450088);
    t.field("N17").setAsFloat(100);
    t.field("N18").setAsFloat(100);
    t.post();
    previousMb = n.mb;
    previousX = n.x;
    previousName = n.name;
  }
}

// A node appended by coordinates whose X equals the last node's X (a pipe
// running due east) first sits on that node. Until its Y is typed it must
// not take the last node's chainage key: records are found by that key, and
// the next edit would reach the wrong node. Once both coordinates are typed
// it stands 45 m east of G3: chainage 155, azimuth 90, named after G3.
TEST_F(RouteFormWindow, ANodeAppendedByCoordinatesNeverSharesTheLastNodesKey) {
  PutGasMain(*app_);
  window_->RGModel->button(1)->click();
  openForm();
  QTest::keyClick(form_.get(), Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(form_->CBPlanXY->isChecked());
  ui::DataGrid& xy = *form_->DBGrid1;
  xy.setFocus();
  ui_.clear();  // the start-up's own notices
  db::Dataset& t = app_->dm->Trasa;
  auto keysAreUnique = [&] {
    std::vector<std::int64_t> keys;
    for (t.first(); !t.eof(); t.next()) keys.push_back(t.field("N6").asInteger());
    return std::adjacent_find(keys.begin(), keys.end()) == keys.end() && keys.size() == 4;
  };
  t.last();
  ASSERT_TRUE(xy.setSelectedField("N15"));
  key(xy, Qt::Key_Down);
  ASSERT_EQ(t.state(), db::DatasetState::Insert);
  typeInto(xy, "N15", "5590066");
  ASSERT_EQ(t.state(), db::DatasetState::Browse);
  EXPECT_TRUE(keysAreUnique());
  ASSERT_TRUE(t.locate("N11", {db::Value::text("G3")}));
  EXPECT_EQ(t.field("N6").asInteger(), 11000);
  EXPECT_DOUBLE_EQ(t.field("N8").asFloat(), 110);
  t.last();
  ASSERT_EQ(t.field("N11").asString(), "G4");
  typeInto(xy, "N16", "7450133");
  EXPECT_TRUE(keysAreUnique());
  for (const auto& m : ui_.callsOf(support::CallKind::Message)) ADD_FAILURE() << m.caption << " / " << m.line1 << " / " << m.line2;
  t.last();
  EXPECT_EQ(t.field("N11").asString(), "G4");
  EXPECT_NEAR(t.field("N8").asFloat(), 155, 1e-9);
  EXPECT_EQ(t.field("N6").asInteger(), 15500);
  EXPECT_EQ(t.field("N7").asInteger(), 11000);
  EXPECT_NEAR(t.field("N12").asFloat(), 45, 1e-9);
  EXPECT_NEAR(t.field("N14").asFloat(), 90, 1e-9);
  EXPECT_NEAR(t.field("N13").asFloat(), 90, 1e-9);
  EXPECT_DOUBLE_EQ(t.field("N15").asFloat(), 5590066);
  EXPECT_DOUBLE_EQ(t.field("N16").asFloat(), 7450133);
  ASSERT_TRUE(t.locate("N11", {db::Value::text("G3")}));
  EXPECT_DOUBLE_EQ(t.field("N8").asFloat(), 110);
  EXPECT_DOUBLE_EQ(t.field("N15").asFloat(), 5590066);
  EXPECT_DOUBLE_EQ(t.field("N16").asFloat(), 7450088);
}

TEST_F(RouteFormWindow, ObjectsFormSynchronisesWithTheRouteOnlyWhileItShows) {
  forms::TFormObiekty objects(app_->windowContext(), window_->sheets());
  shell::LinkRouteToObjectsForm(*form_, objects);
  EXPECT_FALSE(objects.CBTrasa->isEnabled());
  openForm();
  EXPECT_TRUE(objects.CBTrasa->isEnabled());
  objects.CBTrasa->setChecked(true);
  window_->SBTrasa->click();
  ASSERT_FALSE(form_->isVisible());
  EXPECT_FALSE(objects.CBTrasa->isEnabled());
  EXPECT_FALSE(objects.CBTrasa->isChecked());
}

}  // namespace
}  // namespace main_form_test
