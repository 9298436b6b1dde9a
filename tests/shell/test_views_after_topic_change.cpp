// The plan and profile views of the running program after another topic
// was opened or a new one made: nothing the user pointed in the topic
// before stays shown (the editor's value panel, its grids' pointed cells,
// the status line), an opened topic shows the profile view's editor off and
// both editors on "1. Edycja", and a new topic has every editor left on
// adding. An open that opens nothing leaves the editors as an open does,
// and the topic that stays keeps its restore points.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <filesystem>
#include <functional>

#include "program_windows_fixture.h"
#include "sample_route.h"
#include "scripted_user.h"
#include "shell/ui/menu_form.h"
#include "views/ui/editor_panel.h"
#include "views/ui/view_panes.h"

namespace main_form_test {
namespace {

class ViewsAfterTopicChange : public ProgramWindows {
 protected:
  // A new topic whose profile runs S1 (0) - S2 (50), both views open with
  // their editors on: the plan's on "1. Edycja", the profile's on
  // "Lokalizacja", the mouse over S2 in each.
  void SetUp() override {
    ProgramWindows::SetUp();
    startOnNewTopic();
    MakeSampleRoute(*app_);
    app_->dp->RefreshWorkCursors();
    for (views::TFormView* v : {&plan(), &profile()}) {
      ASSERT_NO_FATAL_FAILURE(openView(*v));
      v->SBEdytor->click();
      settle();
      ASSERT_TRUE(v->Editor().On());
    }
    profile().Editor().SBLokalizacja->click();
    pointAtS2();
    views::EditorPanel& e = profile().Editor();
    ASSERT_EQ(e.Lbl1->text().toStdString(), "Odl. =");
    ASSERT_EQ(e.LabelEdit->text().toStdString(), "50.00") << "S2's distance from S1";
    ASSERT_TRUE(profile().STView1->text().startsWith(QStringLiteral("mb = ")));
    ASSERT_TRUE(plan().Editor().SBEdycja->isChecked());
    ASSERT_FALSE(plan().STView1->text().isEmpty());
    app_->topicChanges.MarkTopicModified(false);
  }

  views::TFormView& plan() { return *forms_->FormViewPlan; }
  views::TFormView& profile() { return *forms_->FormViewProfil; }
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  void openView(views::TFormView& v) {
    if (v.isVisible()) return;
    (&v == &plan() ? mainWindow().SBPlan : mainWindow().SBProfil)->click();
    settle();
    ASSERT_TRUE(v.isVisible());
  }
  // The mouse moved to the point and double-clicked there, as the editor
  // selects what it points at.
  static void pointAt(views::TFormView& v, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), v.PB01->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(v.PB01, &move);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), v.PB01->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v.PB01, &twice);
  }
  static QPoint pixel(const views::Viewport& vp, long double x, long double y) {
    const views::ScreenPoint s = vp.WorldToScreen({x, y}, vp.originOf(views::Pane::Main));
    return QPoint(static_cast<int>(std::lround(static_cast<double>(s.x))),
                  static_cast<int>(std::lround(static_cast<double>(s.y))));
  }
  // S2 lies at chainage 50 on its terrain of 101 m, at X 0, Y 50 in the plan.
  void pointAtS2() {
    const views::Viewport& p = profile().Panes().viewport();
    pointAt(profile(), pixel(p, p.ProfileOriginX + (50 - p.ProfileStartChainage) / p.DrawingFactorX,
                            (101 - p.ProfileComparisonLevel) / p.DrawingFactorY + p.ComparisonLevelY));
    const views::Viewport& m = plan().Panes().viewport();
    pointAt(plan(), pixel(m, (0 - m.MapOffsetX) / m.ScaleFactor, (50 - m.MapOffsetY) / m.ScaleFactor));
    settle();
  }
  // Nothing of the topic before in the window: no status line, no value in
  // the value panel or in the grids' pointed cells, nothing pointed.
  void expectNothingOfTheTopicBefore(views::TFormView& v) {
    views::EditorPanel& e = v.Editor();
    EXPECT_EQ(v.STView1->text().toStdString(), "");
    EXPECT_EQ(e.LabelEdit->text().toStdString(), "");
    EXPECT_EQ(e.Edit_1->text().toStdString(), "");
    for (QTableWidget* grid : {e.SGrid1.get(), e.SGrid2.get()})
      for (int column = 0; column < 3; ++column)
        EXPECT_EQ(grid->item(0, column)->text().toStdString(), "") << grid->objectName().toStdString() << column;
    EXPECT_EQ(e.Points().routeNr, -1);
  }
};

// "Nowy temat": each editor left on starts adding, its panel laid out for
// it ("Odl = " heads the value panel of an added point).
TEST_F(ViewsAfterTopicChange, ANewTopicLeavesEveryEditorOnAddingAndNothingOfTheTopicBefore) {
  app_->fileActions.NewProjectFile();
  settle();
  for (views::TFormView* v : {&plan(), &profile()}) {
    SCOPED_TRACE(v->IsPlan() ? "plan" : "profile");
    ASSERT_NO_FATAL_FAILURE(openView(*v));
    views::EditorPanel& e = v->Editor();
    EXPECT_TRUE(e.On());
    EXPECT_TRUE(e.SBDodaj->isChecked());
    EXPECT_FALSE(e.SBEdycja->isChecked());
    EXPECT_EQ(e.Lbl1->text().toStdString(), "Odl = ");
    expectNothingOfTheTopicBefore(*v);
  }
}

