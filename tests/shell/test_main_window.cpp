// The main window's widgets over a real data folder: its components by name,
// what is hidden at start, the navigators moving the tables, the desktop
// and the close through the window.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "main_window_fixture.h"
#include "support/project_file_recorders.h"
#include "text_layout_check.h"

namespace main_form_test {
namespace {

class MainWindow : public MainWindowFolder {
 protected:
  void startAndFill() {
    showAndStart();
    db::Dataset& p = app_->dm->Projekty;
    for (int i = 1; i <= 2; ++i) {
      p.append();
      p.field("N0").setAsInteger(i);
      p.field("N9").setAsString("K-" + std::to_string(i));
      p.post();
    }
    db::Dataset& q = app_->dm->Profile;
    for (auto [project, collector] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 7}}) {
      q.append();
      q.field("N0").setAsInteger(project);
      q.field("N1").setAsInteger(collector);
      q.field("N2").setAsInteger(0);
      q.field("N3").setAsInteger(0);
      q.post();
    }
    p.first();
    window_->form().ProjectChanged();
  }
  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
};

TEST_F(MainWindow, ComponentsCarryTheirNamesAndStartAsDefined) {
  shell::TFormMain& w = *window_;
  for (const char* name :
       {"PanelTool", "SBTemat", "SBEdycja", "SBKonfiguracja", "SBZestawienia", "SBPomoc", "NrArkusza", "CBGeoXY",
        "CBKonfiguracja", "CmBoxConfig", "CmBoxSpadek", "CmBoxSiec", "PanelB2", "SBPulpit", "PanelOpen", "SBSiec",
        "SBTrasa", "SBOdcinki", "SBObiekty", "SBGeologia", "STxtZakres", "RBProfileAll", "RBProfileLokal",
        "STxtObliczenia", "SBPlan", "SBProfil", "PanelProjekt", "LabelPlik", "SBBazaOut", "CBHideProjekty",
        "GroupBox0", "StatusApp", "StatusDanych", "SBKopiaBazy", "DBGrid11", "DBGrid1", "SBDodaj", "SBUsun",
        "SBKopiuj", "DBEditOpis1", "CmBoxZg", "CmBoxObliczenia", "CmBoxTeren", "CmBoxSp", "CB1120Sp", "RG1401",
        "RGModel", "GroupBox1", "RG1104", "CB1103", "RGPrzekr", "GBKolizje", "CB1106", "CB1107", "DBEditOpis2",
        "PanelNawigator", "DBTextNavProjekt", "LpNavProfil", "DBNavigator1", "DBNavigator2", "GBTemat",
        "LiczbaProjekty", "DBTextIDProjekt", "DBTextProjekt", "LiczbaProfili", "DBTextIDProfil", "LpProfilu",
        "LpStatusProfilu", "LpWylot", "LpPZ", "LpWL", "GBoxObiekty", "LpUzbr", "LpArm", "LpElem", "GBoxWart"})
    EXPECT_NE(w.findChild<QObject*>(QLatin1String(name)), nullptr) << name;
  EXPECT_EQ(w.SBSiec->text(), QString::fromUtf8("&SIEĆ"));
  EXPECT_EQ(w.SBOdcinki->toolTip(), "Otwarcie grupy ODCINKI <Alt + D>");
  EXPECT_EQ(w.Label7->text(), "edycja IV {7.33b}");
  EXPECT_EQ(w.GroupBox1->title(), QString::fromUtf8("Tryb opisów włączeń * "));
  EXPECT_EQ(w.StatusApp->text(), "Uruchomienie programu");
  // The two file dialogs are made when first asked for, as the window's
  // own named children.
  for (const char* name : {"OpenDialog", "SaveDialog"})
    EXPECT_EQ(w.findChild<QObject*>(QLatin1String(name)), nullptr) << name;
  EXPECT_EQ(w.OpenDialog()->windowTitle(), "Otwarcie tematu");
  EXPECT_EQ(w.SaveDialog()->windowTitle(), "Zapisanie tematu");
  for (const char* name : {"OpenDialog", "SaveDialog"})
    EXPECT_NE(w.findChild<QObject*>(QLatin1String(name)), nullptr) << name;
  // "Zestawienia" leads to the check of the whole topic.
  EXPECT_FALSE(w.SBZestawienia->isHidden());
  for (QWidget* hidden : std::initializer_list<QWidget*>{w.NrArkusza, w.CBGeoXY, w.PanelOpen,
                                                         w.RBProfileLokal, w.SBKopiaBazy, w.GBKolizje, w.GBoxWart,
                                                         w.DBEditOpis2, w.DBGrid1, w.DBGrid11})
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  // The five timers of the window.
  EXPECT_FALSE(w.form().Timer1.Enabled());
  EXPECT_FALSE(w.form().TimerBkp.Enabled());
}

