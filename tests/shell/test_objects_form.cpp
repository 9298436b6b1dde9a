// The objects form over the main data module's objects table of a real
// data folder: the rows of the current profile and the chosen group, typing
// into the grid, the keys that write values, the pasted coordinates and the
// record clipboard.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include <QApplication>
#include <QImage>
#include <QHeaderView>
#include <QLineEdit>
#include <QClipboard>
#include <QTest>

#include "forms/ui/objects_form.h"
#include "database/number_text.h"
#include "database/symbol_file_check.h"
#include "objects_form_fixture.h"
#include "platform/db/silent_abort.h"
#include "sample_route.h"
#include "shell/run_header.h"
#include "shell/sheet_commands.h"
#include "shell/ui/app_exception_window.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"
#include "text_layout_check.h"

namespace main_form_test {
namespace {

class ObjectsForm : public ObjectsFormFolder {
 protected:
  // A new topic's first project and profile, and a second profile beside it.
  void SetUp() override {
    ObjectsFormFolder::SetUp();
    db::Dataset& q = app_->dm->Profile;
    ASSERT_FALSE(q.isEmpty());
    appendProfileTwo();
    addObject("uzbr", 90, "WOD.");  // the second profile's only object
    q.first();
    addObject("uzbr", 10, "KAN.");
    addObject("arm", 15, "ZASUWA");
    addObject("uzbr", 20, "GAZ.");
    addObject("elem", 25, "RURA");
    addObject("odwiert", 30, "");
    addObject("sk", 35, "KAN.");
  }
  // Placed, as every object of a profile is: measured from the route's
  // start.
  void addObject(const char* id, double mb, const char* typ) {
    ObjectsFormFolder::addObject(id, mb, typ, [](db::Dataset& o) {
      for (const char* f : {"N4", "N5"}) o.field(f).setAsInteger(1);
      for (const char* f : {"N6", "N7"}) o.field(f).setAsInteger(0);
    });
  }
  std::vector<std::string> column(ui::DataGrid& grid, const char* field) {
    std::vector<std::string> out;
    const int c = grid.columnOfField(field);
    for (int r = 0; r < grid.rowCount(); ++r) out.push_back(grid.cellText(r, c).toStdString());
    return out;
  }
  // Opened with the group button of the main window.
  void openForm() {
    window_->SBObiekty->click();
    settle();
    ASSERT_TRUE(form->isVisible());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    settle();
  }
};

TEST_F(ObjectsForm, NoTextOfEitherPageCoversAnotherOrIsCut) {
  openForm();
  for (int page = 0; page < form->TabControl1->count(); ++page) {
    form->TabControl1->setCurrentIndex(page);
    settle();
    const std::vector<std::string> faults = text_layout::Faults(form.get());
    EXPECT_TRUE(faults.empty()) << form->TabControl1->tabText(page).toStdString() << text_layout::Joined(faults);
  }
}

TEST_F(ObjectsForm, OpensAndClosesFromTheMainWindowWithItsAltLetter) {
  typeKey(window_.get(), Qt::Key_O, Qt::AltModifier);
  ASSERT_TRUE(form->isVisible());
  EXPECT_TRUE(window_->SBObiekty->isChecked());
  EXPECT_EQ(window_->SBObiekty->toolTip().toStdString(), "Zamknięcie grupy OBIEKTY <Alt + O>");
  EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("OBIEKTY"))) << form->windowTitle().toStdString();
  // Through the plug the data modules read the form's switches.
  database::ObjectsFormControls* controls = window_->form().FormsPlug().objects;
  ASSERT_EQ(controls, static_cast<database::ObjectsFormControls*>(form.get()));
  EXPECT_TRUE(controls->FilterObjects());
  EXPECT_EQ(controls->ObjectRange(), 0);
  form->SBArmatura->click();
  EXPECT_EQ(controls->ObjectRange(), 1);
  window_->SBObiekty->click();
  settle();
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(window_->SBObiekty->isChecked());
}

using Texts = std::vector<std::string>;