// An open: the profile view's editor goes off with its panel, the plan's
// stays on, and both are on "1. Edycja".
TEST_F(ViewsAfterTopicChange, AnOpenTurnsTheProfileEditorOffAndBothOnEditingWithNothingOfTheTopicBefore) {
  profile().Editor().SBDodaj->click();
  plan().Editor().SBDodaj->click();
  pointAtS2();
  QCoreApplication::instance()->installEventFilter(&closer_);
  const std::string file = (data_ / "widoki.db").string();
  ASSERT_TRUE(app_->fileActions.SaveProjectFile(file, "Zapis"));
  app_->topicChanges.MarkTopicModified(false);

  app_->fileActions.OpenProjectFile(file);
  settle();
  EXPECT_EQ(closer_.closed, std::vector<std::string>{});
  ASSERT_EQ(app_->topicFile.currentPath, file);
  for (views::TFormView* v : {&plan(), &profile()}) {
    SCOPED_TRACE(v->IsPlan() ? "plan" : "profile");
    ASSERT_NO_FATAL_FAILURE(openView(*v));
    views::EditorPanel& e = v->Editor();
    EXPECT_EQ(e.On(), v->IsPlan());
    EXPECT_EQ(e.PanelEdycja->isVisible(), v->IsPlan());
    EXPECT_TRUE(e.SBEdycja->isChecked());
    EXPECT_FALSE(e.SBDodaj->isChecked());
    expectNothingOfTheTopicBefore(*v);
  }
}

// An open that ends without opening anything, both editors on "2. Dodaj"
// before: F3 with the open dialog cancelled, and a file whose lock another
// copy holds ("Dostęp do tego tematu jest zablokowany plikiem: …"). Each
// leaves the profile view's editor off and both on "1. Edycja", as an
// open does; the topic stays as it was, its restore points with it, so
// that "Cofnij" still goes back.
TEST_F(ViewsAfterTopicChange, AnOpenThatOpensNothingStillResetsTheEditorsAndKeepsTheRestorePoints) {
  const std::string locked = (data_ / "zajety.db").string();
  QCoreApplication::instance()->installEventFilter(&closer_);
  ASSERT_TRUE(app_->fileActions.SaveProjectFile(locked, "Zapis"));
  QCoreApplication::instance()->removeEventFilter(&closer_);
  // Another copy holds the topic open: its lock file is locked.
  const std::string lockFile = (data_ / "zajety.blk").string();
  const int other = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } holder{other};

  struct Case {
    const char* name;
    std::vector<std::string> shown;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"F3, dialog cancelled", {"Otwarcie tematu"}, [&] { forms_->FormMenu->Otwrz1->trigger(); }},
      {"file locked elsewhere", {"Uwaga !"}, [&] { app_->fileActions.OpenProjectFile(locked); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = app_->topicFile.currentPath;
    ASSERT_FALSE(app_->topicChanges.TopicModified());
    for (views::TFormView* v : {&plan(), &profile()}) {
      ASSERT_NO_FATAL_FAILURE(openView(*v));
      if (!v->Editor().On()) v->SBEdytor->click();
      v->Editor().SBDodaj->click();
      settle();
      ASSERT_TRUE(v->Editor().On());
      ASSERT_TRUE(v->Editor().SBDodaj->isChecked());
    }
    // A point of the topic and a change after it: "Cofnij" may go back.
    app_->topicChanges.ResetRestorePoints();
    forms_->FormMenu->Zapiszpunktprzywracania1->trigger();
    app_->topicChanges.MarkTopicModified(true);
    app_->topicChanges.MarkTopicModified(false);
    ASSERT_EQ(app_->topicChanges.Current(), 1);
    ASSERT_TRUE(app_->topicChanges.UndoEnabled());

    {
      ScriptedUser user;
      c.run();
      settle();
      EXPECT_EQ(user.captions(), c.shown);
    }
    EXPECT_EQ(app_->topicFile.currentPath, path) << "nothing was opened";
    for (views::TFormView* v : {&plan(), &profile()}) {
      SCOPED_TRACE(v->IsPlan() ? "plan" : "profile");
      ASSERT_NO_FATAL_FAILURE(openView(*v));
      views::EditorPanel& e = v->Editor();
      EXPECT_EQ(e.On(), v->IsPlan());
      EXPECT_EQ(e.PanelEdycja->isVisible(), v->IsPlan());
      EXPECT_TRUE(e.SBEdycja->isChecked());
      EXPECT_FALSE(e.SBDodaj->isChecked());
    }
    EXPECT_EQ(app_->topicChanges.Current(), 1);
    EXPECT_EQ(app_->topicChanges.Count(), 1);
    EXPECT_TRUE(app_->topicChanges.UndoEnabled());
  }
}

}  // namespace
}  // namespace main_form_test