// A folder and file preset before the open dialog exists reach it when it is
// made; a later preset goes to it at once.
TEST_F(MainWindow, OpenDialogTakesTheFolderAndFilePresetBeforeItWasMade) {
  shell::TFormMain& w = *window_;
  const QString first = QDir::tempPath();
  w.PresetOpenDialog(first.toStdString(), "temat.db");
  QFileDialog* dialog = w.OpenDialog();
  EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(first).canonicalPath());
  ASSERT_FALSE(dialog->selectedFiles().isEmpty());
  EXPECT_EQ(QFileInfo(dialog->selectedFiles().front()).fileName(), "temat.db");
  const QString second = QDir::rootPath();
  w.PresetOpenDialog(second.toStdString(), "inny.db");
  EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(second).canonicalPath());
  EXPECT_EQ(QFileInfo(dialog->selectedFiles().front()).fileName(), "inny.db");
}

TEST_F(MainWindow, OpensWithTheDesktopAndShowsTheTopic) {
  startAndFill();
  shell::TFormMain& w = *window_;
  EXPECT_EQ(app_->form.DesktopOpen, 1);
  EXPECT_TRUE(w.SBPulpit->isChecked());
  EXPECT_FALSE(w.GroupBox0->isHidden());
  EXPECT_EQ(w.LabelPlik->text(), "Bez nazwy");
  w.RefreshDesktop();
  EXPECT_FALSE(w.DBGrid1->isHidden());
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 2);
  EXPECT_EQ(w.DBGrid1->model()->index(1, 0).data().toString(), "K-2");
  EXPECT_EQ(w.LiczbaProjekty->text(), "2");
  EXPECT_EQ(w.LiczbaProfili->text(), "2");
  EXPECT_TRUE(w.windowTitle().contains(QString::fromUtf8("Bez nazwy (Pusty), 2  projekty, bieżący: K-1")))
      << w.windowTitle().toStdString();
}

TEST_F(MainWindow, NoTextOfTheDesktopCoversAnotherOrIsCut) {
  startAndFill();
  window_->RefreshDesktop();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  const std::vector<std::string> faults = text_layout::Faults(window_.get());
  EXPECT_TRUE(faults.empty()) << text_layout::Joined(faults);
}

TEST_F(MainWindow, NavigatorButtonsMoveTheTables) {
  startAndFill();
  // The project change follows the project table's data change, as in the
  // running program.
  window_->form().BindProjectFileCommands(save_, open_);
  shell::TFormMain& w = *window_;
  w.DBNavigator2->button(shell::NavigatorButton::Next)->click();
  EXPECT_EQ(app_->dm->Profile.field("N1").asInteger(), 2);
  EXPECT_EQ(app_->dp->ProfilePom.field("N1").asInteger(), 2);
  EXPECT_EQ(w.LpProfilu->text(), "2");
  w.DBNavigator1->button(shell::NavigatorButton::Last)->click();
  EXPECT_EQ(app_->dm->Projekty.field("N0").asInteger(), 2);
  EXPECT_EQ(app_->dm->Profile.field("N1").asInteger(), 7);
  EXPECT_EQ(app_->dp->ProfilePom.field("N1").asInteger(), 7);
  EXPECT_EQ(w.DBTextNavProjekt->text(), "2");
  EXPECT_EQ(w.DBTextIDProjekt->text(), "K-2");
  EXPECT_EQ(w.LpNavProfil->text(), "7");
  // (A row picked in the project grid: ProjectGridWindow.)
}

TEST_F(MainWindow, CloseAsksAndCancelKeepsTheWindow) {
  startAndFill();
  app_->topicChanges.MarkTopicModified(true);
  ui_.answerNext(database::DialogAnswer::Cancel);
  QCloseEvent refused;
  QCoreApplication::sendEvent(window_.get(), &refused);
  EXPECT_FALSE(refused.isAccepted());
  EXPECT_TRUE(app_->dm->Projekty.isOpen());
  ui_.answerNext(database::DialogAnswer::No);
  QCloseEvent accepted;
  QCoreApplication::sendEvent(window_.get(), &accepted);
  EXPECT_TRUE(accepted.isAccepted());
  EXPECT_EQ(ui_.questions().size(), 2u);
  EXPECT_FALSE(app_->dm->Projekty.isOpen());
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// Coming back to the main window with a click on a command that does
// nothing yet leaves the keyboard with the window, not with a project
// switch: the next arrow key changes no network kind.
TEST_F(MainWindow, ActivatedByACommandItKeepsTheKeyboardItself) {
  showAndStart();
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  const int kind = window_->CmBoxSiec->currentIndex();
  QTest::mouseClick(window_->SBPlan, Qt::LeftButton);
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(focus, window_.get()) << (focus ? focus->objectName().toStdString() : "none");
  QTest::keyClick(focus ? focus : window_.get(), Qt::Key_Down);
  EXPECT_EQ(window_->CmBoxSiec->currentIndex(), kind);
}

}  // namespace
}  // namespace main_form_test