TEST_F(ObjectsForm, ShowsTheCurrentProfilesObjectsOfTheChosenGroup) {
  openForm();
  EXPECT_EQ(app_->form.SheetType, 5);
  EXPECT_EQ(window_->sheets().SheetNumber(), 15);
  EXPECT_EQ(column(*form->DBGrid1, "N32"), (Texts{"KAN.", "GAZ.", "KAN."}));
  EXPECT_EQ(form->LabelRC1->text(), "Rz. osi");
  form->SBArmatura->click();
  EXPECT_EQ(column(*form->DBGrid1, "N32"), (Texts{"ZASUWA"}));
  EXPECT_EQ(form->LabelDn->text(), "Długość");
  EXPECT_EQ(form->SBBiblioteka->text(), "&Biblioteka armatury");
  QTest::keyClick(form->windowHandle(), Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(column(*form->DBGrid1, "N32"), (Texts{"RURA"}));
  // Unfiltered: every object of the profile but boreholes, captions after
  // the record under the cursor.
  form->CBObiektyAll->click();
  EXPECT_EQ(column(*form->DBGrid1, "N32"), (Texts{"KAN.", "ZASUWA", "GAZ.", "RURA", "KAN."}));
  app_->dm->Obiekty.first();
  app_->dm->Obiekty.next();
  form->UpdateObjectColumnCaptions();
  EXPECT_EQ(form->LabelDn->text(), "Długość");
}

TEST_F(ObjectsForm, TypingIntoTheGridReachesTheTable) {
  openForm();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.setFocus();
  app_->dm->Obiekty.first();
  ASSERT_TRUE(grid.setSelectedField("N33"));
  QTest::keyClicks(&grid, "PCV");
  QTest::keyClick(&grid, Qt::Key_Return);
  QTest::keyClick(&grid, Qt::Key_Down);
  db::Dataset& o = app_->dm->Obiekty;
  EXPECT_EQ(o.state(), db::DatasetState::Browse);
  o.first();
  EXPECT_EQ(o.field("N33").asString(), "PCV");
  EXPECT_EQ(o.field("N32").asString(), "KAN.");
}

// A text longer than its field is refused with the field's width, counted
// in the characters the project file holds (a Polish letter is one): the
// "Ozn" cell holds 15, and the object keeps its designation; 15 fit.
TEST_F(ObjectsForm, ATextLongerThanItsFieldIsRefused) {
  shell::StartupForms noOtherForms;
  shell::InstalledAppExceptionHandler installed(*app_, *window_, noOtherForms);
  openForm();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.setFocus();
  db::Dataset& o = app_->dm->Obiekty;
  o.first();
  ui_.clear();
  typeInto(grid, "N36", "gazociąg śr. ciśn.");
  settle();
  const auto messages = ui_.callsOf(support::CallKind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość !");
  EXPECT_EQ(messages[0].line2,
            "Tekst 'gazociąg śr. ciśn.' jest za długi (dopuszczalna liczba znaków w tym polu: 15).");
  key(grid, Qt::Key_Escape);
  if (o.isEditing()) o.cancel();
  o.first();
  EXPECT_TRUE(o.field("N36").isNull());
  ui_.clear();
  typeInto(grid, "N36", "gazociąg śr. c.");
  settle();
  EXPECT_TRUE(ui_.callsOf(support::CallKind::Message).empty());
  o.first();
  EXPECT_EQ(o.field("N36").asString(), "gazociąg śr. c.");
}

// "Status" takes the items of its pick list and the words its letter keys
// write; "Tabela" of the description sheet takes its own three. Any other
// text is refused with the list named, and the object keeps its value.
TEST_F(ObjectsForm, PickListCellsTakeOnlyTheirItems) {
  shell::StartupForms noOtherForms;
  shell::InstalledAppExceptionHandler installed(*app_, *window_, noOtherForms);
  openForm();
  db::Dataset& o = app_->dm->Obiekty;
  struct Typed {
    forms::ObjectSheet sheet;
    const char* field;
    const char* text;
    const char* stored;  // nullptr: refused with `items`
    const char* items;
  };
  // The sentence ends with one point, also after an abbreviation.
  const char* status = "Istn., Proj., Likw.";
  const char* table = "Auto, TAK, NIE.";
  using S = forms::ObjectSheet;
  const Typed typed[] = {{S::Object, "N31", "proj.", "Proj.", status},     {S::Object, "N31", "100", nullptr, status},
                         {S::Object, "N31", "Niecz.", "Niecz.", status},   {S::Object, "N31", "Proj", nullptr, status},
                         {S::Description, "N35", "nie", "NIE", table},     {S::Description, "N35", "5", nullptr, table}};
  for (const Typed& t : typed) {
    SCOPED_TRACE(std::string(t.field) + " " + t.text);
    form->SelectSheet(t.sheet);
    settle();
    ui::DataGrid& grid = t.sheet == S::Object ? *form->DBGrid1 : *form->DBGrid2;
    grid.setFocus();
    o.first();
    const std::string before = o.field(t.field).asString();
    ui_.clear();
    typeInto(grid, t.field, t.text);
    settle();
    const auto messages = ui_.callsOf(support::CallKind::Message);
    if (t.stored) {
      EXPECT_TRUE(messages.empty());
      o.first();
      EXPECT_EQ(o.field(t.field).asString(), t.stored);
      continue;
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość !");
    EXPECT_EQ(messages[0].line2, "'" + std::string(t.text) + "' nie jest pozycją listy: " + t.items);
    key(grid, Qt::Key_Escape);
    if (o.isEditing()) o.cancel();
    o.first();
    EXPECT_EQ(o.field(t.field).asString(), before);
  }
}

TEST_F(ObjectsForm, CtrlKeysWriteStatusAndAutomaticValues) {
  openForm();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.setFocus();
  db::Dataset& o = app_->dm->Obiekty;
  o.first();
  ASSERT_TRUE(grid.setSelectedField("N31"));
  QTest::keyClick(&grid, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(o.field("N31").asString(), "Proj.");
  // The status recomputed the object; its axis level then set by hand.
  o.edit();
  o.field("N78").setAsFloat(101.25);
  o.post();
  ASSERT_TRUE(grid.setSelectedField("N27"));
  QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(o.field("N27").asString(), "101.25");
  QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(o.field("N27").isNull());
  // Ctrl+Down copies the status to the next record and stays on it.
  ASSERT_TRUE(grid.setSelectedField("N31"));
  o.first();
  QTest::keyClick(&grid, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(o.field("N32").asString(), "GAZ.");
  EXPECT_EQ(o.field("N31").asString(), "Proj.");
}

TEST_F(ObjectsForm, PastedCoordinatesSetTheDistanceFromTheReferenceNode) {
  openForm();
  db::Dataset& o = app_->dm->Obiekty;
  o.first();
  {
    // An object placed 5 m from its node, as the placement leaves it.
    database::BusyScope busy(app_->state);
    o.edit();
    o.field("N12").setAsFloat(5);
    o.field("N14").setAsFloat(0);
    o.field("N15").setAsFloat(1005);
    o.field("N16").setAsFloat(2000);
    o.post();
  }
  form->MenuXY1Click();  // reference node (1000, 2000)
  EXPECT_TRUE(form->EditXY->isVisible());
  form->EditXY->setText("X = 1006 Y = 2008 Z = 101.5");
  EXPECT_FALSE(form->EditXY->isVisible());
  EXPECT_DOUBLE_EQ(o.field("N12").asFloat(), 10);
  // The Y part before the X part changes nothing.
  o.post();
  form->MenuXY1Click();
  form->EditXY->setText("Y = 2008 X = 1006");
  EXPECT_DOUBLE_EQ(o.field("N12").asFloat(), 10);
  EXPECT_FALSE(form->EditXY->isVisible());
}

// Esc on the main window puts the coordinate edit away, as it does the
// route sheet's.
TEST_F(ObjectsForm, EscOnTheMainWindowHidesTheCoordinateEdit) {
  openForm();
  app_->dm->Obiekty.first();
  form->MenuXY1Click();
  ASSERT_TRUE(form->EditXY->isVisible());
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  settle();
  ASSERT_TRUE(form->EditXY->isVisible());
  typeKey(window_.get(), Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(form->EditXY->isVisible());
}

// A new topic starts the sheet over: its first tab and its first group.
TEST_F(ObjectsForm, ANewTopicPutsTheSheetOnItsFirstTabAndGroup) {
  openForm();
  form->SelectSheet(forms::ObjectSheet::Description);
  form->SelectGroup(forms::ObjectGroup::Fittings);
  ASSERT_EQ(form->Sheet(), forms::ObjectSheet::Description);
  ASSERT_EQ(form->Group(), forms::ObjectGroup::Fittings);
  app_->topicChanges.MarkTopicModified(false);
  app_->fileActions.NewProjectFile();
  settle();
  EXPECT_EQ(form->Sheet(), forms::ObjectSheet::Object);
  EXPECT_EQ(form->Group(), forms::ObjectGroup::Utilities);
  EXPECT_TRUE(form->SBUzbrojenie->isChecked());
}

// The objects grid measures along the route with the profile's drawing
// factor: the profile's own horizontal scale (RN3) where it has one, else
// the project's (X = 500: 0.5 m per millimetre).
TEST_F(ObjectsForm, TheGridMeasuresWithTheProfilesOwnHorizontalScale) {
  {
    database::BusyScope busy(app_->state);
    db::Dataset& p = app_->dm->Projekty;
    p.edit();
    p.field("N15").setAsFloat(500);
    p.post();
  }
  db::Dataset& q = app_->dm->Profile;
  const struct {
    std::optional<double> rn3;
    double factor;
  } cases[] = {{std::nullopt, 0.5}, {2000, 2.0}, {250, 0.25}, {50, 0.01}, {0, 0.5}};
  for (const auto& c : cases) {
    {
      database::BusyScope busy(app_->state);
      q.edit();
      if (c.rn3)
        q.field("N21").setAsFloat(*c.rn3);
      else
        q.field("N21").clear();
      q.post();
    }
    EXPECT_DOUBLE_EQ(form->CellContext(false).profileDrawingFactorX, c.factor) << (c.rn3 ? *c.rn3 : -1);
  }
}

TEST_F(ObjectsForm, RecordClipboardAndGroupChange) {
  openForm();
  form->Kopiuj1->trigger();
  EXPECT_TRUE(form->Wklej1->isEnabled());
  ui_.clear();
  form->SchowekRekorduPopup();
  const auto hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].hint, database::HintKind::Notice);
  EXPECT_EQ(hints[0].line1.rfind("Aktualna zawartość schowka: Mb = 10", 0), 0u) << hints[0].line1;
  form->Wklej1->trigger();
  db::Dataset& o = app_->dm->Obiekty;
  // The pasted chainage places the new record on the route, which posts it.
  EXPECT_EQ(o.state(), db::DatasetState::Browse);
  EXPECT_EQ(o.field("N9").asString(), "uzbr");
  EXPECT_DOUBLE_EQ(o.field("N8").asFloat(), 10);
  EXPECT_EQ(column(*form->DBGrid1, "N32"), (Texts{"KAN.", "KAN.", "GAZ.", "KAN."}));
  // A record copied in one group is not pasted into another.
  form->SBUzbrojenie->click();
  EXPECT_FALSE(form->Wklej1->isEnabled());
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// Red pixels in a cell of the grid as it paints itself.
int RedPixels(ui::DataGrid& grid, int row, const char* field) {
  const QRect cell = grid.visualRect(grid.model()->index(row, grid.columnOfField(field)));
  const QImage image = grid.viewport()->grab().toImage();
  int red = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x) red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
  return red;
}

TEST_F(ObjectsForm, AUtilityReachingIntoThePipeBandIsPaintedRed) {
  openForm();
  db::Dataset& o = app_->dm->Obiekty;
  o.first();  // KAN. at 10 m
  o.edit();
  o.field("N20").setAsFloat(0.3);    // pipe size
  o.field("N22").setAsFloat(100.0);  // pipe invert at the object
  o.field("N26").setAsFloat(0.35);   // outer size
  // Band 100 - 0.025 .. 100 + 0.3 + 0.025 (no clearance in the project).
  o.field("N78").setAsFloat(100.3);  // _RC1
  o.field("N86").setAsFloat(0.2);    // _Dw: 100.2 .. 100.4
  o.post();
  o.next();  // GAZ. at 20 m: no band, the object at 105
  o.edit();
  o.field("N78").setAsFloat(105);
  o.post();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.resize(590, 200);
  EXPECT_GT(RedPixels(grid, 0, "N32"), 100);
  EXPECT_EQ(RedPixels(grid, 1, "N32"), 0);
}

// Dark (text) pixels in a cell of the grid as it paints itself.
int DarkPixels(ui::DataGrid& grid, int row, const char* field) {
  const QRect cell = grid.visualRect(grid.model()->index(row, grid.columnOfField(field)));
  const QImage image = grid.viewport()->grab().toImage();
  int dark = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x) dark += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
  return dark;
}

// A size typed into a new utility's size cell stays in the table and in the
// cell after the row is left, before any computation gave it a size of its
// own; an untyped size of a utility without a computed size shows nothing.
TEST_F(ObjectsForm, ATypedSizeStaysVisibleWhenTheCellIsLeft) {
  openForm();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.resize(590, 200);
  grid.setFocus();
  db::Dataset& o = app_->dm->Obiekty;
  o.first();
  QTest::keyClick(&grid, Qt::Key_Insert);
  typeInto(grid, "N8", "12");
  typeInto(grid, "N32", "KAN.");
  for (const char* size : {"150", "0.15"}) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(grid.setSelectedField("N34"));
    QTest::keyClicks(&grid, size);
    QTest::keyClick(&grid, Qt::Key_Tab);
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(o.state(), db::DatasetState::Browse);
    ASSERT_TRUE(o.locate("N8", {db::Value::number(12)}));
    EXPECT_EQ(o.field("N34").asString(), size);
    // The rows: KAN. 10, the new one at 12, GAZ. 20, sk 35; the cursor left
    // the new row.
    o.next();
    EXPECT_GT(DarkPixels(grid, 1, "N34"), 10);
    EXPECT_EQ(DarkPixels(grid, 0, "N34"), 0);
    o.prior();
  }
}

TEST_F(ObjectsForm, HelpPagesOfBothSheets) {
  openForm();
  form->SetupHelpOverlay();
  EXPECT_EQ(window_->LabelArkusz->text().toStdString(), "Wykaz obiektów");
  form->TabControl1->setCurrentIndex(1);
  EXPECT_EQ(window_->sheets().SheetNumber(), 16);
  EXPECT_TRUE(form->DBGrid2->isVisible());
  EXPECT_FALSE(form->DBGrid1->isVisible());
  EXPECT_FALSE(form->SBBiblioteka->isVisible());
  form->SetupHelpOverlay();
  EXPECT_EQ(window_->LabelArkusz->text().toStdString(), "Opis obiektów");
}

TEST_F(ObjectsForm, CtrlPgDnAsksAndCopiesOverTheRun) {
  openForm();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.setFocus();
  db::Dataset& o = app_->dm->Obiekty;
  o.first();
  ASSERT_TRUE(grid.setSelectedField("N36"));
  QTest::keyClicks(&grid, "300");
  QTest::keyClick(&grid, Qt::Key_Return);
  ui_.answerNext(database::DialogAnswer::Yes);
  QTest::keyClick(&grid, Qt::Key_PageDown, Qt::ControlModifier);
  const auto questions = ui_.questions();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].line1, "Kopiowanie w dół (do końca następnej wartości).");
  std::vector<std::string> mat;
  for (o.first(); !o.eof(); o.next()) mat.push_back(o.field("N36").asString());
  // The run ends at the generated crossing, which is never edited.
  EXPECT_EQ(mat, (Texts{"300", "300", ""}));
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// Typed into the grid at chainage 12: the new row becomes a utility (the
// chosen group) measured from S1; its type and size make it a sewer 1.1 m
// under the designed terrain (100.74 there), with its text.
TEST_F(ObjectsForm, ATypedObjectGetsItsKindPlaceAndLevels) {
  MakeSampleRoute(*app_);
  openForm();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.setFocus();
  db::Dataset& o = app_->dm->Obiekty;
  o.first();
  QTest::keyClick(&grid, Qt::Key_Insert);
  typeInto(grid, "N8", "12");
  typeInto(grid, "N32", "kan");
  typeInto(grid, "N34", "300");
  QTest::keyClick(&grid, Qt::Key_Up);
  settle();
  ASSERT_EQ(o.state(), db::DatasetState::Browse);
  ASSERT_TRUE(o.locate("N8", {db::Value::number(12)}));
  EXPECT_EQ(o.field("N9").asString(), "uzbr");
  EXPECT_EQ(o.field("N11").asString(), "S1");
  EXPECT_EQ(o.field("N6").asInteger(), 0);
  EXPECT_DOUBLE_EQ(o.field("N12").asFloat(), 12);
  EXPECT_NEAR(o.field("N16").asFloat(), 12, 1e-9);
  EXPECT_NEAR(o.field("N18").asFloat(), 100.74, 1e-9);
  EXPECT_NEAR(o.field("N22").asFloat(), 97.88, 1e-9);
  EXPECT_EQ(o.field("N83").asString(), "KAN.");
  EXPECT_NEAR(o.field("N85").asFloat(), 0.3, 1e-12);
  EXPECT_NEAR(o.field("N79").asFloat(), 99.64, 1e-9);
  EXPECT_NEAR(o.field("N19").asFloat(), -1.1, 1e-9);
  EXPECT_NEAR(o.field("N25").asFloat(), 99.64 - (97.88 + 0.3 + 0.015), 1e-9);
  EXPECT_EQ(o.field("N88").asString(), "kan ¤300");
  // The row is shown among the utilities of the profile.
  EXPECT_EQ(column(*form->DBGrid1, "N32"), (Texts{"KAN.", "kan", "GAZ.", "KAN."}));
}

// A road crossing 6 m wide takes its terrain and pipe levels in the middle
// of the strip, whatever order its chainage, width and type are typed in;
// a new width moves both. The sample route: designed terrain 100.5 + mb/50,
// pipe invert 98.0 - mb/100, D 0.30 with an outer size of 0.33 (wall 0.015).
// Road levels: top at the terrain in the middle c = mb + 3, bottom at the
// terrain at c - 0.75 x 6; above the pipe, so K3 = bottom - (L + D + wall).
TEST_F(ObjectsForm, ARoadCrossingsLevelsDoNotDependOnTheOrderOfTyping) {
  MakeSampleRoute(*app_);
  openForm();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.setFocus();
  db::Dataset& o = app_->dm->Obiekty;
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> typed;
    double mb, pipe, terrain, bottom, clearance;
  };
  const Case cases[] = {
      // c = 24: L = 97.76, RTp = 100.98, bottom = RTp(19.5) = 100.89,
      // K3 = 100.89 - (97.76 + 0.30 + 0.015) = 2.815.
      {"chainage, type, width", {{"N8", "21"}, {"N32", "droga"}, {"N34", "6"}}, 21, 97.76, 100.98, 100.89, 2.815},
      // c = 34: L = 97.66, RTp = 101.18, bottom = RTp(29.5) = 101.09,
      // K3 = 101.09 - 97.975 = 3.115.
      {"chainage, width, type", {{"N8", "31"}, {"N34", "6"}, {"N32", "droga"}}, 31, 97.66, 101.18, 101.09, 3.115},
  };
  auto check = [&](double mb, double pipe, double terrain, double bottom, double clearance) {
    ASSERT_TRUE(o.locate("N8", {db::Value::number(mb)}));
    EXPECT_EQ(o.field("N44").asString(), "droga");
    EXPECT_NEAR(o.field("N12").asFloat(), mb, 1e-9);  // measured from S1 at its own chainage
    EXPECT_NEAR(o.field("N22").asFloat(), pipe, 1e-9);
    EXPECT_NEAR(o.field("N18").asFloat(), terrain, 1e-9);
    EXPECT_NEAR(o.field("N78").asFloat(), terrain, 1e-9);
    EXPECT_NEAR(o.field("N79").asFloat(), bottom, 1e-9);
    EXPECT_NEAR(o.field("N25").asFloat(), clearance, 1e-9);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    o.first();
    QTest::keyClick(&grid, Qt::Key_Insert);
    for (const auto& [field, text] : c.typed) typeInto(grid, field, text);
    QTest::keyClick(&grid, Qt::Key_Up);
    settle();
    ASSERT_EQ(o.state(), db::DatasetState::Browse);
    check(c.mb, c.pipe, c.terrain, c.bottom, c.clearance);
  }
  // The first road widened to 10 m: c = 26, L = 97.74, RTp = 101.02, bottom
  // = RTp(26 - 7.5) = 100.87, K3 = 100.87 - 98.055 = 2.815.
  ASSERT_TRUE(o.locate("N8", {db::Value::number(21)}));
  o.edit();
  o.field("N34").setAsString("10");
  ASSERT_FALSE(o.isEditing());
  check(21, 97.74, 101.02, 100.87, 2.815);
}

