// The network structure form in the running program: the project's profiles
// in its grids, a profile added with "Dodaj", parameters typed and switched
// with Ctrl+Enter, values copied to the next profile, the work cursors
// following the user's row, and a profile copied from the input dialog, each
// carried out by the profile table's events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "database/tables_config.h"
#include "database/tables_main_module.h"
#include "forms/ui/network_form.h"
#include "forms/ui/network_input_dialog.h"
#include "main_window_fixture.h"
#include "text_layout_check.h"
#include "shell/ui/app_exception_window.h"
#include "shell/ui/network_form_links.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

struct Row {
  int kolektor, profil, trasa;
  std::string id;
  bool operator==(const Row&) const = default;
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.kolektor << "." << r.profil << "." << r.trasa << " " << r.id; }

class NetworkFormWindow : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    showAndStart();
    ui_.clear();  // the start-up's own notices
    form_ = shell::CreateNetworkForm(*app_, *window_);
    window_->sheets().RegisterSheet(shell::sheet::Network, form_.get());
  }
  void TearDown() override {
    window_->sheets().RegisterSheet(shell::sheet::Network, nullptr);
    form_.reset();
    MainWindowFolder::TearDown();
  }

  // Opens the form with the main window's SIEĆ button.
  void openForm() {
    window_->SBSiec->click();
    ASSERT_TRUE(form_->isVisible());
    QApplication::setActiveWindow(form_.get());
    form_->activateWindow();
  }
  // Alt+letter as the user types it into a window.
  void typeAlt(QWidget* target, Qt::Key key) { typeKey(target, key, Qt::AltModifier); }
  void page(int index) { form_->PageControl1->setCurrentIndex(index); }


  db::Dataset& profiles() { return app_->dm->Profile; }
  std::vector<Row> rows() {
    db::Dataset& p = profiles();
    std::vector<Row> out;
    const db::Record here = p.currentRecord();
    for (p.first(); !p.eof(); p.next())
      out.push_back({int(p.field("N1").asInteger()), int(p.field("N2").asInteger()), int(p.field("N3").asInteger()),
                     p.field("N9").asString()});
    p.locate("N10", {here.at(10)});
    return out;
  }
  void goToCollector(int k) { ASSERT_TRUE(profiles().locate("N1", {db::Value::integer(k)})); }

  // A second collector typed in through "Dodaj".
  void addCollector(const char* id) {
    form_->BDodaj->click();
    ASSERT_EQ(profiles().state(), db::DatasetState::Insert);
    typeInto(*form_->DBGrid1A, "N9", id);
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  std::unique_ptr<forms::TFormSiec> form_;
};

TEST_F(NetworkFormWindow, NoTextOfASheetCoversAnotherOrIsCut) {
  openForm();
  for (int page = 0; page < form_->PageControl1->count(); ++page) {
    form_->PageControl1->setCurrentIndex(page);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const std::vector<std::string> faults = text_layout::Faults(form_.get());
    EXPECT_TRUE(faults.empty()) << form_->PageControl1->tabText(page).toStdString() << text_layout::Joined(faults);
  }
}

TEST_F(NetworkFormWindow, OpensAndClosesFromTheSiecButtonAndAltS) {
  window_->SBSiec->click();
  ASSERT_TRUE(form_->isVisible());
  EXPECT_TRUE(window_->SBSiec->isChecked());
  EXPECT_EQ(window_->SBSiec->toolTip().toStdString(), "Zamknięcie grupy SIEĆ <Alt + S>");
  EXPECT_EQ(form_->DBGrid1A->rowCount(), 1);
  // From the main window the button closes it again.
  window_->activateWindow();
  settle();
  window_->SBSiec->click();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(window_->SBSiec->toolTip().toStdString(), "Otwarcie grupy SIEĆ <Alt + S>");

  typeAlt(window_.get(), Qt::Key_S);
  ASSERT_TRUE(form_->isVisible());
  typeAlt(form_.get(), Qt::Key_S);
  EXPECT_FALSE(form_->isVisible());
}

