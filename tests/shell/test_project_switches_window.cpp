// The project switches of the desktop in the running program: each one
// shows the current project, stores what the user chooses into the project
// row or the project's option words, and comes back as stored after the
// topic is saved and opened again; the network kind gives a sewer, a water
// and a gas project their defaults. Also the geology sheet's display
// options, the "PROJEKT:" export, Alt+P and the logo.

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <fstream>

#include "database/option_bits.h"
#include "forms/ui/geology_form.h"
#include "main_window_fixture.h"
#include "sample_route.h"
#include "shell/project_switches.h"
#include "shell/program_names.h"
#include "shell/route_export.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;
namespace o = database::option;

class ProjectSwitches : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    geology = shell::CreateGeologyForm(*app_, *window_);
    window_->sheets().RegisterSheet(shell::sheet::Geology, geology.get());
    showAndStart();
    settle();
    ASSERT_FALSE(app_->dm->Projekty.isEmpty());
  }
  void TearDown() override {
    window_->sheets().RegisterSheet(shell::sheet::Geology, nullptr);
    geology.reset();
    MainWindowFolder::TearDown();
  }

  // The user's choice in a list: the item, then the list's signal.
  static void choose(QComboBox* list, int item) {
    list->setCurrentIndex(item);
    emit list->activated(item);
    settle();
  }
  double projectField(const char* field) { return app_->dm->Projekty.field(field).asFloat(); }
  // The stored option word of a row of the current project.
  std::int64_t storedWord(int row) {
    db::Dataset& rows = app_->dm->CfgDwgAll;
    const std::int64_t project = app_->dm->Projekty.field("N0").asInteger();
    EXPECT_TRUE(rows.findKey({db::Value::integer(project), db::Value::integer(row)})) << "row " << row;
    return rows.field("N7").asInteger();
  }
  double storedValue(int row) {
    db::Dataset& rows = app_->dm->CfgDwgAll;
    const std::int64_t project = app_->dm->Projekty.field("N0").asInteger();
    EXPECT_TRUE(rows.findKey({db::Value::integer(project), db::Value::integer(row)})) << "row " << row;
    return rows.field("N17").asFloat();
  }
  int drawingRowsOfProject() {
    db::Dataset& rows = app_->dm->CfgDwgAll;
    const std::int64_t project = app_->dm->Projekty.field("N0").asInteger();
    int n = 0;
    for (rows.first(); !rows.eof(); rows.next())
      if (rows.field("N0").asInteger() == project) ++n;
    return n;
  }
  std::string firstPointType() {
    db::Dataset& t = app_->dm->Trasa;
    t.first();
    return t.field("N32").asString();
  }
  void saveAndReopen(const char* name) {
    const std::string file = (data_ / "PROJEKTY" / name).string();
    save_.answers.push_back(file);
    app_->fileActions.SaveProjectFileAs(0);
    ASSERT_TRUE(fs::exists(file));
    open_.answers.push_back(file);
    app_->fileActions.OpenProjectFile("");
    settle();
    ASSERT_FALSE(app_->dm->Projekty.isEmpty());
  }
  std::vector<std::string> hintTexts() {
    std::vector<std::string> out;
    for (const auto& c : ui_.callsOf(support::CallKind::ShowStatusHint)) out.push_back(c.line1);
    return out;
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  std::unique_ptr<forms::TFormGeologia> geology;
};

