// The desktop's buttons "Dodaj", "Kopiuj" and "Usuń" of the real main
// window reach the project list, and the project grid shows the result.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QAbstractItemView>
#include <QApplication>

#include "main_window_fixture.h"
#include "support/neighbour_services_recorder.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;

class ProjectListWindow : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    showAndStart();
  }
  QStringList gridNumbers() {
    QStringList out;
    QAbstractItemModel* m = window_->DBGrid11->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 0).data().toString();
    return out;
  }
};

TEST_F(ProjectListWindow, TheButtonsAddCopyAndDeleteProjects) {
  shell::TFormMain& w = *window_;
  ASSERT_EQ(app_->dm->Projekty.recordCount(), 0);
  ui_.clear();

  w.SBDodaj->click();
  EXPECT_EQ(gridNumbers(), (QStringList{"1"}));
  EXPECT_EQ(app_->dm->Profile.recordCount(), 1);

  w.SBKopiuj->click();
  EXPECT_EQ(gridNumbers(), (QStringList{"1", "2"}));
  EXPECT_EQ(w.DBTextProjekt->text(), "2");

  // "Nie" keeps the project; the refusal ends quietly in the event guard.
  ui_.answerNext(DialogAnswer::No);
  w.SBUsun->click();
  EXPECT_EQ(gridNumbers(), (QStringList{"1", "2"}));

  ui_.answerNext(DialogAnswer::Yes);
  w.SBUsun->click();
  EXPECT_EQ(gridNumbers(), (QStringList{"1"}));
  EXPECT_EQ(ui_.questions().back().line2, "Usunąć projekt nr: 2   (1)?");
  EXPECT_EQ(ui_.questions().size(), 2u);
  EXPECT_EQ(ui_.dialogs().size(), ui_.questions().size()) << "no message besides the questions";
  EXPECT_EQ(app_->state.BusyFlag, 0);
}

// The project grid of the desktop with the data module's table events bound,
// as the running program has them: a project made by "Dodaj", the plan and
// profile regenerations recorded.
class ProjectGridWindow : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    app_->views.regeneration = &views_;
    showAndStart();
    // The first tick of an empty topic makes its first project.
    if (app_->dm->Projekty.isEmpty()) window_->SBDodaj->click();
    settle();
    ASSERT_EQ(app_->dm->Projekty.recordCount(), 1);
    ui_.clear();
    views_.calls.clear();
  }
  void TearDown() override {
    app_->views.regeneration = nullptr;
    app_->views.profileChange = nullptr;
    MainWindowFolder::TearDown();
  }
  QAbstractItemView* grid() { return window_->DBGrid1; }
  QString cell(int row, int column) { return grid()->model()->index(row, column).data().toString(); }
  // Types a text into a cell of the grid and commits it with Return.
  void typeIntoCell(int row, int column, const char* text) {
    grid()->setFocus();
    grid()->setCurrentIndex(grid()->model()->index(row, column));
    QTest::keyClicks(grid(), QString::fromUtf8(text));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid(), Qt::Key_Return);
    settle();
  }
  bool called(const std::string& call) const {
    return std::find(views_.calls.begin(), views_.calls.end(), call) != views_.calls.end();
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  support::NeighbourServicesRecorder views_;
};

// Shown from the first tick and focused by Alt+P "Projekty"; the project's
// name typed there is the project's "N9": posted, shown on the desktop and in
// the caption, and the plan drawn again with it.
TEST_F(ProjectGridWindow, TheProjectIsNamedInTheGridAndThePlanRedrawn) {
  shell::TFormMain& w = *window_;
  ASSERT_TRUE(w.DBGrid1->isVisible());
  ASSERT_TRUE(w.DBGrid11->isVisible());
  w.DBEditOpis1->setFocus();
  typeKey(&w, Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.DBGrid1)
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");

  typeIntoCell(0, 0, "Kolektor K1");
  db::Dataset& p = app_->dm->Projekty;
  EXPECT_FALSE(p.isEditing());
  EXPECT_EQ(p.field("N9").asString(), "Kolektor K1");
  EXPECT_EQ(cell(0, 0).toStdString(), "Kolektor K1");
  EXPECT_TRUE(called("RegeneratePlanView(1,1)")) << ::testing::PrintToString(views_.calls);
  EXPECT_EQ(w.DBTextIDProjekt->text().toStdString(), "Kolektor K1");
  EXPECT_TRUE(w.windowTitle().contains(QString::fromUtf8("Kolektor K1"))) << w.windowTitle().toStdString();
  EXPECT_EQ(app_->dp->ProjektyPom.field("N9").asString(), "Kolektor K1") << "the work cursor reads the new name";
  // Both fields of the project are in sight in the desktop's room.
  for (int column : {0, 1})
    EXPECT_LE(w.DBGrid1->columnViewportPosition(column) + w.DBGrid1->columnWidth(column),
              w.DBGrid1->viewport()->width())
        << column;
}

