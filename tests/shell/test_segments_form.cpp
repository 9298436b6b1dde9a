// The segments form in the running program: it shows the current profile's
// segments on its three sheets, and what is typed or copied in its grids
// goes through the segment table's events into the route computation.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "database/tables_config.h"
#include "database/tables_main_module.h"
#include "forms/segment_fields.h"
#include "forms/ui/segments_form.h"
#include "main_window_fixture.h"
#include "shell/ui/app_exception_window.h"
#include "shell/main_form.h"
#include "shell/main_form_state.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"
#include "text_layout_check.h"
#include "platform/db/paradox_test_support.h"

namespace main_form_test {
namespace {

namespace sf = forms::segment_field;

class SegmentsFormWindow : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    route = shell::CreateRouteForm(*app_, *window_);
    window_->sheets().RegisterSheet(shell::sheet::Route, route.get());
    form = shell::CreateSegmentsForm(*app_, *window_);
    window_->sheets().RegisterSheet(shell::sheet::Segments, form.get());
    showAndStart();
    settle();
    // The current profile's route: five nodes and a terrain point, 30 m apart.
    database::TDM& dm = *app_->dm;
    ASSERT_FALSE(dm.Profile.isEmpty());
    for (int i = 0; i < 4; ++i) key[i] = static_cast<int>(dm.Profile.field(i).asInteger());
    {
      database::BusyScope busy(app_->state);
      app_->dp->LocateWorkProfile();
      db::Dataset& t = app_->dp->TrasaAll;
      for (t.first(); !t.isEmpty();) t.deleteRecord();
      addRoute("PZ", 0, "S1", true);
      addRoute("PZ", 30, "S2");
      addRoute("punkt", 45, "t1");
      addRoute("PZ", 60, "S3");
      addRoute("PZ", 90, "S4");
      addRoute("PZ", 120, "S5");
    }
    for (db::Dataset* ds : {&dm.Trasa, &dm.Wykopy, &app_->dp->TrasaPom, &app_->dp->WykopyPom}) ds->refresh();
    app_->form.ShowAutoValues = 1;
  }
  void TearDown() override {
    window_->sheets().RegisterSheet(shell::sheet::Segments, nullptr);
    window_->sheets().RegisterSheet(shell::sheet::Route, nullptr);
    form.reset();
    route.reset();
    MainWindowFolder::TearDown();
  }
  // Opens the form as the user does, from the group button.
  void open() {
    // The cursor stays where each step puts it: the sheet's auto-advance is
    // tested on its own.
    app_->dmc->settings().setInteger(database::cfg::AutoAdvanceSegments, 0);
    app_->dmc->settings().post();
    window_->SBOdcinki->click();
    settle();
    ASSERT_TRUE(form->isVisible());
    form->activateWindow();
    settle();
  }

  void addRoute(const char* kind, double mb, const char* name, bool first = false) {
    db::Dataset& t = app_->dp->TrasaAll;
    t.append();
    for (int i = 0; i < 4; ++i) t.field(i).setAsInteger(key[i]);
    t.field("N4").setAsInteger(first ? 0 : 1);
    t.field("N5").setAsInteger(first ? 0 : 1);
    t.field("N6").setAsInteger(static_cast<std::int64_t>(mb * 100 + 0.5));
    t.field("N7").setAsInteger(mb <= 30 ? 0 : static_cast<std::int64_t>((mb - 30) * 100 + 0.5));
    t.field("N8").setAsFloat(mb);
    t.field("N9").setAsString(kind);
    t.field("N11").setAsString(name);
    if (!first) t.field("N12").setAsFloat(30);
    t.post();
  }

  std::vector<std::string> names(ui::DataGrid& grid) {
    std::vector<std::string> out;
    db::Dataset& w = app_->dm->Wykopy;
    for (int r = 0; r < grid.rowCount(); ++r) {
      w.first();
      w.moveBy(r);
      out.push_back(w.field("N11").asString());
    }
    return out;
  }
  // Field n of every node, as a fresh cursor reads the table.
  std::vector<std::string> nodeValues(int n) {
    db::Dataset check(app_->dm->session(), app_->dm->workingFolder().string(), "Baza3.db");
    check.open();
    std::vector<std::string> out;
    for (check.first(); !check.eof(); check.next())
      if (check.field("N9").asString() == "PZ") out.push_back(check.field(sf::Name(n)).asString());
    return out;
  }
  void goTo(const char* name) { ASSERT_TRUE(app_->dm->Wykopy.locate("N11", {db::Value::text(name)})); }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  int key[4] = {};
  std::unique_ptr<forms::TFormTrasa> route;
  std::unique_ptr<forms::TFormOdcinki> form;
};

