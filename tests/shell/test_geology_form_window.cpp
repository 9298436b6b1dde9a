// The geology form in the running program: it opens from the GEOLOGIA
// button and Alt+G on the current profile's boreholes and layers, and what
// is typed into its grids and side panels reaches the tables: levels, the
// terrain level written by Ctrl+Enter, the packed texts of the panels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "database/number_text.h"
#include "database/tables_config.h"
#include "forms/ui/geology_form.h"
#include "shell/ui/app_exception_window.h"
#include "main_window_fixture.h"
#include "sample_route.h"
#include "text_layout_check.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"
#include "platform/db/paradox_test_support.h"

namespace main_form_test {
namespace {

class GeologyForm : public MainWindowFolder {
 protected:
  // The form as the program makes it, over a new topic's first profile with
  // two boreholes and a layer line; a second profile holds a borehole of its
  // own.
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    form = shell::CreateGeologyForm(*app_, *window_);
    window_->sheets().RegisterSheet(shell::sheet::Geology, form.get());
    showAndStart();
    settle();
    db::Dataset& q = app_->dm->Profile;
    ASSERT_FALSE(q.isEmpty());
    appendProfileTwo();
    add(app_->dm->Odwierty, "odwiert", 5, 90.0, "O-9", "", "");
    q.first();
    add(app_->dm->Odwierty, "odwiert", 10, 101.257, "O-1", "1.5|3|||||||", "glina|piasek|||||||");
    add(app_->dm->Odwierty, "odwiert", 20, 102.5, "", "", "");
    add(app_->dm->Warstwy, "warstwa", 12, 100.0, "", "0.8||||||||", "||||||||");
    app_->dm->Odwierty.first();
    app_->dm->Warstwy.first();
  }
  void TearDown() override {
    window_->sheets().RegisterSheet(shell::sheet::Geology, nullptr);
    form.reset();
    MainWindowFolder::TearDown();
  }
  // A record of the kind at the chainage with its terrain level, designation
  // and packed depths (levels) and names.
  void add(db::Dataset& t, const char* kind, double mb, double terrain, const char* mat, const char* opis1,
           const char* opis2) {
    database::BusyScope busy(app_->state);  // as bulk work puts records
    t.append();
    t.field("N9").setAsString(kind);
    t.field("N8").setAsFloat(mb);
    t.field("N17").setAsFloat(terrain);
    t.field("N36").setAsString(mat);
    t.field("N39").setAsString(opis1);
    t.field("N40").setAsString(opis2);
    t.post();
  }
  void openForm() {
    // The cursor stays where each step puts it: the sheet's auto-advance is
    // tested on its own.
    app_->dmc->settings().setInteger(database::cfg::AutoAdvanceGeology, 0);
    app_->dmc->settings().post();
    window_->SBGeologia->click();
    settle();
    ASSERT_TRUE(form->isVisible());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    settle();
  }
  std::vector<std::string> boreholes(const char* field) {
    db::Dataset& t = app_->dm->Odwierty;
    std::vector<std::string> out;
    for (t.first(); !t.eof(); t.next()) out.push_back(t.field(field).asString());
    t.first();
    return out;
  }
  std::vector<std::string> hints() {
    std::vector<std::string> out;
    for (const auto& c : ui_.callsOf(support::CallKind::ShowStatusHint)) out.push_back(c.line1);
    return out;
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  std::unique_ptr<forms::TFormGeologia> form;
};

using Texts = std::vector<std::string>;

TEST_F(GeologyForm, NoTextOfASheetCoversAnotherOrIsCut) {
  openForm();
  for (int page = 0; page < form->PageControl1->count(); ++page) {
    form->PageControl1->setCurrentIndex(page);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const std::vector<std::string> faults = text_layout::Faults(form.get());
    EXPECT_TRUE(faults.empty()) << form->PageControl1->tabText(page).toStdString() << text_layout::Joined(faults);
  }
}

TEST_F(GeologyForm, OpensFromTheMainWindowOnTheCurrentProfilesRecords) {
  typeKey(window_.get(), Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(window_->SBGeologia->toolTip().toStdString(), "Zamknięcie grupy GEOLOGIA <Alt + G>");
  EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("GEOLOGIA"))) << form->windowTitle().toStdString();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  settle();
  EXPECT_EQ(window_->sheets().SheetNumber(), 18);
  EXPECT_EQ(form->DBGrid1->rowCount(), 2);
  EXPECT_EQ(form->DBGrid2->rowCount(), 1);
  // The panels show the current records.
  EXPECT_EQ(form->LabelOzn->text(), "O-1");
  EXPECT_EQ(form->ZO[1]->text(), "3");
  EXPECT_EQ(form->OO[0]->text(), "glina");
  EXPECT_EQ(form->RP[0]->text(), "0.8");
  form->PageControl1->setCurrentIndex(1);
  EXPECT_EQ(window_->sheets().SheetNumber(), 19);