// A crossing is given by one level: entering its axis level empties its
// bottom level, and the other way round; a duct bank keeps both.
TEST_F(ObjectsForm, OneLevelOfACrossingEmptiesTheOtherButADuctBankKeepsBoth) {
  MakeSampleRoute(*app_);
  openForm();
  db::Dataset& o = app_->dm->Obiekty;
  ASSERT_TRUE(o.locate("N32", {db::Value::text("GAZ.")}));
  auto typeField = [&](const char* field, const char* text) {
    o.edit();
    o.field(field).setAsString(text);
    EXPECT_FALSE(o.isEditing()) << field;
  };
  typeField("N28", "98.5");
  typeField("N27", "99");
  EXPECT_TRUE(o.field("N28").isNull());
  EXPECT_NEAR(o.field("N78").asFloat(), 99.0, 1e-9);
  typeField("N28", "98.5");
  EXPECT_TRUE(o.field("N27").isNull());

  typeField("N32", "obudowa");
  EXPECT_EQ(o.field("N83").asString(), "OBUDOWA");
  typeField("N27", "99.5");
  EXPECT_EQ(o.field("N28").asString(), "98.5");
  EXPECT_EQ(o.field("N27").asString(), "99.5");
}

// A generated crossing can be neither edited nor deleted.
TEST_F(ObjectsForm, AGeneratedCrossingIsNeitherEditedNorDeleted) {
  openForm();
  db::Dataset& o = app_->dm->Obiekty;
  ASSERT_TRUE(o.locate("N9", {db::Value::text("sk")}));
  EXPECT_THROW(o.edit(), db::SilentAbort);
  EXPECT_THROW(o.deleteRecord(), db::SilentAbort);
  const auto hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back().line1,
            "Nieodpowiednie polecenie. Skrzyżowanie wyznaczane jest automatycznie i nie może być skasowane.");
  EXPECT_TRUE(o.locate("N9", {db::Value::text("sk")}));
}

