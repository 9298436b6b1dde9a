// The main window's status text and function keys reach the recomputation
// and the moves.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QShortcut>

#include "main_window_fixture.h"

namespace main_form_test {
namespace {

class MainWindowRecompute : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    showAndStart();
    db::Dataset& p = app_->dm->Projekty;
    p.append();
    p.field("N0").setAsInteger(1);
    p.post();
    db::Dataset& q = app_->dm->Profile;
    for (int collector : {1, 2}) {
      q.append();
      q.field("N0").setAsInteger(1);
      q.field("N1").setAsInteger(collector);
      q.field("N2").setAsInteger(0);
      q.field("N3").setAsInteger(0);
      q.field("N4").setAsInteger(collector);
      q.post();
    }
    p.first();
    q.first();
    window_->form().ProjectChanged();
  }
  QShortcut* shortcut(const QKeySequence& keys) {
    for (QShortcut* s : window_->findChildren<QShortcut*>())
      if (s->key() == keys) return s;
    return nullptr;
  }
};

TEST_F(MainWindowRecompute, StatusTextClickRecomputesThePendingProfile) {
  shell::TFormMain& w = *window_;
  app_->computationStatus.MarkPending();
  EXPECT_EQ(w.STxtObliczenia->text(), "oczekiwane");
  const QPointF at(2, 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w.STxtObliczenia, &press);
  QCoreApplication::sendEvent(w.STxtObliczenia, &release);
  EXPECT_EQ(w.STxtObliczenia->text(), "wykonane");
  EXPECT_FALSE(ui_.callsOf(support::CallKind::ShowWaitNotice).empty());

  // "wszystkie" recomputes a pending profile too, but never while busy.
  app_->computationStatus.MarkPending();
  app_->state.BusyFlag = 1;
  w.RBProfileAll->click();
  EXPECT_EQ(w.STxtObliczenia->text(), "oczekiwane");
  app_->state.BusyFlag = 0;
  w.RBProfileAll->click();
  EXPECT_EQ(w.STxtObliczenia->text(), "wykonane");
}

TEST_F(MainWindowRecompute, FunctionKeysMoveOverProfilesAndProjects) {
  shell::TFormMain& w = *window_;
  QShortcut* f8 = shortcut(QKeySequence(Qt::Key_F8));
  QShortcut* f5 = shortcut(QKeySequence(Qt::Key_F5));
  ASSERT_NE(f8, nullptr);
  ASSERT_NE(f5, nullptr);
  ASSERT_NE(shortcut(QKeySequence(Qt::CTRL | Qt::Key_F7)), nullptr);
  emit f8->activated();
  EXPECT_EQ(app_->dm->Profile.field("N1").asInteger(), 2);
  EXPECT_EQ(w.LpNavProfil->text(), "2");
  emit f5->activated();
  EXPECT_EQ(app_->dm->Profile.field("N1").asInteger(), 1);
  EXPECT_EQ(w.LpNavProfil->text(), "1");
}

// F7 on the last profile, reached by F7, does nothing at all: the edit made
// there still awaits its recomputation; the same for F6 and F5 on the first
// profile reached by F6.
TEST_F(MainWindowRecompute, AKeyPressedAgainAtTheEndItReachedLeavesThePendingComputation) {
  shell::TFormMain& w = *window_;
  struct Case {
    Qt::Key step, again;
    std::int64_t end;
  };
  for (const Case& c : {Case{Qt::Key_F7, Qt::Key_F7, 2}, Case{Qt::Key_F7, Qt::Key_F8, 2},
                        Case{Qt::Key_F6, Qt::Key_F6, 1}, Case{Qt::Key_F6, Qt::Key_F5, 1}}) {
    SCOPED_TRACE(QKeySequence(c.step).toString().toStdString() + " then " +
                 QKeySequence(c.again).toString().toStdString());
    QShortcut* step = shortcut(QKeySequence(c.step));
    QShortcut* again = shortcut(QKeySequence(c.again));
    ASSERT_NE(step, nullptr);
    ASSERT_NE(again, nullptr);
    emit step->activated();
    ASSERT_EQ(app_->dm->Profile.field("N1").asInteger(), c.end);
    app_->computationStatus.MarkPending();
    ui_.clear();
    emit again->activated();
    EXPECT_EQ(app_->dm->Profile.field("N1").asInteger(), c.end);
    EXPECT_EQ(w.STxtObliczenia->text(), "oczekiwane");
    EXPECT_TRUE(ui_.callsOf(support::CallKind::ShowWaitNotice).empty());
    app_->computationStatus.SetComputationStatus("wykonane");
  }
}

// While the main controls are off (a demonstration step, an open, a long
// computation) the keys that move over profiles and projects rest, and so
// do the range switch, the status text and the tool strip's switches; they
// all come back with the controls.
TEST_F(MainWindowRecompute, WhileTheControlsAreOffNoKeyMovesTheProfileOrProject) {
  shell::TFormMain& w = *window_;
  db::Dataset& p = app_->dm->Projekty;
  p.append();
  p.field("N0").setAsInteger(2);
  p.post();
  p.first();
  window_->form().ProjectChanged();
  ASSERT_EQ(p.field("N0").asInteger(), 1);
  ASSERT_EQ(app_->dm->Profile.field("N1").asInteger(), 1);
  auto profile = [&] { return app_->dm->Profile.field("N1").asInteger(); };
  auto project = [&] { return p.field("N0").asInteger(); };

  w.EnableMainControls(false);
  for (QWidget* c : std::initializer_list<QWidget*>{w.STxtZakres, w.RBProfileAll, w.STxtObliczenia, w.CBGeoXY,
                                                    w.CBKonfiguracja, w.CmBoxConfig, w.SBPulpit, w.PanelTool})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F8, Qt::NoModifier},
                                                            {Qt::Key_F7, Qt::NoModifier},
                                                            {Qt::Key_F8, Qt::ControlModifier},
                                                            {Qt::Key_F7, Qt::ControlModifier}};
  for (auto [k, mods] : keys) {
    typeKey(&w, k, mods);
    EXPECT_EQ(profile(), 1) << "key " << k << " mods " << mods;
    EXPECT_EQ(project(), 1) << "key " << k << " mods " << mods;
  }
  // A pending computation waits for the status text to come back.
  app_->computationStatus.MarkPending();
  const QPointF at(2, 2);
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w.STxtObliczenia, &release);
  EXPECT_EQ(w.STxtObliczenia->text(), "oczekiwane");

  w.EnableMainControls(true);
  for (QWidget* c : std::initializer_list<QWidget*>{w.STxtZakres, w.RBProfileAll, w.STxtObliczenia, w.CBGeoXY,
                                                    w.CBKonfiguracja, w.SBPulpit, w.PanelTool})
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
  typeKey(&w, Qt::Key_F8, Qt::NoModifier);
  EXPECT_EQ(profile(), 2);
  EXPECT_EQ(w.STxtObliczenia->text(), "wykonane");
  typeKey(&w, Qt::Key_F8, Qt::ControlModifier);
  EXPECT_EQ(project(), 2);
}

}  // namespace
}  // namespace main_form_test