TEST_F(SegmentsFormWindow, NoTextOfASheetCoversAnotherOrIsCut) {
  open();
  for (int page = 0; page < form->PageControl1->count(); ++page) {
    form->PageControl1->setCurrentIndex(page);
    settle();
    const std::vector<std::string> faults = text_layout::Faults(form.get());
    EXPECT_TRUE(faults.empty()) << form->PageControl1->tabText(page).toStdString() << text_layout::Joined(faults);
  }
}

TEST_F(SegmentsFormWindow, SheetsShowTheCurrentProfilesSegments) {
  open();
  forms::TFormOdcinki& f = *form;
  EXPECT_TRUE(window_->SBOdcinki->isChecked());
  EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("ODCINKI")));
  EXPECT_EQ(f.ActivePageIndex(), 0);
  EXPECT_EQ(f.DBGrid1->rowCount(), 5);  // every node, the outlet included
  EXPECT_EQ(f.DBGrid11->rowCount(), 5);
  f.SelectPage(1);
  EXPECT_EQ(window_->NrArkusza->value(), 13);
  EXPECT_EQ(f.DBGrid2->rowCount(), 4);  // no outlet
  f.SelectPage(2);
  EXPECT_EQ(f.DBGrid3->rowCount(), 5);  // the terrain point between S2 and S3 too
  EXPECT_EQ(names(*f.DBGrid3), (std::vector<std::string>{"S2", "t1", "S3", "S4", "S5"}));
  // The trench description edit on SPADEK jumps to WYKOPY with its filter.
  f.SelectPage(0);
  EXPECT_EQ(f.DBGrid1->rowCount(), 5);
  QTest::mouseClick(f.DBEditOOzn1, Qt::LeftButton);
  EXPECT_EQ(f.ActivePageIndex(), 2);
  EXPECT_EQ(app_->dm->Wykopy.filter(), "N8 > 0");
  EXPECT_EQ(f.DBGrid3->selectedField()->name(), sf::Name(sf::OOzn1));
}