  window_->SBGeologia->click();
  settle();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(window_->SBGeologia->toolTip().toStdString(), "Otwarcie grupy GEOLOGIA <Alt + G>");
}

// The grids show the location and the terrain level with the two decimals
// the other sheets show them with, in the grid's own font, and a typed
// designation's diameter mark as the diameter sign.
TEST_F(GeologyForm, NumbersShowTheirFixedDecimalsAndTheMarkItsSign) {
  database::ScopedDecimalSeparator point('.');
  {
    database::BusyScope busy(app_->state);
    for (db::Dataset* t : {&app_->dm->Odwierty, &app_->dm->Warstwy}) {
      t->first();
      t->edit();
      t->field("N8").setAsFloat(120);
      t->field("N12").setAsFloat(22.5);
      t->field("N17").setAsFloat(113.30549187);
      if (t == &app_->dm->Odwierty) t->field("N36").setAsString("kol. \u00A4300");
      else t->field("N32").setAsString("\u00A4300");
      t->post();
      t->first();
    }
  }
  openForm();
  struct Case {
    ui::DataGrid* grid;
    const char* designation;
    std::string shown;
  };
  for (const Case& c : {Case{form->DBGrid1, "N36", "kol. \u00D8300"}, Case{form->DBGrid2, "N32", "\u00D8300"}}) {
    ui::DataGrid& g = *c.grid;
    SCOPED_TRACE(g.objectName().toStdString());
    int row = -1;
    for (int r = 0; r < g.rowCount() && row < 0; ++r)
      if (g.cellText(r, g.columnOfField("N8")) == QStringLiteral("120.00")) row = r;
    ASSERT_GE(row, 0) << g.cellText(0, g.columnOfField("N8")).toStdString();
    EXPECT_EQ(g.cellText(row, g.columnOfField("N12")).toStdString(), "22.50");
    const int terrain = g.columnOfField("N17");
    EXPECT_EQ(g.cellText(row, terrain).toStdString(), "113.31");
    EXPECT_FALSE(g.model()->data(g.model()->index(row, terrain), Qt::FontRole).isValid()) << "a shrunk font";
    EXPECT_EQ(g.cellText(row, g.columnOfField(c.designation)).toStdString(), c.shown);
  }
  // The record keeps what was stored.
  const Texts stored = boreholes("N36");
  EXPECT_NE(std::find(stored.begin(), stored.end(), "kol. \u00A4300"), stored.end());
}

TEST_F(GeologyForm, LevelsTypedAndToggledReachTheBoreholeTable) {
  openForm();
  ui::DataGrid& g = *form->DBGrid1;
  typeInto(g, "N27", "101.5");
  EXPECT_EQ(boreholes("N27"), (Texts{"101.5", ""}));
  // The second borehole: Ctrl+Enter on its empty reference level writes its
  // terrain level, a second one empties it again.
  app_->dm->Odwierty.next();
  ASSERT_TRUE(g.setSelectedField("N27"));
  QTest::keyClick(&g, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(boreholes("N27"), (Texts{"101.5", "102.50"}));
  app_->dm->Odwierty.next();
  QTest::keyClick(&g, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(boreholes("N27"), (Texts{"101.5", ""}));
  // Ctrl+Down copies the first one's level into the second.
  app_->dm->Odwierty.first();
  QTest::keyClick(&g, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(boreholes("N27"), (Texts{"101.5", "101.5"}));
}

TEST_F(GeologyForm, PanelEditsArePackedIntoTheCurrentRecord) {
  openForm();
  // The second borehole: its panel is empty; a depth typed alone.
  app_->dm->Odwierty.next();
  settle();
  EXPECT_EQ(form->LabelOzn->text(), "Ozn");
  EXPECT_EQ(form->ZO[0]->text(), "");
  EXPECT_EQ(form->OO[0]->text(), "");
  form->ZO[0]->setFocus();
  QTest::keyClicks(form->ZO[0], "2.5");
  EXPECT_EQ(boreholes("N39"), (Texts{"1.5|3|||||||", "2.5|||||||"}));
  // Ctrl+Right goes to the name of the row; names over 44 characters in all
  // are warned of, and the field keeps its first 50 characters (45 of the
  // name, five bars).
  app_->dm->Odwierty.next();
  settle();
  form->ZO[0]->setFocus();
  QTest::keyClick(form->ZO[0], Qt::Key_Right, Qt::ControlModifier);
  ASSERT_TRUE(form->OO[0]->hasFocus());
  ui_.clear();
  QTest::keyClicks(form->OO[0], "piasek drobny z domieszka gliny i zwiru 12345");
  EXPECT_EQ(app_->dm->Odwierty.field("N40").asString(), "piasek drobny z domieszka gliny i zwiru 12345|||||");
  EXPECT_EQ(hints().back(), "Suma długości wszystkich pól nie może przekroczyć liczby 44.");
  // The first borehole kept its texts.
  EXPECT_EQ(boreholes("N40"), (Texts{"glina|piasek|||||||", "piasek drobny z domieszka gliny i zwiru 12345|||||"}));
  // The layer panel writes the layer record.
  form->PageControl1->setCurrentIndex(1);
  form->LP[2]->setFocus();
  QTest::keyClicks(form->LP[2], "c");
  EXPECT_EQ(app_->dm->Warstwy.field("N40").asString(), "||c|||||");
}

// A panel's slot is typed text like a cell: the diameter sign users type
// becomes the program's own, and a character the project file has no code
// for is refused by name while the record and the panel keep what they had.
TEST_F(GeologyForm, APanelSlotRefusesACharacterTheProjectFileCannotHold) {
  shell::StartupForms noOtherForms;
  shell::InstalledAppExceptionHandler installed(*app_, *window_, noOtherForms);
  openForm();
  ui_.clear();
  form->OO[2]->setFocus();
  QTest::keyClicks(form->OO[2], QString::fromUtf8("\u00F80,2"));
  EXPECT_EQ(boreholes("N40")[0], "glina|piasek|\u00A40,2|||||");
  EXPECT_TRUE(ui_.callsOf(support::CallKind::Message).empty());

  struct Refusal {
    QLineEdit* slot;
    db::Dataset* table;
    const char* field;
    const char* shown;
  };
  form->PageControl1->setCurrentIndex(1);
  settle();
  const std::string borehole = app_->dm->Odwierty.field("N40").asString();
  const std::string layer = app_->dm->Warstwy.field("N39").asString();
  for (const Refusal& r : {Refusal{form->OO[1], &app_->dm->Odwierty, "N40", "piasek"},
                           Refusal{form->RP[0], &app_->dm->Warstwy, "N39", "0.8"}}) {
    SCOPED_TRACE(r.field);
    const std::string stored = r.table->field(r.field).asString();
    ui_.clear();
    r.slot->setFocus();
    r.slot->end(false);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\u2264"));
    QApplication::sendEvent(r.slot, &key);
    settle();
    const auto messages = ui_.callsOf(support::CallKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość !");
    EXPECT_EQ(messages[0].line2, "Znak '\u2264' nie może być zapisany w pliku projektu.");
    EXPECT_EQ(r.table->field(r.field).asString(), stored);
    EXPECT_EQ(r.slot->text().toStdString(), r.shown);
  }
  EXPECT_EQ(app_->dm->Odwierty.field("N40").asString(), borehole);
  EXPECT_EQ(app_->dm->Warstwy.field("N39").asString(), layer);
  EXPECT_EQ(form->OO[2]->text().toStdString(), "\u00D80,2");
}

// Layer bottoms typed as depths without their minus sign lie above the
// ground as the drawing reads them: the user is told where he types them.
TEST_F(GeologyForm, ABottomAboveTheReferenceIsNoticedWhereItIsTyped) {
  openForm();
  app_->dm->Odwierty.next();
  settle();
  const std::string notice =
      "Spód warstwy leży powyżej rzędnej odniesienia odwiertu. Zagłębienie wpisuje się ze znakiem minus (np. -1.2).";
  ui_.clear();
  form->ZO[0]->setFocus();
  QTest::keyClicks(form->ZO[0], "-1.2");
  form->ZO[1]->setFocus();
  QTest::keyClicks(form->ZO[1], "-3.5");
  EXPECT_EQ(boreholes("N39"), (Texts{"1.5|3|||||||", "-1.2|-3.5||||||"}));
  for (const std::string& h : hints()) EXPECT_NE(h, notice);
  // 3.5 typed as a depth: drawn 3.5 m above the terrain of 102.5.
  app_->dm->Odwierty.next();
  settle();
  form->ZO[1]->setFocus();
  form->ZO[1]->clear();
  QTest::keyClicks(form->ZO[1], "3.5");
  EXPECT_EQ(boreholes("N39"), (Texts{"1.5|3|||||||", "-1.2|3.5||||||"}));
  ASSERT_FALSE(hints().empty());
  EXPECT_EQ(hints().back(), notice);
}

TEST_F(GeologyForm, RecordClipboardAndCtrlTab) {
  openForm();
  // A record with a designation may be pasted; the paste is placed by its
  // chainage, written last.
  form->Kopiuj1Click();
  EXPECT_TRUE(form->Wklej1->isEnabled());
  form->Wklej1Click();
  db::Dataset& t = app_->dm->Odwierty;
  // Placing the paste on the route posts it.
  EXPECT_EQ(t.state(), db::DatasetState::Browse);
  EXPECT_EQ(t.field("N36").asString(), "O-1");
  EXPECT_DOUBLE_EQ(t.field("N8").asFloat(), 10);
  EXPECT_EQ(form->DBGrid1->selectedField()->name(), "N8");
  t.post();
  const Texts designations = boreholes("N36");
  EXPECT_EQ(std::count(designations.begin(), designations.end(), "O-1"), 2);
  EXPECT_EQ(designations.size(), 3u);
  // A record with only a location is not worth pasting.
  ASSERT_TRUE(t.locate("N8", {db::Value::number(20)}));
  form->Kopiuj1Click();
  EXPECT_FALSE(form->Wklej1->isEnabled());

  // No other window open: Ctrl+Tab closes the form.
  form->CtrlTab1->trigger();
  settle();
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(window_->SBGeologia->isChecked());
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// The container's section records of the objects table, as pxlib reads the
// saved file: kind and designation of each first record of a pair.
std::vector<std::pair<std::string, std::string>> SavedObjectKinds(const std::string& path) {
  const paradox_test::PxlibTable px = paradox_test::readWithPxlib(path);
  EXPECT_TRUE(px.log.errors.empty());
  std::vector<std::pair<std::string, std::string>> out;
  const auto column = [&](const char* name) {
    return static_cast<std::size_t>(std::find(px.names.begin(), px.names.end(), name) - px.names.begin());
  };
  const auto text = [](const db::Value& v) { return v.isText() ? v.asTextRaw() : std::string(); };
  for (const auto& r : px.records)
    if (text(r[column("Tabela")]) == "4") out.emplace_back(text(r[column("N9")]), text(r[column("N36")]));
  return out;
}

// Expanded near the screen's bottom, the geology sheet keeps at least the
// height it has collapsed, where another sheet would take 250 pixels.
TEST_F(GeologyForm, ExpandedItIsNeverLowerThanCollapsed) {
  app_->form.LowerSlotStep = 400;
  openForm();
  if (form->Expanded()) form->SBTop->click();
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  form->move(form->x(), screen->geometry().height() - 200);
  form->SBTop->click();
  ASSERT_TRUE(form->Expanded());
  EXPECT_EQ(form->height(), 400);
  form->SBTop->click();
  EXPECT_EQ(form->height(), 400);
}

// What a user types as a new borehole and a new layer line stays in the
// geology grids, counts in the sheet's caption, is saved as a borehole and a
// layer, and comes back as such when the file is opened again.
TEST_F(GeologyForm, TypedBoreholesAndLayersAreKeptThroughSaveAndReopen) {
  openForm();
  ui::DataGrid& g = *form->DBGrid1;
  g.setFocus();
  QTest::keyClick(&g, Qt::Key_Insert);
  typeInto(g, "N8", "90");
  typeInto(g, "N36", "OW1");
  // The layer panel takes the focus away from the new row.
  form->ZO[0]->setFocus();
  QTest::keyClicks(form->ZO[0], "1.2");
  settle();
  db::Dataset& t = app_->dm->Odwierty;
  EXPECT_EQ(t.state(), db::DatasetState::Browse);
  EXPECT_EQ(boreholes("N36"), (Texts{"O-1", "", "OW1"}));
  EXPECT_EQ(g.rowCount(), 3);
  ASSERT_TRUE(t.locate("N36", {db::Value::text("OW1")}));
  EXPECT_EQ(t.field("N9").asString(), "odwiert");
  EXPECT_EQ(t.field("N39").asString(), "1.2|||||||");
  // A layer line on the other page.
  form->PageControl1->setCurrentIndex(1);
  settle();
  ui::DataGrid& l = *form->DBGrid2;
  l.setFocus();
  QTest::keyClick(&l, Qt::Key_Insert);
  typeInto(l, "N8", "95");
  typeInto(l, "N32", "W2");
  QTest::keyClick(&l, Qt::Key_Up);
  settle();
  EXPECT_EQ(app_->dm->Warstwy.state(), db::DatasetState::Browse);
  EXPECT_EQ(l.rowCount(), 2);
  ASSERT_TRUE(app_->dm->Warstwy.locate("N32", {db::Value::text("W2")}));
  EXPECT_EQ(app_->dm->Warstwy.field("N9").asString(), "warstwa");

  const std::string file = (data_ / "PROJEKTY" / "geologia.db").string();
  save_.answers.push_back(file);
  app_->fileActions.SaveProjectFileAs(0);
  ASSERT_TRUE(fs::exists(file));
  auto kinds = SavedObjectKinds(file);
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::pair<std::string, std::string>>{
                       {"odwiert", ""}, {"odwiert", "O-1"}, {"odwiert", "O-9"},
                       {"odwiert", "OW1"}, {"warstwa", ""}, {"warstwa", ""}}));

  open_.answers.push_back(file);
  app_->fileActions.OpenProjectFile("");
  settle();
  app_->dm->Profile.first();
  settle();
  EXPECT_EQ(boreholes("N36"), (Texts{"O-1", "", "OW1"}));
  ASSERT_TRUE(app_->dm->Odwierty.locate("N36", {db::Value::text("OW1")}));
  EXPECT_EQ(app_->dm->Odwierty.field("N39").asString(), "1.2|||||||");
  ASSERT_TRUE(app_->dm->Warstwy.locate("N32", {db::Value::text("W2")}));
  EXPECT_DOUBLE_EQ(app_->dm->Warstwy.field("N8").asFloat(), 95);
}

// A layer line typed by point and distance: stored at S2 + 5 m, measured
// from S2, with the terrain and pipe levels there (beyond the last node:
// those of S2); its level typed afterwards is kept with it.
TEST_F(GeologyForm, ATypedLayerIsPlacedOnTheRouteAndKeptWithItsLevel) {
  MakeSampleRoute(*app_);
  openForm();
  form->PageControl1->setCurrentIndex(1);
  settle();
  ui::DataGrid& l = *form->DBGrid2;
  l.setFocus();
  QTest::keyClick(&l, Qt::Key_Insert);
  typeInto(l, "N11", "S2");
  typeInto(l, "N12", "5");
  typeInto(l, "N27", "99.5");
  QTest::keyClick(&l, Qt::Key_Up);
  settle();
  db::Dataset& w = app_->dm->Warstwy;
  ASSERT_EQ(w.state(), db::DatasetState::Browse);
  ASSERT_TRUE(w.locate("N8", {db::Value::number(55)}));
  EXPECT_EQ(w.field("N9").asString(), "warstwa");
  EXPECT_EQ(w.field("N11").asString(), "S2");
  EXPECT_EQ(w.field("N6").asInteger(), 5000);
  EXPECT_DOUBLE_EQ(w.field("N12").asFloat(), 5);
  EXPECT_NEAR(w.field("N16").asFloat(), 55, 1e-9);
  EXPECT_NEAR(w.field("N17").asFloat(), 101, 1e-9);
  EXPECT_NEAR(w.field("N18").asFloat(), 101.5, 1e-9);
  EXPECT_NEAR(w.field("N22").asFloat(), 97.5, 1e-9);
  EXPECT_EQ(w.field("N27").asString(), "99.5");
  // A point the route does not have: the message, and the record is not
  // stored.
  const int rows = l.rowCount();
  QTest::keyClick(&l, Qt::Key_Insert);
  typeInto(l, "N11", "X9");
  settle();
  ASSERT_FALSE(ui_.dialogs().empty());
  EXPECT_EQ(ui_.dialogs().back().line2, "Podany punkt nie jest określony w trasie.");
  EXPECT_EQ(w.state(), db::DatasetState::Browse);
  EXPECT_EQ(l.rowCount(), rows);
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// Ctrl+Del takes a borehole and a layer line from their grids after one
// question each; Nie keeps the borehole.
TEST_F(GeologyForm, CtrlDelDeletesABoreholeAndALayerAfterOneQuestion) {
  openForm();
  ui::DataGrid& b = *form->DBGrid1;
  b.setFocus();
  app_->dm->Odwierty.first();
  ui_.answerNext(database::DialogAnswer::No);
  QTest::keyClick(&b, Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(ui_.questions()[0].caption, "Potwierdzenie usunięcia!");
  EXPECT_EQ(boreholes("N36"), (Texts{"O-1", ""}));
  ui_.clear();
  app_->dm->Odwierty.first();
  ui_.answerNext(database::DialogAnswer::Yes);
  QTest::keyClick(&b, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(boreholes("N36"), (Texts{""}));
  EXPECT_EQ(b.rowCount(), 1);

  form->PageControl1->setCurrentIndex(1);
  settle();
  ui::DataGrid& l = *form->DBGrid2;
  l.setFocus();
  ui_.clear();
  ui_.answerNext(database::DialogAnswer::Yes);
  QTest::keyClick(&l, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(ui_.questions().size(), 1u);
  EXPECT_TRUE(app_->dm->Warstwy.isEmpty());
  EXPECT_EQ(l.rowCount(), 0);
}

// In an empty borehole grid the first record starts in the column clicked:
// a point name typed under "PZ" goes into PZ and places the borehole; a name
// the route lacks is refused and leaves no row behind.
TEST_F(GeologyForm, TheFirstRecordOfAnEmptyGridStartsInTheClickedColumn) {
  MakeSampleRoute(*app_);
  {
    database::BusyScope busy(app_->state);
    db::Dataset& t = app_->dm->Odwierty;
    while (!t.isEmpty()) t.deleteRecord();
  }
  openForm();
  ui_.clear();  // the start-up's own notices
  ui::DataGrid& g = *form->DBGrid1;
  ASSERT_EQ(g.rowCount(), 0);
  auto clickColumn = [&](const char* field) {
    const int c = g.columnOfField(field);
    ASSERT_GE(c, 0);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(g.columnViewportPosition(c) + 5, 10));
    ASSERT_EQ(g.selectedColumn(), c);
  };
  ASSERT_NO_FATAL_FAILURE(clickColumn("N11"));
  typeText(&g, "X9");
  key(g, Qt::Key_Return);
  settle();
  ASSERT_EQ(ui_.dialogs().size(), 1u);
  EXPECT_EQ(ui_.dialogs().back().line2, "Podany punkt nie jest określony w trasie.");
  EXPECT_EQ(app_->dm->Odwierty.state(), db::DatasetState::Browse);
  EXPECT_TRUE(app_->dm->Odwierty.isEmpty());
  EXPECT_EQ(g.rowCount(), 0);

  ui_.clear();
  ASSERT_NO_FATAL_FAILURE(clickColumn("N11"));
  typeText(&g, "S2");
  key(g, Qt::Key_Return);
  typeInto(g, "N12", "5");
  QTest::keyClick(&g, Qt::Key_Up);
  settle();
  EXPECT_TRUE(ui_.dialogs().empty());
  db::Dataset& t = app_->dm->Odwierty;
  ASSERT_EQ(t.state(), db::DatasetState::Browse);
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  EXPECT_EQ(t.field("N11").asString(), "S2");
  EXPECT_NEAR(t.field("N8").asFloat(), 55, 1e-9);
  EXPECT_NEAR(t.field("N17").asFloat(), 101, 1e-9);
}

}  // namespace
}  // namespace main_form_test