// WYLOTY and PARAMETRY get their controls late: when a page of theirs is
// chosen on the hidden form or the form opens. Their side grids are as wide
// as their columns (Lp 30 + Nr 50 + Wylot 60 + Ozn 70 + [m] 55 + [mm] 55 +
// Włączony do: 140, and Nr 50 + Wylot 60 + Ozn 70, with 4 for the frame),
// and every grid shows the profiles.
TEST_F(NetworkFormWindow, TheOutletPagesBuiltLateWorkAsThoughBuiltWithTheForm) {
  page(1);
  ASSERT_NE(form_->DBGrid12, nullptr);
  EXPECT_EQ(form_->DBGrid12->width(), 464);
  EXPECT_EQ(form_->DBGrid13->width(), 184);
  page(0);
  openForm();
  page(2);
  EXPECT_EQ(form_->ActiveGrid(), form_->DBGrid3);
  for (ui::DataGrid* g : {form_->DBGrid12, form_->DBGrid2, form_->DBGrid13, form_->DBGrid3}) {
    EXPECT_EQ(g->dataSource(), &app_->dm->DSProfile) << g->objectName().toStdString();
    EXPECT_EQ(g->rowCount(), 1) << g->objectName().toStdString();
  }
}

TEST_F(NetworkFormWindow, ShowsTheProjectsProfilesAndAddsACollectorWithItsRoute) {
  openForm();
  ASSERT_EQ(rows(), (std::vector<Row>{{1, 0, 0, ""}}));
  EXPECT_EQ(form_->DBGrid1A->rowCount(), 1);
  EXPECT_EQ(form_->DBGrid11->rowCount(), 1);
  EXPECT_TRUE(form_->DBGrid1->isHidden());
  EXPECT_EQ(form_->DBGrid1->dataSource(), nullptr);

  addCollector("K2");
  // The data module numbered the new profile as the next collector and gave
  // it its starting route.
  EXPECT_EQ(profiles().state(), db::DatasetState::Browse);
  EXPECT_EQ(rows(), (std::vector<Row>{{1, 0, 0, ""}, {2, 0, 0, "K2"}}));
  goToCollector(2);
  EXPECT_EQ(profiles().field("N4").asInteger(), 2);
  EXPECT_EQ(form_->DBGrid1A->rowCount(), 2);
  EXPECT_EQ(form_->DBGrid1A->cellText(1, 0), "K2");
  EXPECT_EQ(form_->DBGrid13->rowCount(), 2);
  database::TDP& dp = *app_->dp;
  dp.LocateWorkProfile(2, 0, 0);
  ASSERT_FALSE(dp.TrasaPom.isEmpty());
  EXPECT_EQ(dp.TrasaPom.field("N11").asString(), "S1");

  // The structure labels are painted over the status column on silver; the
  // grid's own cells stay white.
  ui::DataGrid& side = *form_->DBGrid11;
  const QImage painted = side.viewport()->grab().toImage();
  auto corner = [&](int row, int column) {
    const QRect cell = side.visualRect(side.model()->index(row, column));
    return painted.pixelColor(cell.left() + 2, cell.bottom() - 2);
  };
  EXPECT_EQ(corner(1, 1), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(corner(1, 3), QColor(Qt::white));
  page(1);
  form_->DBGrid2->grab();
  page(2);
  form_->DBGrid3->grab();
}

// The desktop's summary and the sheet's caption count the profiles as they
// are added, and the utilities of the current profile as they are typed.
TEST_F(NetworkFormWindow, TheSummaryAndTheCaptionFollowAddedProfiles) {
  openForm();
  EXPECT_EQ(window_->LiczbaProfili->text().toStdString(), "1");
  EXPECT_TRUE(form_->windowTitle().contains(QStringLiteral("Liczba profili: 1"))) << form_->windowTitle().toStdString();
  addCollector("K2");
  addCollector("K3");
  EXPECT_EQ(window_->LiczbaProfili->text().toStdString(), "3");
  EXPECT_TRUE(form_->windowTitle().contains(QStringLiteral("Liczba profili: 3"))) << form_->windowTitle().toStdString();
  // A utility posted on the current profile counts at once.
  EXPECT_EQ(window_->LpUzbr->text().toStdString(), "0");
  db::Dataset& o = app_->dm->Obiekty;
  o.append();
  o.field("N9").setAsString("uzbr");
  o.field("N8").setAsFloat(5);
  o.post();
  EXPECT_EQ(window_->LpUzbr->text().toStdString(), "1");
  o.deleteRecord();
  EXPECT_EQ(window_->LpUzbr->text().toStdString(), "0");
}

TEST_F(NetworkFormWindow, AParameterTypedReachesTheTableAndItsEvents) {
  openForm();
  page(2);
  ui::DataGrid& grid = *form_->DBGrid3;
  goToCollector(1);
  typeInto(grid, "N27", "0,5");
  EXPECT_EQ(profiles().state(), db::DatasetState::Browse);
  EXPECT_EQ(profiles().field("N27").asString(), "0,5");
  // The main collector's slope limit becomes the project's.
  EXPECT_EQ(app_->dm->Projekty.field("N27").asString(), "0,5");
}

TEST_F(NetworkFormWindow, WithTheNetworksAutoAdvanceAnEntryMovesToTheNextColumn) {
  app_->dmc->settings().setInteger(database::cfg::AutoAdvanceNetwork, 1);
  app_->dmc->settings().post();
  openForm();
  page(2);
  ui::DataGrid& grid = *form_->DBGrid3;
  goToCollector(1);
  typeInto(grid, "N27", "0,5");
  EXPECT_EQ(grid.columnField(grid.selectedColumn()), "N28");
  // Without the switch the column stays.
  app_->dmc->settings().setInteger(database::cfg::AutoAdvanceNetwork, 0);
  app_->dmc->settings().post();
  typeInto(grid, "N28", "3");
  EXPECT_EQ(grid.columnField(grid.selectedColumn()), "N28");
}

// Tab commits a limit and moves to the next cell once, whether the
// network's auto-advance has already moved on or not: each value lands in
// the column it was typed for, and the neighbours keep theirs.
TEST_F(NetworkFormWindow, TabMovesToTheNextLimitOnceWithOrWithoutTheAutoAdvance) {
  openForm();
  page(2);
  ui::DataGrid& grid = *form_->DBGrid3;
  goToCollector(1);
  {
    database::BusyScope busy(app_->state);
    profiles().edit();
    profiles().field("N22").setAsString("700");
    profiles().field("N35").setAsString("350");
    profiles().post();
  }
  struct Case {
    std::int32_t k2;
    std::vector<std::string> limits;  // I min., I max., Z min., Z max.
  };
  for (const Case& c : {Case{1, {"0,5", "5", "1,4", "4,5"}}, Case{0, {"0,6", "4", "1,2", "3,5"}}}) {
    SCOPED_TRACE(c.k2);
    app_->dmc->settings().setInteger(database::cfg::AutoAdvanceNetwork, c.k2);
    app_->dmc->settings().post();
    ASSERT_TRUE(grid.setSelectedField("N27"));
    for (int k = 0; k < 3; ++k) {
      QTest::keyClicks(&grid, QString::fromStdString(c.limits[k]));
      key(grid, Qt::Key_Tab);
    }
    EXPECT_EQ(grid.columnField(grid.selectedColumn()), "N30");
    QTest::keyClicks(&grid, QString::fromStdString(c.limits[3]));
    key(grid, Qt::Key_Return);
    EXPECT_EQ(profiles().state(), db::DatasetState::Browse);
    EXPECT_EQ((std::vector<std::string>{profiles().field("N27").asString(), profiles().field("N28").asString(),
                                        profiles().field("N29").asString(), profiles().field("N30").asString()}),
              c.limits);
    EXPECT_EQ(profiles().field("N22").asFloat(), 700);     // Strefa
    EXPECT_EQ(profiles().field("N35").asString(), "350");  // Plan
  }
}

// "Rysunek" and "Obliczenia" (pocz./kon.) take an item of their pick list,
// in any letter case, and store it as listed; any other text is refused
// with the items named, and the profile keeps what it had.
TEST_F(NetworkFormWindow, StartEndCellsTakeOnlyTheItemsOfTheirPickList) {
  shell::StartupForms noOtherForms;
  shell::InstalledAppExceptionHandler installed(*app_, *window_, noOtherForms);
  openForm();
  page(2);
  ui::DataGrid& grid = *form_->DBGrid3;
  goToCollector(1);
  struct Typed {
    const char* field;
    const char* text;
    const char* stored;  // nullptr: refused
  };
  // "Auto" is the automatic choice, which the profile's events keep empty.
  const Typed typed[] = {{"N32", "koniec", "Koniec"},     {"N32", "DWG", nullptr}, {"N33", "KONIEC", "Koniec"},
                         {"N33", "100", nullptr},         {"N33", "auto", ""},     {"N33", "Kon", nullptr},
                         {"N32", "Początek", "Początek"}};
  for (const Typed& t : typed) {
    SCOPED_TRACE(std::string(t.field) + " " + t.text);
    ui_.clear();
    const std::string before = profiles().field(t.field).asString();
    typeInto(grid, t.field, t.text);
    const auto messages = ui_.callsOf(support::CallKind::Message);
    if (t.stored) {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(profiles().state(), db::DatasetState::Browse);
      EXPECT_EQ(profiles().field(t.field).asString(), t.stored);
      continue;
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość !");
    EXPECT_EQ(messages[0].line2, "'" + std::string(t.text) + "' nie jest pozycją listy: Auto, Początek, Koniec.");
    key(grid, Qt::Key_Escape);
    if (profiles().isEditing()) profiles().cancel();
    EXPECT_EQ(profiles().field(t.field).asString(), before);
  }
  EXPECT_EQ(profiles().field("N32").asString(), "Początek");
  EXPECT_TRUE(profiles().field("N33").isNull());
}

TEST_F(NetworkFormWindow, CtrlEnterWritesTheProjectsSlopeLimitAndEmptiesItAgain) {
  openForm();
  addCollector("K2");
  {
    database::BusyScope busy(app_->state);
    db::Dataset& project = app_->dm->Projekty;
    project.edit();
    project.field("N27").setAsString("0,7");
    project.post();
  }
  page(2);
  ui::DataGrid& grid = *form_->DBGrid3;
  goToCollector(2);
  ASSERT_TRUE(profiles().field("N27").isNull());
  ASSERT_TRUE(grid.setSelectedField("N27"));
  key(grid, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(profiles().field("N27").asString(), "0,7");
  // The written value is an entry: the auto-advance of the start settings
  // moves on to "I max.".
  EXPECT_EQ(grid.columnField(grid.selectedColumn()), "N28");
  ASSERT_TRUE(grid.setSelectedField("N27"));
  key(grid, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(profiles().field("N27").isNull());
  EXPECT_EQ(profiles().state(), db::DatasetState::Browse);
}

TEST_F(NetworkFormWindow, CtrlDownCopiesToTheNextProfileAndNothingPastTheLast) {
  openForm();
  addCollector("K2");
  page(1);
  ui::DataGrid& grid = *form_->DBGrid2;
  goToCollector(1);
  typeInto(grid, "N37", "do rowu");
  ASSERT_EQ(profiles().field("N37").asString(), "do rowu");
  goToCollector(1);
  ASSERT_TRUE(grid.setSelectedField("N37"));
  key(grid, Qt::Key_Down, Qt::ControlModifier);
  goToCollector(2);
  EXPECT_EQ(profiles().field("N37").asString(), "do rowu");

  // On the last profile: no copy, no new row.
  typeInto(grid, "N37", "W2");
  goToCollector(2);
  ASSERT_TRUE(grid.setSelectedField("N37"));
  key(grid, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(profiles().state(), db::DatasetState::Browse);
  EXPECT_EQ(rows().size(), 2u);
  goToCollector(1);
  EXPECT_EQ(profiles().field("N37").asString(), "do rowu");
  // Down alone on the last profile of WYLOTY adds no row either.
  goToCollector(2);
  key(grid, Qt::Key_Down);
  EXPECT_EQ(profiles().state(), db::DatasetState::Browse);
  EXPECT_EQ(rows().size(), 2u);
}

TEST_F(NetworkFormWindow, TheWorkCursorsFollowTheUsersRow) {
  openForm();
  addCollector("K2");
  database::TDP& dp = *app_->dp;
  goToCollector(2);
  ui::DataGrid& grid = *form_->DBGrid1A;
  grid.setFocus();
  key(grid, Qt::Key_Up);
  ASSERT_EQ(profiles().field("N1").asInteger(), 1);
  EXPECT_EQ(dp.WorkProfileLabel(), "1");
  key(grid, Qt::Key_Down);
  ASSERT_EQ(profiles().field("N1").asInteger(), 2);
  EXPECT_EQ(dp.WorkProfileLabel(), "2");
}

TEST_F(NetworkFormWindow, KopiujCopiesTheChosenProfileAsANewCollector) {
  openForm();
  addCollector("K2");
  goToCollector(1);
  form_->RunInputDialog = [](forms::TFormEdit& dialog) {
    // Preset to the current profile 1.0.0 of project 1.
    EXPECT_EQ(dialog.SpinEdit1->value(), 1);
    EXPECT_EQ(dialog.SpinEdit2->value(), 1);
    EXPECT_FALSE(dialog.PanelText->isVisibleTo(&dialog));
    dialog.accept();
  };
  form_->BKopiuj->click();
  EXPECT_EQ(rows(), (std::vector<Row>{{1, 0, 0, ""}, {2, 0, 0, "K2"}, {3, 0, 0, ""}}));
  // The user's table stands on the copy.
  EXPECT_EQ(profiles().field("N1").asInteger(), 3);
  database::TDP& dp = *app_->dp;
  dp.LocateWorkProfile(3, 0, 0);
  ASSERT_FALSE(dp.TrasaPom.isEmpty());
  EXPECT_EQ(dp.TrasaPom.field("N11").asString(), "S1");
  EXPECT_TRUE(ui_.callsOf(support::CallKind::Message).empty());
}

TEST_F(NetworkFormWindow, KopiujOfAMissingProfileSaysSoAndCopiesNothing) {
  openForm();
  form_->RunInputDialog = [](forms::TFormEdit& dialog) {
    dialog.SpinEdit3->setValue(3);
    dialog.accept();
  };
  form_->BKopiuj->click();
  EXPECT_EQ(rows(), (std::vector<Row>{{1, 0, 0, ""}}));
  const auto messages = ui_.callsOf(support::CallKind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Nieodpowiednia wartość !");
  EXPECT_EQ(messages[0].line1, "Podany profil nie został odnaleziony");
  EXPECT_EQ(messages[0].line2, "Projekt nr: 1  Brak profilu: 1.3.0");

  // "&Anuluj": nothing at all.
  ui_.clear();
  form_->RunInputDialog = [](forms::TFormEdit& dialog) { dialog.B3->click(); };
  form_->BKopiuj->click();
  EXPECT_EQ(form_->InputResult.text, "Ç");
  EXPECT_EQ(rows(), (std::vector<Row>{{1, 0, 0, ""}}));
  EXPECT_TRUE(ui_.callsOf(support::CallKind::Message).empty());
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// The limit cells of PARAMETRY are read as numbers: a text that is not one
// whole number is refused in the program's own words and the limit keeps
// its value; "/" (the project's limit) and a plain number are taken.
TEST_F(NetworkFormWindow, ALimitCellRefusesATextThatIsNotOneNumber) {
  shell::StartupForms noOtherForms;
  shell::InstalledAppExceptionHandler installed(*app_, *window_, noOtherForms);
  openForm();
  page(2);
  ui::DataGrid& grid = *form_->DBGrid3;
  goToCollector(1);
  for (const char* field : {"N27", "N28", "N29", "N30"}) {
    SCOPED_TRACE(field);
    typeInto(grid, field, "1,5");
    ASSERT_EQ(profiles().field(field).asString(), "1,5");
    for (const char* typed : {"abc", "1e300", "2x", "0.5.1"}) {
      SCOPED_TRACE(typed);
      ui_.clear();
      typeInto(grid, field, typed);
      const auto messages = ui_.callsOf(support::CallKind::Message);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].line2, std::string("'") + typed + "' nie jest poprawną liczbą.");
      key(grid, Qt::Key_Escape);
      if (profiles().isEditing()) profiles().cancel();
      EXPECT_EQ(profiles().field(field).asString(), "1,5");
    }
  }
  ui_.clear();
  typeInto(grid, "N27", "/");
  EXPECT_EQ(profiles().field("N27").asString(), "/");
  EXPECT_TRUE(ui_.callsOf(support::CallKind::Message).empty());
}

// The network grids delete a profile through the profile table, which asks
// itself: the grid asks nothing more, and Nie keeps the profile.
TEST_F(NetworkFormWindow, CtrlDelAsksOnlyTheProfileTablesQuestion) {
  openForm();
  addCollector("K2");
  ASSERT_EQ(rows().size(), 2u);
  goToCollector(2);
  ui_.clear();
  ui_.answerNext(database::DialogAnswer::No);
  key(*form_->DBGrid1A, Qt::Key_Delete, Qt::ControlModifier);
  const auto questions = ui_.questions();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].caption, "Potwierdzenie usunięcia profilu!");
  EXPECT_EQ(rows().size(), 2u);
}

}  // namespace
}  // namespace main_form_test