// A symbol file named with a folder is refused before anything is looked
// up; a plain name that is missing is reported with its path.
TEST_F(ObjectsForm, ASymbolFileNameMustBeAPlainName) {
  MakeSampleRoute(*app_);
  openForm();
  db::Dataset& o = app_->dm->Obiekty;
  o.first();
  o.edit();
  o.field("N32").setAsString("PLIK");
  o.edit();
  o.field("N33").setAsString("../etc/passwd");
  auto hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back().line1, std::string(database::symbol_text::NotABareName) + "../etc/passwd");
  o.edit();
  o.field("N33").setAsString("zasuwa");
  hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  EXPECT_EQ(hints.back().line1.rfind("Nie odnaleziono pliku:  ", 0), 0u) << hints.back().line1;
  EXPECT_NE(hints.back().line1.find("zasuwa"), std::string::npos);
}

// A program started again over the data folder of a session that ended
// without saving: the real main window with its file commands, the save
// dialog cancelled.
class TakenOverTopic : public MainWindowFolder {
 protected:
  void startAgain() {
    window_.reset();
    app_.reset();
    app_ = std::make_unique<shell::Application>();
    app_->folders.Data = data_.string();
    app_->CreateMainDataModule();
    app_->CreateTemplateDataModule();
    app_->CreateConfigDataModule();
    app_->CreateAuxiliaryDataModule();
    app_->messages = &ui_;
    app_->waitNotice = &ui_;
    app_->statusHint = &ui_;
    window_ = std::make_unique<shell::TFormMain>(*app_, &clock_);
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    showAndStart();
    settle();
  }
  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
};