// The project's text takes the terrain-shift command: the question of the
// command is asked ("Nie" here leaves the levels), and the text stays as typed.
TEST_F(ProjectGridWindow, TheProjectTextTakesTheTerrainShiftCommand) {
  ui_.answerNext(database::DialogAnswer::No);
  typeIntoCell(0, 1, "RTp+0.5");
  ASSERT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(ui_.questions().back().caption, "Edycja");
  EXPECT_EQ(ui_.questions().back().line1, "Zmiana terenu projektowanego");
  EXPECT_EQ(ui_.questions().back().line2, "Podwyższenie rzędnych o 0.5");
  EXPECT_EQ(app_->dm->Projekty.field("N33").asString(), "RTp+0.5");
  EXPECT_EQ(cell(0, 1).toStdString(), "RTp+0.5");
  EXPECT_EQ(app_->state.BusyFlag, 0);
}

// Rows come and go by the desktop's buttons only: Insert, and Down on the
// last row, add no project; the numbers are not typed over.
TEST_F(ProjectGridWindow, NoRowIsAddedFromTheGridAndTheNumbersAreNotTyped) {
  db::Dataset& p = app_->dm->Projekty;
  grid()->setFocus();
  grid()->setCurrentIndex(grid()->model()->index(0, 0));
  for (Qt::Key k : {Qt::Key_Insert, Qt::Key_Down}) {
    QTest::keyClick(grid(), k);
    settle();
    EXPECT_EQ(p.recordCount(), 1) << k;
    EXPECT_FALSE(p.isEditing()) << k;
    EXPECT_EQ(grid()->model()->rowCount(), 1) << k;
  }
  QAbstractItemView* numbers = window_->DBGrid11;
  numbers->setFocus();
  numbers->setCurrentIndex(numbers->model()->index(0, 0));
  QTest::keyClicks(numbers, "7");
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : numbers, Qt::Key_Return);
  settle();
  EXPECT_EQ(p.field("N0").asInteger(), 1);
  EXPECT_FALSE(p.isEditing());
}

// A click on a row of the grid makes that project the current one.
TEST_F(ProjectGridWindow, AClickOnARowMakesItsProjectCurrent) {
  window_->SBKopiuj->click();
  settle();
  ASSERT_EQ(app_->dm->Projekty.field("N0").asInteger(), 2);
  const QRect first = grid()->visualRect(grid()->model()->index(0, 0));
  QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, first.center());
  settle();
  EXPECT_EQ(app_->dm->Projekty.field("N0").asInteger(), 1);
  EXPECT_EQ(window_->DBTextProjekt->text(), "1");
  EXPECT_EQ(app_->dp->ProjektyPom.field("N0").asInteger(), 1);
}

// A move to another project by the projects navigator or by Ctrl+F5..F8
// runs the project change once: the profile view is drawn again once and
// the plan repainted once for each move.
TEST_F(ProjectGridWindow, AMoveToAnotherProjectChangesTheProjectOnce) {
  window_->SBKopiuj->click();
  settle();
  db::Dataset& p = app_->dm->Projekty;
  ASSERT_EQ(p.recordCount(), 2);
  app_->views.profileChange = &views_;
  auto count = [this](const std::string& call) {
    return std::count(views_.calls.begin(), views_.calls.end(), call);
  };
  struct Move {
    const char* how;
    std::function<void()> run;
    std::int64_t project;
  };
  const Move moves[] = {
      {"navigator first", [&] { window_->DBNavigator1->button(shell::NavigatorButton::First)->click(); }, 1},
      {"navigator next", [&] { window_->DBNavigator1->button(shell::NavigatorButton::Next)->click(); }, 2},
      {"Ctrl+F5", [&] { typeKey(window_.get(), Qt::Key_F5, Qt::ControlModifier); }, 1},
      {"Ctrl+F8", [&] { typeKey(window_.get(), Qt::Key_F8, Qt::ControlModifier); }, 2},
  };
  for (const Move& m : moves) {
    views_.calls.clear();
    m.run();
    settle();
    EXPECT_EQ(p.field("N0").asInteger(), m.project) << m.how;
    EXPECT_EQ(window_->DBTextProjekt->text().toStdString(), std::to_string(m.project)) << m.how;
    EXPECT_EQ(count("RegenerateProfileView(1,1,0)"), 1) << m.how << ": " << ::testing::PrintToString(views_.calls);
    EXPECT_EQ(count("RepaintPlanGrid()"), 1) << m.how << ": " << ::testing::PrintToString(views_.calls);
  }
}

}  // namespace
}  // namespace main_form_test