// With three decimals a falling segment's slope and the slope of its
// rounded levels are each shown with their minus: "-0.295" on the left,
// "-0.296" in the right half, which is narrower than the grid's font needs
// for it.
TEST_F(SegmentsFormWindow, AFallingSlopeKeepsItsMinusInBothHalvesOfTheCell) {
  {
    database::BusyScope busy(app_->state);
    db::Dataset& t = app_->dp->TrasaAll;
    ASSERT_TRUE(t.locate("N11", {db::Value::text("S3")}));
    t.edit();
    t.field(sf::Name(sf::RN3)).setAsFloat(-0.00295);
    t.field(sf::Name(sf::ORN4)).setAsFloat(-0.00296);
    t.post();
  }
  app_->dm->Wykopy.refresh();
  open();
  forms::TFormOdcinki& f = *form;
  f.RGDec3->click();
  settle();
  ASSERT_TRUE(f.RGDec3->isChecked());
  goTo("S1");
  ui::DataGrid& g = *f.DBGrid1;
  g.repaintGrid();
  settle();
  const int row = 2;  // S1, S2, S3
  const QRect cell = g.visualRect(g.model()->index(row, g.columnOfField(sf::Name(sf::ORC3))));
  ASSERT_FALSE(cell.isEmpty());
  const QImage image = g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QColor silver(0xC0, 0xC0, 0xC0);
  // Ink: a pixel far from the silver the right half is filled with.
  auto ink = [&](int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return std::abs(c.red() - silver.red()) + std::abs(c.green() - silver.green()) +
               std::abs(c.blue() - silver.blue()) > 150;
  };
  const int partLeft = cell.left() + cell.width() / 2 + 5;
  ASSERT_EQ(image.pixelColor(partLeft + 1, cell.bottom() - 1), silver) << "the right half is drawn";
  // The text of the right half starts with the minus: its first two inked
  // columns hold a flat stroke, where a digit's are tall.
  int first = -1, last = -1, top = cell.bottom(), bottom = cell.top();
  for (int x = partLeft; x <= cell.right(); ++x) {
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      if (!ink(x, y)) continue;
      if (first < 0) first = x;
      last = x;
      if (x > first + 1) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(first, 0) << "no text in the right half";
  EXPECT_LE(bottom - top, 2) << "the first character is " << bottom - top + 1 << " pixels tall";
  // The digits follow, and the text ends before the cell's edge.
  EXPECT_GT(last - first, 12);
  EXPECT_LE(last, cell.right() - 2);
}

TEST_F(SegmentsFormWindow, ATypedStartLevelRunsTheRouteUpdate) {
  open();
  forms::TFormOdcinki& f = *form;
  goTo("S3");
  f.DBGrid1->setFocus();
  ASSERT_TRUE(f.DBGrid1->setSelectedField(sf::Name(sf::ORC2)));
  QTest::keyClicks(f.DBGrid1, "100");
  db::Dataset& w = app_->dm->Wykopy;
  QTest::keyClick(f.DBGrid1, Qt::Key_Return);
  EXPECT_FALSE(w.isEditing());
  EXPECT_EQ(app_->routeUpdate.EditCode, sf::ORC2);
  EXPECT_EQ(nodeValues(sf::ORC2), (std::vector<std::string>{"", "", "100", "", ""}));
  // The segment's start level is the typed one now.
  goTo("S3");
  EXPECT_DOUBLE_EQ(w.field(sf::Name(sf::RN2)).asFloat(), 100.0);
}

// A segment row is deleted only in TRASA: Ctrl+Del in the segments grid is
// refused with the table's hint and asks nothing.
TEST_F(SegmentsFormWindow, CtrlDelOfASegmentIsRefusedOutsideTrasa) {
  open();
  forms::TFormOdcinki& f = *form;
  goTo("S3");
  f.DBGrid1->setFocus();
  const int rows = f.DBGrid1->rowCount();
  ui_.clear();
  QTest::keyClick(f.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(ui_.questions().empty());
  const auto hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back().line1, "Nieodpowiednie miejsce polecenia. Skasowanie odcinka możliwe jest w grupie TRASA.");
  EXPECT_EQ(f.DBGrid1->rowCount(), rows);
}

// Enter after a typed slope keeps the cursor on the edited segment, and Down
// after an edit goes on to the next one, as it does without an edit.
TEST_F(SegmentsFormWindow, TheCursorStaysOnTheEditedSegment) {
  open();
  forms::TFormOdcinki& f = *form;
  db::Dataset& w = app_->dm->Wykopy;
  goTo("S3");
  f.DBGrid1->setFocus();
  ASSERT_TRUE(f.DBGrid1->setSelectedField(sf::Name(sf::ORC3)));
  QTest::keyClicks(f.DBGrid1, "0.5");
  QTest::keyClick(f.DBGrid1, Qt::Key_Return);
  settle();
  EXPECT_EQ(nodeValues(sf::ORC3), (std::vector<std::string>{"", "", "0.5", "", ""}));
  EXPECT_EQ(w.field("N11").asString(), "S3");
  EXPECT_EQ(f.DBGrid1->currentIndex().row(), 2);
  QTest::keyClick(f.DBGrid1, Qt::Key_Down);
  EXPECT_EQ(w.field("N11").asString(), "S4");
  EXPECT_EQ(f.DBGrid1->currentIndex().row(), 3);
  // Typed and left with Down at once.
  QTest::keyClicks(f.DBGrid1, "0.7");
  QTest::keyClick(f.DBGrid1, Qt::Key_Down);
  settle();
  EXPECT_EQ(nodeValues(sf::ORC3), (std::vector<std::string>{"", "", "0.5", "0.7", ""}));
  EXPECT_EQ(w.field("N11").asString(), "S5");
  EXPECT_EQ(f.DBGrid1->currentIndex().row(), 4);
}

// A text that is no slope, and a pipe size below zero, are refused in the
// program's own words before the field takes them: the typed slope and the
// levels computed from it stay as they were.
TEST_F(SegmentsFormWindow, TextsNoNumberCellCanMeanAreRefusedInPolish) {
  shell::StartupForms noOtherForms;
  shell::InstalledAppExceptionHandler installed(*app_, *window_, noOtherForms);
  open();
  forms::TFormOdcinki& f = *form;
  db::Dataset& w = app_->dm->Wykopy;
  goTo("S3");
  f.DBGrid1->setFocus();
  ASSERT_TRUE(f.DBGrid1->setSelectedField(sf::Name(sf::ORC3)));
  QTest::keyClicks(f.DBGrid1, "0.45");
  QTest::keyClick(f.DBGrid1, Qt::Key_Return);
  settle();
  goTo("S3");
  const double slope = w.field(sf::Name(sf::RN3)).asFloat();
  const double endLevel = w.field(sf::Name(sf::RN4)).asFloat();
  EXPECT_NEAR(slope, 0.0045, 1e-12);
  struct Typed {
    int field;
    std::string text;
    std::string line2;
  };
  // A number too long for the program, and numbers no pipe can have.
  const std::string huge = "1" + std::string(399, '0');
  const std::string noPipe = "' nie jest poprawną średnicą przewodu (od 0.00 do 10.00 m).";
  for (const Typed& t : {Typed{sf::ORC3, "abc", "'abc' nie jest poprawną liczbą."},
                         Typed{sf::ODn, "-5", "'-5' nie jest poprawną średnicą przewodu (większą od 0)."},
                         Typed{sf::ORC2, "abc", "'abc' nie jest poprawną liczbą."},
                         Typed{sf::ORC1, "x1", "'x1' nie jest poprawną liczbą."},
                         Typed{sf::ORC3, huge, "'" + huge + "' nie jest poprawną liczbą."},
                         Typed{sf::ORC2, huge, "'" + huge + "' nie jest poprawną liczbą."},
                         Typed{sf::ODn, huge, "'" + huge + "' nie jest poprawną liczbą."},
                         Typed{sf::ODn, "NaN", "'NaN" + noPipe}, Typed{sf::ODn, "inf", "'inf" + noPipe},
                         Typed{sf::ODn, "1e309", "'1e309" + noPipe}, Typed{sf::ODn, "1e300", "'1e300" + noPipe},
                         Typed{sf::ODn, "0x1p3", "'0x1p3" + noPipe}}) {
    SCOPED_TRACE(t.text.substr(0, 12));
    ui_.clear();
    goTo("S3");
    f.DBGrid1->setFocus();
    ASSERT_TRUE(f.DBGrid1->setSelectedField(sf::Name(t.field)));
    QTest::keyClicks(f.DBGrid1, QString::fromStdString(t.text));
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    settle();
    const auto messages = ui_.callsOf(support::CallKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość !");
    EXPECT_EQ(messages[0].line2, t.line2);
    QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
    if (w.isEditing()) w.cancel();
    settle();
  }
  EXPECT_EQ(nodeValues(sf::ORC3), (std::vector<std::string>{"", "", "0.45", "", ""}));
  EXPECT_EQ(nodeValues(sf::ODn), (std::vector<std::string>{"", "", "", "", ""}));
  EXPECT_EQ(nodeValues(sf::ORC2), (std::vector<std::string>{"", "", "", "", ""}));
  goTo("S3");
  EXPECT_DOUBLE_EQ(w.field(sf::Name(sf::RN3)).asFloat(), slope);
  EXPECT_DOUBLE_EQ(w.field(sf::Name(sf::RN4)).asFloat(), endLevel);
}

// The material typed with any of the diameter signs users type is stored
// with the program's own sign, which the project file holds (pxlib reads it
// back) and which comes back when the file is opened again; a character the
// project file has no code for is refused by name, and the segment keeps
// the description it had.
TEST_F(SegmentsFormWindow, ATypedDiameterSignIsKeptThroughSaveAndReopen) {
  shell::StartupForms noOtherForms;
  shell::InstalledAppExceptionHandler installed(*app_, *window_, noOtherForms);
  open();
  forms::TFormOdcinki& f = *form;
  f.SelectPage(1);
  settle();
  ui_.clear();  // the start-up's own notices
  ui::DataGrid& g = *f.DBGrid2;
  const std::string material = sf::Name(sf::Ozn2);
  const std::pair<const char*, const char*> typed[] = {
      {"S2", "PE100 SDR17"}, {"S3", "PE100 SDR17 ø160x9,5"}, {"S4", "PVC Ø200"}, {"S5", "stal ⌀50 €"}};
  for (const auto& [node, text] : typed) {
    goTo(node);
    g.setFocus();
    typeInto(g, material.c_str(), text);
    settle();
  }
  const std::vector<std::string> stored{"", "PE100 SDR17", "PE100 SDR17 \u00A4160x9,5", "PVC \u00A4200",
                                        "stal \u00A450 €"};
  EXPECT_EQ(nodeValues(sf::Ozn2), stored);
  EXPECT_TRUE(ui_.callsOf(support::CallKind::Message).empty());
  // The cell's editor shows the sign the sheet shows, and the text left as
  // it is stays as stored.
  goTo("S3");
  g.setFocus();
  ASSERT_TRUE(g.setSelectedField(material));
  // Enter opens the cell's editor (F2 is the main window's save here).
  QTest::keyClick(&g, Qt::Key_Return);
  ASSERT_TRUE(g.isEditorOpen());
  auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text().toStdString(), "PE100 SDR17 Ø160x9,5");
  QTest::keyClick(&g, Qt::Key_Return);
  settle();
  EXPECT_EQ(nodeValues(sf::Ozn2), stored);

  for (const auto& [refused, sign] : {std::pair<const char*, const char*>{"PE100 → SDR11", "→"},
                                      std::pair<const char*, const char*>{"PE100 SDR17 ≤160", "≤"}}) {
    SCOPED_TRACE(refused);
    ui_.clear();
    goTo("S2");
    g.setFocus();
    typeInto(g, material.c_str(), refused);
    settle();
    const auto messages = ui_.callsOf(support::CallKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość !");
    EXPECT_EQ(messages[0].line2, std::string("Znak '") + sign + "' nie może być zapisany w pliku projektu.");
    QTest::keyClick(&g, Qt::Key_Escape);
    if (app_->dm->Wykopy.isEditing()) app_->dm->Wykopy.cancel();
    settle();
  }
  EXPECT_EQ(nodeValues(sf::Ozn2), stored);

  const std::string file = (data_ / "PROJEKTY" / "material.db").string();
  save_.answers.push_back(file);
  app_->fileActions.SaveProjectFileAs(0);
  ASSERT_TRUE(fs::exists(file));
  const paradox_test::PxlibTable px = paradox_test::readWithPxlib(file);
  EXPECT_TRUE(px.log.errors.empty());
  const auto column = static_cast<std::size_t>(std::find(px.names.begin(), px.names.end(), material) -
                                               px.names.begin());
  ASSERT_LT(column, px.names.size());
  std::vector<std::string> saved;
  for (const auto& r : px.records)
    if (r[column].isText() && !r[column].asTextRaw().empty()) saved.push_back(r[column].asTextRaw());
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, (std::vector<std::string>{"PE100 SDR17", "PE100 SDR17 \u00A4160x9,5", "PVC \u00A4200",
                                             "stal \u00A450 €"}));

  open_.answers.push_back(file);
  app_->fileActions.OpenProjectFile("");
  settle();
  EXPECT_EQ(nodeValues(sf::Ozn2), stored);
}

// The pipe's description carries the drawing code of the diameter sign; the
// sheet shows the sign itself, as the drawing does.
TEST_F(SegmentsFormWindow, ThePipeDescriptionShowsTheDiameterSign) {
  open();
  forms::TFormOdcinki& f = *form;
  goTo("S3");
  f.DBGrid1->setFocus();
  ASSERT_TRUE(f.DBGrid1->setSelectedField(sf::Name(sf::ODn)));
  QTest::keyClicks(f.DBGrid1, "0.3");
  QTest::keyClick(f.DBGrid1, Qt::Key_Return);
  settle();
  goTo("S3");
  f.SelectPage(1);
  settle();
  EXPECT_EQ(app_->dm->Wykopy.field(sf::Name(sf::Text2)).asString(), "\u00A40.3");
  EXPECT_EQ(f.DBEditOzn2->text().toStdString(), "\u00D80.3");
}

// The depth a sheet shows is the shown terrain less the shown invert, as the
// profile table reckons it: 104.90 - 100.73 = 4.17, not 4.175 written as
// 4.18.
TEST_F(SegmentsFormWindow, TheDepthIsThatOfTheShownLevels) {
  {
    database::BusyScope busy(app_->state);
    db::Dataset& t = app_->dp->TrasaAll;
    ASSERT_TRUE(t.locate("N11", {db::Value::text("S2")}));
    t.edit();
    t.field("N18").setAsFloat(104.9);
    t.field("N22").setAsFloat(100.50 + 0.005 * 45.0);
    t.post();
  }
  app_->dm->Wykopy.refresh();
  goTo("S2");
  EXPECT_NEAR(app_->dm->Wykopy.field("__Zgo").asFloat(), 4.17, 1e-9);
}

TEST_F(SegmentsFormWindow, OutletLevelsAreRefusedOnSpadek) {
  open();
  forms::TFormOdcinki& f = *form;
  goTo("S1");
  f.DBGrid1->setFocus();
  ASSERT_TRUE(f.DBGrid1->setSelectedField(sf::Name(sf::ORC2)));
  QTest::keyClicks(f.DBGrid1, "99");
  QTest::keyClick(f.DBGrid1, Qt::Key_Return);
  EXPECT_FALSE(app_->dm->Wykopy.isEditing());
  EXPECT_EQ(nodeValues(sf::ORC2), (std::vector<std::string>{"", "", "", "", ""}));
  // The end level of a main collector's outlet may be typed.
  goTo("S1");
  ASSERT_TRUE(f.DBGrid1->setSelectedField(sf::Name(sf::ORC4)));
  QTest::keyClicks(f.DBGrid1, "98");
  QTest::keyClick(f.DBGrid1, Qt::Key_Return);
  EXPECT_EQ(nodeValues(sf::ORC4), (std::vector<std::string>{"98", "", "", "", ""}));
}

TEST_F(SegmentsFormWindow, CtrlPageDownCopiesTheDropReferenceDownTheRun) {
  open();
  forms::TFormOdcinki& f = *form;
  goTo("S2");
  f.DBGrid1->setFocus();
  ASSERT_TRUE(f.DBGrid1->setSelectedField(sf::Name(sf::ORC1)));
  QTest::keyClick(f.DBGrid1, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(nodeValues(sf::ORC1), (std::vector<std::string>{"", "Dno", "", "", ""}));
  goTo("S2");
  ui_.answerNext(database::DialogAnswer::Yes);
  QTest::keyClick(f.DBGrid1, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(ui_.unusedAnswers(), 0u);
  EXPECT_EQ(nodeValues(sf::ORC1), (std::vector<std::string>{"", "Dno", "Dno", "Dno", "Dno"}));
  EXPECT_EQ(app_->state.ViewRegenerationHeld, 0);
}

TEST_F(SegmentsFormWindow, DownOnTheLastNodeAppendsNothing) {
  open();
  forms::TFormOdcinki& f = *form;
  goTo("S5");
  f.DBGrid1->setFocus();
  QTest::keyClick(f.DBGrid1, Qt::Key_Down);
  EXPECT_EQ(f.DBGrid1->rowCount(), 5);
  EXPECT_FALSE(app_->dm->Wykopy.isEditing());
  // The grid never tried to append: the table's refusal was not needed.
  EXPECT_TRUE(ui_.callsOf(support::CallKind::ShowStatusHint).empty());
}

TEST_F(SegmentsFormWindow, CtrlArrowsGoToTheNeighbouringSheetOnTheSameSegment) {
  open();
  forms::TFormOdcinki& f = *form;
  goTo("S4");
  f.DBGrid1->setFocus();
  ASSERT_TRUE(f.DBGrid1->setSelectedField(sf::Name(sf::ORC4)));
  QTest::keyClick(f.DBGrid1, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(f.ActivePageIndex(), 1);
  EXPECT_EQ(f.DBGrid2->rowCount(), 4);
  EXPECT_EQ(app_->dm->Wykopy.field("N11").asString(), "S4");
  ASSERT_TRUE(f.DBGrid2->setSelectedField(sf::Name(sf::RC3)));
  QTest::keyClick(f.DBGrid2, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(f.ActivePageIndex(), 0);
  EXPECT_EQ(app_->dm->Wykopy.field("N11").asString(), "S4");
  // The painters run over every sheet without a fault.
  for (int page : {0, 1, 2}) {
    f.SelectPage(page);
    EXPECT_FALSE(f.grab().isNull());
  }
}

// Each description option and option value is stored and shows on the
// profile: the preview draws again once per change. Busy (as while the
// options are loaded) nothing is stored and nothing is drawn.
TEST_F(SegmentsFormWindow, DescriptionOptionsDrawTheProfileAgain) {
  struct Regeneration : database::ViewRegeneration {
    int profile = 0;
    void RegenerateProfileView(std::uint8_t, std::uint8_t, std::uint8_t) override { ++profile; }
    void RegeneratePlanView(std::optional<std::int32_t>, bool) override {}
  } views;
  app_->views.regeneration = &views;
  open();
  forms::TFormOdcinki& f = *form;
  const struct {
    const char* what;
    int page;
    std::function<void()> change;
  } cases[] = {
      {"CB2101", 1, [&] { f.CB2101->click(); }},
      {"Edit21", 1, [&] { f.Edit21->setText("15"); }},
      {"CB2102", 2, [&] { f.CB2102->click(); }},
      {"Edit22", 2, [&] { f.Edit22->setText("-5"); }},
      {"CB2104", 2, [&] { f.CB2104->click(); }},
      {"CB2103", 2, [&] { f.CB2103->click(); }},
      {"RG15", 0, [&] { f.RG15Os->click(); }},
  };
  for (const auto& c : cases) {
    f.PageControl1->setCurrentIndex(c.page);
    settle();
    const int before = views.profile;
    c.change();
    EXPECT_EQ(views.profile, before + 1) << c.what;
  }
  {
    database::BusyScope busy(app_->state);
    const int before = views.profile;
    f.CB2101->click();
    EXPECT_EQ(views.profile, before);
  }
  app_->views.regeneration = nullptr;
}

// A move to another profile (F7 on the main window) reaches the sheets that
// are open: the segments sheet names the new profile's connection, and the
// route sheet's kind of new point is the node again.
TEST_F(SegmentsFormWindow, AMoveToAnotherProfileBringsTheOpenSheetsWithIt) {
  db::Dataset& q = app_->dm->Profile;
  {
    // Profile 1.1 joins collector 1 at its node S3.
    database::BusyScope busy(app_->state);
    q.append();
    q.field("N0").setAsInteger(key[0]);
    q.field("N1").setAsInteger(key[1]);
    q.field("N2").setAsInteger(1);
    q.field("N3").setAsInteger(0);
    q.field("N4").setAsInteger(q.recordCount() + 1);
    q.field("N11").setAsString("S3");
    q.post();
  }
  q.first();
  ASSERT_EQ(q.field("N2").asInteger(), 0);
  open();
  window_->SBTrasa->click();
  settle();
  ASSERT_TRUE(route->isVisible());
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->LabelProfil1->text().toStdString(), "Kolektor nr: ");
  route->SetNewPointKind(0);

  typeKey(window_.get(), Qt::Key_F7, Qt::NoModifier);
  ASSERT_EQ(q.field("N2").asInteger(), 1);
  EXPECT_EQ(form->LabelProfil1->text().toStdString(), "Włączenie do kolektora nr: ");
  EXPECT_EQ(form->LabelProfilNr->text().toStdString(), std::to_string(key[1]));
  EXPECT_EQ(route->NewPointKind(), 1);

  typeKey(window_.get(), Qt::Key_F5, Qt::NoModifier);
  ASSERT_EQ(q.field("N2").asInteger(), 0);
  EXPECT_EQ(form->LabelProfil1->text().toStdString(), "Kolektor nr: ");
}

TEST_F(SegmentsFormWindow, ProfileComputedFromItsEndExchangesTheLevelLabels) {
  db::Dataset& profile = app_->dm->Profile;
  {
    database::BusyScope busy(app_->state);
    profile.edit();
    profile.field("N32").setAsString("Koniec");
    profile.post();
  }
  open();
  EXPECT_EQ(form->LabelORC2->text().toStdString(), "Rz. końc.");
  EXPECT_EQ(form->LabelORC4->text().toStdString(), "Rz. pocz.");
  EXPECT_EQ(form->LabelPrzebieg->text().toStdString(), "od końca profilu");
}

// The project's "Wersja" chooses which of the three sets of description
// fields the yellow edits show; a sheet showing makes every open sheet
// follow it: bit 1 clear the first set, bit 1 alone the second, bits 1
// and 2 the third.
// The closed sheet's controls are not built by the cursor moving under it
// (the start opens the tables and moves it); reached, they show the segment
// the cursor is on.
TEST_F(SegmentsFormWindow, TheClosedSheetIsBuiltWhenReachedAndShowsTheCurrentSegment) {
  forms::TFormOdcinki& f = *form;
  db::Dataset& w = app_->dm->Wykopy;
  {
    database::BusyScope busy(app_->state);
    for (w.first(); !w.eof(); w.next()) {
      w.edit();
      w.field(sf::Name(sf::Text2)).setAsString("linia " + w.field("N11").asString());
      w.post();
    }
  }
  w.refresh();
  goTo("S3");
  EXPECT_FALSE(f.PagesBuilt());
  EXPECT_EQ(f.DBEditOzn2->text().toStdString(), "linia S3");
  EXPECT_TRUE(f.PagesBuilt());
  // Built, the edits follow the cursor.
  goTo("S4");
  EXPECT_EQ(f.DBEditOzn2->text().toStdString(), "linia S4");
}

TEST_F(SegmentsFormWindow, TheDescriptionEditsFollowTheProjectsVariantWhenASheetShows) {
  open();
  forms::TFormOdcinki& f = *form;
  db::Dataset& w = app_->dm->Wykopy;
  {
    database::BusyScope busy(app_->state);
    for (w.first(); !w.eof(); w.next()) {
      w.edit();
      const char* sets[] = {"A", "B", "C"};
      for (int v = 0; v < 3; ++v) {
        w.field(sf::Name(sf::Text2 + 2 * v)).setAsString(std::string("linia ") + sets[v]);
        w.field(sf::Name(sf::OText1 + 2 * v)).setAsString(std::string("wykop 1") + sets[v]);
        w.field(sf::Name(sf::OText1 + 1 + 2 * v)).setAsString(std::string("wykop 2") + sets[v]);
      }
      w.post();
    }
  }
  goTo("S3");
  const struct {
    std::int64_t wersja;
    const char* line2;
    const char* trench1;
    const char* trench2;
  } cases[] = {
      {1, "linia B", "wykop 1B", "wykop 2B"},
      {3, "linia C", "wykop 1C", "wykop 2C"},
      {2, "linia A", "wykop 1A", "wykop 2A"},  // bit 2 alone is the first set
      {0, "linia A", "wykop 1A", "wykop 2A"},
  };
  db::Dataset& p = app_->dm->Projekty;
  for (const auto& c : cases) {
    {
      database::BusyScope busy(app_->state);
      p.edit();
      p.field("N4").setAsInteger(c.wersja);
      p.post();
    }
    // The route sheet shows; the segments sheet, open behind it, follows.
    window_->SBTrasa->click();
    settle();
    ASSERT_TRUE(route->isVisible());
    EXPECT_EQ(f.DBEditOzn2->text().toStdString(), c.line2) << "Wersja " << c.wersja;
    EXPECT_EQ(f.DBEditOOzn1->text().toStdString(), c.trench1) << "Wersja " << c.wersja;
    EXPECT_EQ(f.DBEditOOzn2->text().toStdString(), c.trench2) << "Wersja " << c.wersja;
    window_->SBTrasa->click();
    settle();
    ASSERT_FALSE(route->isVisible());
  }
}

}  // namespace
}  // namespace main_form_test