// A topic of axis levels (gas) taken over from the last session with no
// recomputation since: an edit of a water crossing's size places it on the
// pipe by the project's level reference, as after a recomputation.
TEST_F(TakenOverTopic, ACrossingOfAxisLevelsIsPlacedByTheProjectsLevelReference) {
  window_.reset();  // the folder is the last session's alone
  app_.reset();
  {
    ProgramRun run(data_);
    run.start();
    run.addProject(1, "Gaz");
    {
      database::BusyScope busy(run.app.state);
      db::Dataset& p = run.app.dm->Projekty;
      p.edit();
      p.field("N13").setAsInteger(1);  // levels at the pipe axis
      p.post();
    }
    run.addProfile(1, 1);
    MakeSampleRoute(run.app);
    {
      database::BusyScope busy(run.app.state);
      db::Dataset& o = run.app.dm->Obiekty;
      db::Dataset& q = run.app.dm->Profile;
      o.append();
      for (const char* k : {"N0", "N1", "N2", "N3"}) o.field(k).setAsInteger(q.field(k).asInteger());
      o.field("N9").setAsString("uzbr");
      o.field("N8").setAsFloat(20);
      o.field("N32").setAsString("WOD.");
      o.field("N27").setAsString("97.00");
      // As the last session placed it: 20 m from S1, on the pipe of S1 - S2
      // (D 0.30, outer 0.33, level 97.80 at mb 20), terrain 100.40 / 100.90.
      o.field("N11").setAsString("S1");
      for (const char* k : {"N4", "N5"}) o.field(k).setAsInteger(1);
      for (const char* k : {"N6", "N7"}) o.field(k).setAsInteger(0);
      o.field("N12").setAsFloat(20);
      o.field("N20").setAsFloat(0.3);
      o.field("N22").setAsFloat(97.8);
      o.field("N26").setAsFloat(0.33);
      o.field("N17").setAsFloat(100.4);
      o.field("N18").setAsFloat(100.9);
      o.post();
    }
    std::ofstream(data_ / "PROJEKTY" / "gaz.db") << "x";
    const shell::RunHeaderTopic topic{"Nie zapisany", (data_ / "PROJEKTY").string(), "gaz", "x", 1};
    shell::WriteRunFlag(*run.app.dm, 0, &topic);
  }
  // The next start: "Tak", the data stay; the save dialog is cancelled.
  ui_.answerNext(database::DialogAnswer::Yes);
  startAgain();
  ASSERT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(ui_.questions()[0].line1, "Te dane pochodzą z poprzedniej sesji.");
  EXPECT_EQ(save_.requests.size(), 1u);

  db::Dataset& o = app_->dm->Obiekty;
  ASSERT_TRUE(o.locate("N32", {db::Value::text("WOD.")}));
  o.edit();
  o.field("N34").setAsString("200");
  ASSERT_FALSE(o.isEditing());
  ASSERT_TRUE(o.locate("N32", {db::Value::text("WOD.")}));
  // The pipe at mb 20 between S1 (98.00) and S2 (97.50): L = 97.80 at its
  // axis, D = 0.30, outer 0.33 (wall m = 0.015). The crossing's axis 97.00
  // with height 0.20: bottom 96.90, below the pipe's axis G = L = 97.80.
  // K3 = (L - 0.5 D - m) - (bottom + height) = 97.635 - 97.10 = 0.535.
  EXPECT_NEAR(o.field("N22").asFloat(), 97.80, 1e-9);
  EXPECT_NEAR(o.field("N79").asFloat(), 96.90, 1e-9);
  EXPECT_NEAR(o.field("N86").asFloat(), 0.20, 1e-9);
  EXPECT_NEAR(o.field("N25").asFloat(), 0.535, 1e-9);
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// Ctrl+Del in the objects grid asks once, as no rule of the objects table
// asks: Nie keeps the object, Tak deletes it. A generated crossing is
// refused with its hint and nothing is asked; on the description page the
// table sends the user to the OBIEKT page.
TEST_F(ObjectsForm, CtrlDelAsksOnceAndDeletesAnObjectButNeverACrossing) {
  openForm();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.setFocus();
  db::Dataset& o = objects();
  ASSERT_TRUE(o.locate("N32", {db::Value::text("GAZ.")}));
  ui_.answerNext(database::DialogAnswer::No);
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
  auto questions = ui_.questions();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].caption, "Potwierdzenie usunięcia!");
  EXPECT_EQ(questions[0].line1, "Usunięty zostanie bieżący wiersz tabeli.");
  EXPECT_EQ(column(grid, "N32"), (Texts{"KAN.", "GAZ.", "KAN."}));

  ui_.clear();
  ASSERT_TRUE(o.locate("N32", {db::Value::text("GAZ.")}));
  ui_.answerNext(database::DialogAnswer::Yes);
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(column(grid, "N32"), (Texts{"KAN.", "KAN."}));

  ui_.clear();
  ASSERT_TRUE(o.locate("N9", {db::Value::text("sk")}));
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(ui_.questions().empty());
  auto hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back().line1,
            "Nieodpowiednie polecenie. Skrzyżowanie wyznaczane jest automatycznie i nie może być skasowane.");
  EXPECT_EQ(column(grid, "N32"), (Texts{"KAN.", "KAN."}));

  ui_.clear();
  form->TabControl1->setCurrentIndex(1);
  settle();
  ui::DataGrid& descriptions = *form->DBGrid2;
  descriptions.setFocus();
  o.first();
  QTest::keyClick(&descriptions, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(ui_.questions().empty());
  hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back().line1, "Nieodpowiednie miejsce polecenia. Skasowanie obiektu możliwe jest w tabeli: OBIEKT");
  EXPECT_EQ(o.recordCount(), 2);
}