TEST_F(ProjectSwitches, EveryListOffersItsItems) {
  shell::TFormMain& w = *window_;
  const std::pair<QComboBox*, QStringList> lists[] = {
      {w.CmBoxConfig, {"Kanalizacja", "Wodociąg", "Sieć cieplna", "Sieć gazowa"}},
      {w.CmBoxSpadek, {"Przepływ grawitacyjny", "Przepływ ciśnieniowy"}},
      {w.CmBoxSiec, {"Projektowana rzędna dna", "Projektowana rzędna osi"}},
      {w.CmBoxZg, {"Automatyczna do 10m", "Tylko z przedrostkiem \"@\""}},
      {w.CmBoxObliczenia, {"Zmiennoprzecinkowa", "Zaokrąglona do [cm]"}},
      {w.CmBoxTeren, {"Dowiązanie do terenu istn.", "Niezależna od terenu istn."}},
      {w.CmBoxSp, {"Rzeczywisty", "Wyliczony"}}};
  for (const auto& [list, items] : lists) {
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
    EXPECT_EQ(shown, items) << list->objectName().toStdString();
    EXPECT_GE(list->currentIndex(), 0) << list->objectName().toStdString() << " shows no item";
  }
  const std::pair<ui::RadioGroup*, QStringList> groups[] = {
      {w.RGModel, {"Liniowy (stałe odległości i kąty)", "Przestrzenny (stałe położenie PZ)"}},
      {w.RGPrzekr, {"okrągły", "prost."}},
      {w.RG1104, {"pełny opis odcinka", "tylko wymiar odcinka"}},
      {w.RG1401, {"Od początku", "Od końca"}}};
  for (const auto& [group, items] : groups) {
    QStringList shown;
    for (int i = 0; i < group->count(); ++i) shown << group->button(i)->text();
    EXPECT_EQ(shown, items) << group->objectName().toStdString();
    EXPECT_GE(group->itemIndex(), 0) << group->objectName().toStdString() << " shows no item";
  }
  EXPECT_EQ(w.CB1103->text(), "Powykonawczy (istniejący)");
  EXPECT_EQ(w.CB1120Sp->text(), "Zaokrąglony do 0.1%");
}

// The network kind, taken with "Tak", gives the project the defaults of
// the kind: pressure flow and the pipe axis for every kind but sewers, the
// kind's drawing configuration (29 rows) and the starting point's type;
// all of it shows and comes back from the file.
TEST_F(ProjectSwitches, TheNetworkKindGivesASewerAWaterAndAGasProjectTheirDefaults) {
  shell::TFormMain& w = *window_;
  struct Case {
    int kind;
    int flow;            // N7, CmBoxSpadek
    double reference;    // N13, CmBoxSiec
    const char* type;    // the lone starting point's N32
  };
  const Case cases[] = {{1, 1, 1.0, ""}, {3, 1, 1.0, ""}, {0, 0, 0.0, "Studnia"}};
  w.CBKonfiguracja->click();
  ASSERT_TRUE(w.CmBoxConfig->isEnabled());
  const std::string number = std::to_string(app_->dm->Projekty.field("N0").asInteger());
  int fileNo = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ui_.clear();
    ui_.answerNext(DialogAnswer::Yes);
    choose(w.CmBoxConfig, c.kind);
    ASSERT_EQ(ui_.questions().size(), 1u);
    EXPECT_EQ(ui_.questions()[0].caption, "Uwaga !");
    EXPECT_EQ(ui_.questions()[0].line1, "Zmiana danych konfiguracyjnych projektu nr: " + number);
    EXPECT_EQ(ui_.questions()[0].line2, "Przywrócone zostaną wartości domyślne wybranego zestawu.");
    EXPECT_EQ(projectField("N8"), c.kind);
    EXPECT_EQ(projectField("N7"), c.flow);
    EXPECT_EQ(projectField("N13"), c.reference);
    EXPECT_EQ(drawingRowsOfProject(), 29);
    EXPECT_EQ(firstPointType(), c.type);
    EXPECT_EQ(w.CmBoxSpadek->currentIndex(), c.flow);
    EXPECT_EQ(w.CmBoxSiec->currentIndex(), c.flow);
    EXPECT_EQ(app_->state.BusyFlag, 0);

    saveAndReopen(("rodzaj" + std::to_string(++fileNo) + ".db").c_str());
    EXPECT_EQ(projectField("N8"), c.kind);
    EXPECT_EQ(w.CmBoxConfig->currentIndex(), c.kind);
    EXPECT_EQ(w.CmBoxSpadek->currentIndex(), c.flow);
    EXPECT_EQ(w.CmBoxSiec->currentIndex(), c.flow);
  }
}