// The information line shows a typed diameter sign as the grid does.
TEST_F(ObjectsForm, TheInformationLineShowsTheDiameterSignAsTheGridDoes) {
  openForm();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.setFocus();
  db::Dataset& o = objects();
  ASSERT_TRUE(o.locate("N32", {db::Value::text("GAZ.")}));
  typeInto(grid, "N32", "kol. Ø300");
  typeInto(grid, "N33", "Ø40");
  typeInto(grid, "N36", "Ø300");
  settle();
  ASSERT_TRUE(o.locate("N8", {db::Value::number(20)}));
  EXPECT_EQ(form->InfoTyp->text(), QString::fromUtf8("kol. Ø300"));
  EXPECT_EQ(form->InfoRodz->text(), QString::fromUtf8("Ø40"));
  EXPECT_EQ(form->InfoMat->text(), QString::fromUtf8("Ø300"));
  const int row = grid.currentRowIndex();
  EXPECT_EQ(grid.cellText(row, grid.columnOfField("N36")), QString::fromUtf8("Ø300"));
}

// A recomputation started in another sheet (the profile now computed from
// its end) changes the sewer's clearance; the information line shows the
// record's new clearance without another row being selected.
TEST_F(ObjectsForm, TheInformationLineFollowsARecomputationStartedElsewhere) {
  MakeSampleRoute(*app_);
  openForm();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.setFocus();
  db::Dataset& o = objects();
  o.first();
  QTest::keyClick(&grid, Qt::Key_Insert);
  typeInto(grid, "N8", "12");
  typeInto(grid, "N32", "kan");
  typeInto(grid, "N34", "300");
  QTest::keyClick(&grid, Qt::Key_Up);
  settle();
  ASSERT_TRUE(o.locate("N8", {db::Value::number(12)}));
  settle();
  auto clearance = [&] {
    return "Odstęp: " + database::FloatToFixed12(o.field("N25").asFloat(), database::Decimals(2));
  };
  const std::string before = clearance();
  EXPECT_EQ(form->InfoK3->text().toStdString(), before);
  // The profile computed from its end, as the network sheet's cell sets it.
  db::Dataset& profile = app_->dm->Profile;
  profile.edit();
  profile.field("N32").setAsString("K");
  if (profile.isEditing()) profile.post();
  settle();
  ASSERT_DOUBLE_EQ(o.field("N8").asFloat(), 12);
  ASSERT_NE(clearance(), before);
  EXPECT_EQ(form->InfoK3->text().toStdString(), clearance());
}