TEST_F(ProjectSwitches, AnsweringNieKeepsTheKindAndPutsTheListBack) {
  shell::TFormMain& w = *window_;
  w.CBKonfiguracja->click();
  ui_.answerNext(DialogAnswer::No);
  choose(w.CmBoxConfig, 2);
  EXPECT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(projectField("N8"), 0);
  EXPECT_EQ(w.CmBoxConfig->currentIndex(), 0);
  EXPECT_EQ(firstPointType(), "Studnia");
}

// The switches of the project row: each stores its item and shows it again
// after the topic was saved and opened.
TEST_F(ProjectSwitches, TheRowSwitchesAreStoredAndComeBackFromTheFile) {
  shell::TFormMain& w = *window_;
  w.CBKonfiguracja->click();
  choose(w.CmBoxSpadek, 1);
  choose(w.CmBoxSiec, 1);
  choose(w.CmBoxObliczenia, 1);
  w.RGModel->button(1)->click();
  w.RGPrzekr->button(1)->click();
  settle();
  EXPECT_EQ(projectField("N7"), 1);
  EXPECT_EQ(projectField("N13"), 1.0);
  EXPECT_EQ(projectField("N14"), 1.0);
  EXPECT_EQ(projectField("N6"), 1);
  EXPECT_EQ(projectField("N5"), 1);
  EXPECT_EQ(app_->state.BusyFlag, 0);
  EXPECT_EQ(app_->computationStatus.Caption(), "wykonane");

  saveAndReopen("wiersz.db");
  EXPECT_EQ(w.CmBoxSpadek->currentIndex(), 1);
  EXPECT_EQ(w.CmBoxSiec->currentIndex(), 1);
  EXPECT_EQ(w.CmBoxObliczenia->currentIndex(), 1);
  EXPECT_EQ(w.RGModel->itemIndex(), 1);
  EXPECT_EQ(w.RGPrzekr->itemIndex(), 1);
  // And back to the first items.
  choose(w.CmBoxObliczenia, 0);
  w.RGPrzekr->button(0)->click();
  settle();
  EXPECT_EQ(projectField("N14"), 0.0);
  EXPECT_EQ(projectField("N5"), 0);
}

// The switches of option word 11 pack into the project's row 11: depth
// interpretation 2, as-built 4, segment data 8, terrain 128, rounding
// 2048; the slope display (256) is written but the loader drops it, so a
// project change shows "Rzeczywisty" again.
TEST_F(ProjectSwitches, TheOptionSwitchesPackIntoWord11AndComeBackFromTheFile) {
  shell::TFormMain& w = *window_;
  ASSERT_EQ(storedWord(11) & 0x7fff, 0);
  choose(w.CmBoxZg, 1);
  EXPECT_EQ(storedWord(11), 2);
  choose(w.CmBoxTeren, 1);
  w.CB1103->click();
  w.RG1104->button(1)->click();
  w.CB1120Sp->click();
  settle();
  EXPECT_EQ(storedWord(11), 2 + 4 + 8 + 128 + 2048);
  EXPECT_EQ(app_->drawingConfig.optionFlags[11], 2 + 4 + 8 + 128 + 2048);
  ui_.clear();
  choose(w.CmBoxSp, 1);
  EXPECT_EQ(storedWord(11), 2 + 4 + 8 + 128 + 256 + 2048);
  ASSERT_EQ(hintTexts().size(), 1u);
  EXPECT_EQ(hintTexts()[0],
            "Spadek na profilu jest wyliczony na podstawie wyświetlonych rzędnych odcinka (nie dotyczy spadków "
            "określonych przez użytkownika)");
  EXPECT_EQ(ui_.callsOf(support::CallKind::ShowStatusHint)[0].hint, database::HintKind::Suggestion);
  EXPECT_EQ(app_->state.BusyFlag, 0);

  saveAndReopen("opcje.db");
  EXPECT_EQ(w.CmBoxZg->currentIndex(), 1);
  EXPECT_EQ(w.CmBoxTeren->currentIndex(), 1);
  EXPECT_TRUE(w.CB1103->isChecked());
  EXPECT_EQ(w.RG1104->itemIndex(), 1);
  EXPECT_EQ(w.CmBoxSp->currentIndex(), 0);
  EXPECT_EQ(storedWord(11) & (2 + 4 + 8 + 128), 2 + 4 + 8 + 128);
  // Unticked again, the bit goes.
  w.CB1103->click();
  settle();
  EXPECT_EQ(storedWord(11) & 4, 0);
}