// A crossing's size is read as a number ("z" in front for a casing pipe): a
// text that is not one whole number is refused in the program's own words
// and the size keeps its value.
TEST_F(ObjectsForm, ACrossingsSizeRefusesATextThatIsNotOneNumber) {
  shell::StartupForms noOtherForms;
  shell::InstalledAppExceptionHandler installed(*app_, *window_, noOtherForms);
  MakeSampleRoute(*app_);
  openForm();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.setFocus();
  db::Dataset& o = objects();
  ASSERT_TRUE(o.locate("N32", {db::Value::text("GAZ.")}));
  typeInto(grid, "N34", "110");
  ASSERT_EQ(o.field("N34").asString(), "110");
  for (const char* typed : {"abc", "1e300", "DN110", "z"}) {
    SCOPED_TRACE(typed);
    ui_.clear();
    typeInto(grid, "N34", typed);
    const auto messages = ui_.callsOf(support::CallKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].line2, std::string("'") + typed + "' nie jest poprawną liczbą.");
    QTest::keyClick(&grid, Qt::Key_Escape);
    if (o.isEditing()) o.cancel();
    EXPECT_EQ(o.field("N34").asString(), "110");
  }
  ui_.clear();
  typeInto(grid, "N34", "z160");
  EXPECT_TRUE(ui_.callsOf(support::CallKind::Message).empty());
  EXPECT_EQ(o.field("N34").asString(), "z160");
}


// In an empty fittings grid a click on the heading "[mb]" and a typed
// chainage start the first record in that column: the fitting is placed on
// the route (measured from S1) with no type; Right and Left move the chosen
// column of the empty grid.
TEST_F(ObjectsForm, TheFirstRecordOfAnEmptyGridStartsInTheColumnChosen) {
  MakeSampleRoute(*app_);
  {
    database::BusyScope busy(app_->state);
    ASSERT_TRUE(objects().locate("N9", {db::Value::text("arm")}));
    objects().deleteRecord();
  }
  openForm();
  form->SBArmatura->click();
  settle();
  ui::DataGrid& grid = *form->DBGrid1;
  ASSERT_EQ(grid.rowCount(), 0);
  grid.setFocus();
  const int mb = grid.columnOfField("N8");
  const int pz = grid.columnOfField("N11");
  const int odl = grid.columnOfField("N12");
  ASSERT_TRUE(grid.setSelectedField("N32"));
  QTest::keyClick(&grid, Qt::Key_Home);
  EXPECT_EQ(grid.selectedColumn(), mb);
  QTest::keyClick(&grid, Qt::Key_Right);
  QTest::keyClick(&grid, Qt::Key_Right);
  EXPECT_EQ(grid.selectedColumn(), odl);
  QTest::keyClick(&grid, Qt::Key_Left);
  EXPECT_EQ(grid.selectedColumn(), pz);
  ASSERT_TRUE(grid.setSelectedField("N32"));
  QHeaderView& heading = *grid.horizontalHeader();
  QTest::mouseClick(heading.viewport(), Qt::LeftButton, {}, QPoint(heading.sectionViewportPosition(mb) + 5, 5));
  ASSERT_EQ(grid.selectedColumn(), mb);
  typeText(&grid, "0.5");
  QTest::keyClick(&grid, Qt::Key_Return);
  settle();
  db::Dataset& o = objects();
  ASSERT_EQ(o.state(), db::DatasetState::Browse);
  ASSERT_TRUE(o.locate("N9", {db::Value::text("arm")}));
  EXPECT_DOUBLE_EQ(o.field("N8").asFloat(), 0.5);
  EXPECT_EQ(o.field("N11").asString(), "S1");
  EXPECT_DOUBLE_EQ(o.field("N12").asFloat(), 0.5);
  EXPECT_TRUE(o.field("N32").isNull());
  // Placed: the terrain levels at 0.5 m of S1 - S2 (designed 100.5 to 101.5).
  EXPECT_NEAR(o.field("N18").asFloat(), 100.51, 1e-9);
}

}  // namespace
}  // namespace main_form_test