TEST_F(ProjectSwitches, KonfiguracjaUnlocksTheKindFlowReferenceAndSlopeDirection) {
  shell::TFormMain& w = *window_;
  const auto locked = [&w] {
    std::vector<bool> v;
    for (QWidget* s : std::initializer_list<QWidget*>{w.CmBoxConfig, w.CmBoxSpadek, w.CmBoxSiec, w.RG1401})
      v.push_back(s->isEnabled());
    return v;
  };
  EXPECT_FALSE(w.CBKonfiguracja->isChecked());
  EXPECT_EQ(locked(), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(w.CmBoxObliczenia->isEnabled());
  EXPECT_EQ(w.CmBoxConfig->toolTip(), "Przełącznik aktywny po włączeniu opcji \"Konfiguracja\"");
  // The slope direction ignores a click while "Konfiguracja" is off.
  w.RG1401->setItemIndex(1);
  w.RG1401->clicked(1);
  settle();
  EXPECT_EQ(storedWord(14), 0);
  EXPECT_EQ(w.RG1401->itemIndex(), 0);
  w.CBKonfiguracja->click();
  EXPECT_EQ(locked(), (std::vector<bool>{true, true, true, true}));
  w.RG1401->button(1)->click();
  settle();
  EXPECT_EQ(storedWord(14), 1);
  w.CBKonfiguracja->click();
  EXPECT_EQ(locked(), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(w.CmBoxObliczenia->isEnabled());
}

// The geology sheet's display options are stored in rows 16 and 17 and the
// corner values of rows 2 and 3, and come back ticked from the file.
TEST_F(ProjectSwitches, GeologyDisplayOptionsAreStoredAndComeBackFromTheFile) {
  window_->SBGeologia->click();
  settle();
  ASSERT_TRUE(geology->isVisible());
  forms::TFormGeologia& g = *geology;
  ASSERT_EQ(g.ComboBox3->count(), 4);
  EXPECT_EQ(g.ComboBox3->itemText(1), "prawy dolny");
  const std::int64_t terrainBits = storedWord(17) & 3;
  g.CB1705->click();
  g.CB1706->click();
  g.RG3Items[1]->click();
  choose(g.ComboBox3, 2);
  g.PageControl1->setCurrentIndex(1);
  g.CB1703->click();
  choose(g.ComboBox2, 3);
  settle();
  EXPECT_EQ(storedWord(17), terrainBits + 0x4 + 0x10 + 0x20);
  EXPECT_EQ(storedWord(16), 0x4);
  EXPECT_EQ(storedValue(3), 2.0);
  EXPECT_EQ(storedValue(2), 3.0);
  // A key typed into a corner list changes nothing.
  QTest::keyClick(g.ComboBox2, Qt::Key_Up);
  EXPECT_EQ(g.ComboBox2->currentIndex(), 3);

  saveAndReopen("geologia.db");
  EXPECT_TRUE(g.CB1705->isChecked());
  EXPECT_TRUE(g.CB1706->isChecked());
  EXPECT_FALSE(g.CB1707->isChecked());
  EXPECT_TRUE(g.CB1703->isChecked());
  EXPECT_FALSE(g.CB1704->isChecked());
  EXPECT_TRUE(g.RG3Items[1]->isChecked());
  EXPECT_TRUE(g.RG2Items[0]->isChecked());
  EXPECT_EQ(g.ComboBox3->currentIndex(), 2);
  EXPECT_EQ(g.ComboBox2->currentIndex(), 3);
}

// "PROJEKT:" writes one line per profile: the number of route points, then
// each point's X and Y with two decimals, then ";" (Y first with the
// geodetic axes); a profile without points gives "0;".
TEST_F(ProjectSwitches, ProjektExportsTheRouteCoordinatesOfEveryProfile) {
  shell::TFormMain& w = *window_;
  const fs::path folder = data_ / "DANE";
  fs::create_directories(folder);
  app_->runFolders.TextFile = folder.string();
  MakeSampleRoute(*app_);
  {
    database::BusyScope busy(app_->state);
    db::Dataset& p = app_->dm->Projekty;
    p.edit();
    p.field("N9").setAsString("Osiedle");
    p.post();
    appendProfileTwo();
  }
  app_->dp->ProjektyPom.refresh();
  app_->dp->ProfilePom.refresh();
  const auto fileLines = [&folder] {
    std::ifstream in(folder / "Osiedle.txt", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all;
  };
  ui_.clear();
  w.SpeedButton1->click();
  EXPECT_EQ(fileLines(), "2 0.00,0.00 0.00,50.00;\r\n0;\r\n");
  ASSERT_EQ(hintTexts().size(), 1u);
  EXPECT_EQ(hintTexts()[0], "Dane zostały zapisane w pliku: " + (folder / "Osiedle.txt").string());
  EXPECT_EQ(app_->state.BusyFlag, 0);
  w.CBGeoXY->setChecked(true);
  w.SpeedButton1->click();
  EXPECT_EQ(fileLines(), "2 0.00,0.00 50.00,0.00;\r\n0;\r\n");
  // A name that is no plain file name never becomes a path: the number does.
  {
    database::BusyScope busy(app_->state);
    db::Dataset& p = app_->dm->Projekty;
    p.edit();
    p.field("N9").setAsString("../poza");
    p.post();
  }
  app_->dp->ProjektyPom.refresh();
  w.SpeedButton1->click();
  EXPECT_TRUE(fs::exists(folder / (std::to_string(app_->dm->Projekty.field("N0").asInteger()) + ".txt")));
  EXPECT_FALSE(fs::exists(data_ / "poza.txt"));
}

TEST_F(ProjectSwitches, AltPFocusesTheProjectsAndTheLogoOpensTheMakersSite) {
  shell::TFormMain& w = *window_;
  std::vector<QUrl> opened;
  w.openUrl = [&opened](const QUrl& url) { opened.push_back(url); };
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.RefreshDesktop();
  settle();
  QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), w.DBGrid1);
  QTest::mouseClick(w.LogoImage, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].toString(), QString::fromLatin1(shell::kMakerWebSite));
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// A move to another profile reads the profile view's range: on "Profil"
// its start and end point lists are emptied; the help overlay is shown
// again for the sheet.
class RangeRecorder : public database::ProfileViewRange {
 public:
  int item = 0, cleared = 0;
  int RouteRangeItem() override { return item; }
  void ClearRangePoints() override { ++cleared; }
  bool ViewVisible(database::PreviewWindow) override { return false; }
  void RepaintProfilePaintBox() override {}
};

TEST_F(ProjectSwitches, AProfileChangeClearsTheRangePointsAndRefreshesTheHelp) {
  shell::TFormMain& w = *window_;
  {
    database::BusyScope busy(app_->state);
    appendProfileTwo();
    app_->dm->Profile.first();
  }
  RangeRecorder range;
  int helpRefreshes = 0;
  w.form().ViewRange = &range;
  w.form().RefreshHelpOverlay = [&helpRefreshes] { ++helpRefreshes; };
  w.DBNavigator2->button(shell::NavigatorButton::Next)->click();
  EXPECT_EQ(range.cleared, 1);
  EXPECT_EQ(helpRefreshes, 1);
  range.item = 1;
  w.DBNavigator2->button(shell::NavigatorButton::First)->click();
  EXPECT_EQ(range.cleared, 1);
  EXPECT_EQ(helpRefreshes, 2);
  w.form().ViewRange = nullptr;
  w.form().RefreshHelpOverlay = nullptr;
}

}  // namespace
}  // namespace main_form_test
