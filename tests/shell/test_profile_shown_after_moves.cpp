// The profile the running program's windows show after the user moves
// between profiles and saves or restores a point: the list of vertical
// descriptions counts in its caption the descriptions it lists once the
// profile view has rebuilt them, and saving a restore point leaves the
// tables on the profile the views, the sheets and their captions show.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "forms/ui/descriptions_list_form.h"
#include "forms/ui/network_form.h"
#include "program_windows_fixture.h"
#include "sample_route.h"
#include "shell/ui/menu_form.h"
#include "shell/ui/sheet_windows.h"

namespace main_form_test {
namespace {

class ProfileShownAfterMoves : public ProgramWindows {
 protected:
  // A new topic with two profiles: profile 1 holds its route's first node, a
  // water main, a gate valve and a channel (four descriptions), profile 2 a
  // gas main only (one).
  void SetUp() override {
    ProgramWindows::SetUp();
    startOnNewTopic();
    QCoreApplication::instance()->installEventFilter(&yes_);
    database::BusyScope busy(app_->state);
    AppendObjectRow(app_->dm->Obiekty, "uzbr", 12.0, "WODOCIĄG");
    AppendObjectRow(app_->dm->Obiekty, "arm", 20.0, "ZASUWA");
    AppendObjectRow(app_->dm->Obiekty, "sk", 30.0, "KANAŁ");
    db::Dataset& q = app_->dm->Profile;
    const std::int64_t project = q.field("N0").asInteger();
    q.append();
    q.field("N0").setAsInteger(project);
    q.field("N1").setAsInteger(2);
    q.field("N2").setAsInteger(0);
    q.field("N3").setAsInteger(0);
    q.field("N4").setAsInteger(2);
    q.post();
    AppendObjectRow(app_->dm->Obiekty, "uzbr", 5.0, "GAZ");
    q.first();
    app_->dp->RefreshWorkCursors();
  }
  void TearDown() override {
    QCoreApplication::instance()->removeEventFilter(&yes_);
    ProgramWindows::TearDown();
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The profile view drawing and the list of vertical descriptions open
  // beside it, as the menu opens it.
  forms::TFormOpisy& openViewAndList() {
    mainWindow().SBProfil->click();
    settle();
    forms_->FormMenu->ZestawienieOpisy->trigger();
    settle();
    forms::TFormOpisy* list = mainWindow().sheets().DescriptionsList();
    EXPECT_NE(list, nullptr);
    list->TimerOpisyTimer();
    settle();
    return *list;
  }
  static std::string countIn(const QWidget& window) {
    const std::string caption = window.windowTitle().toStdString();
    const std::string label = "Liczba rekordów: ";
    const auto at = caption.find(label);
    return at == std::string::npos ? "(none) " + caption : caption.substr(at + label.size());
  }
  static bool names(const QWidget& window, const std::string& profile) {
    return window.windowTitle().toStdString().find(profile) != std::string::npos;
  }
  void key(Qt::Key k) {
    QTest::keyClick(&mainWindow(), k);
    settle();
  }
  void saveRestorePoint() {
    app_->topicChanges.ResetRestorePoints();
    app_->topicChanges.MarkTopicModified(true);
    forms_->FormMenu->Zapiszpunktprzywracania1->trigger();
    settle();
    ASSERT_EQ(app_->topicChanges.Current(), 1);
  }
  std::int64_t currentCollector() { return app_->dm->Profile.field("N1").asInteger(); }

  AnswerYes yes_;
};

// F8 (the last profile), F5 (the first) and F7 (the next) redraw the
// profile view, which rebuilds the list for the profile reached; the list's
// caption then counts what it lists.
TEST_F(ProfileShownAfterMoves, TheDescriptionsListCountsWhatItListsAfterAProfileMove) {
  forms::TFormOpisy& list = openViewAndList();
  ASSERT_EQ(list.DBGrid1->rowCount(), 4);
  EXPECT_EQ(countIn(list), "4");
  const std::pair<Qt::Key, int> moves[] = {{Qt::Key_F8, 1}, {Qt::Key_F5, 4}, {Qt::Key_F7, 1}};
  for (const auto& [k, shown] : moves) {
    key(k);
    EXPECT_EQ(list.DBGrid1->rowCount(), shown) << k;
    EXPECT_EQ(countIn(list), std::to_string(shown)) << k;
  }
}

// Profile 2 deleted on the network sheet and brought back with Cofnij: the
// user stays on profile 1, whose four descriptions the list shows and
// counts.
TEST_F(ProfileShownAfterMoves, TheDescriptionsListCountsWhatItListsAfterUndo) {
  forms::TFormOpisy& list = openViewAndList();
  key(Qt::Key_F8);
  ASSERT_EQ(currentCollector(), 2);
  ASSERT_NO_FATAL_FAILURE(saveRestorePoint());
  mainWindow().SBSiec->click();
  settle();
  QApplication::setActiveWindow(forms_->FormSiec.get());
  settle();
  forms_->FormSiec->BUsun->click();
  settle();
  ASSERT_EQ(yes_.asked, std::vector<std::string>{"Potwierdzenie usunięcia profilu!"});
  ASSERT_EQ(app_->dm->Profile.recordCount(), 1);
  ASSERT_EQ(currentCollector(), 1);

  forms_->FormMenu->Cofnij1->trigger();
  settle();
  ASSERT_EQ(app_->dm->Profile.recordCount(), 2);
  EXPECT_EQ(list.DBGrid1->rowCount(), 4);
  EXPECT_EQ(countIn(list), "4");
}

// Saving a restore point closes and reopens the tables; the user goes on
// working on profile 2, which the views, the sheets and their captions
// still show, so the tables stand on it again.
TEST_F(ProfileShownAfterMoves, SavingARestorePointKeepsTheProfileShown) {
  forms::TFormOpisy& list = openViewAndList();
  mainWindow().SBTrasa->click();
  settle();
  key(Qt::Key_F8);
  ASSERT_EQ(currentCollector(), 2);
  ASSERT_TRUE(names(*forms_->FormTrasa, "Profil: 2  (2)")) << forms_->FormTrasa->windowTitle().toStdString();
  ASSERT_NO_FATAL_FAILURE(saveRestorePoint());

  EXPECT_EQ(currentCollector(), 2);
  EXPECT_EQ(app_->dm->Obiekty.recordCount(), 1);
  EXPECT_EQ(app_->dp->WorkProfileLabel(), "2");
  // What a caption refresh or the next key reads agrees with the screen.
  forms_->FormSiec->Host().RefreshSheetCaptions();
  EXPECT_TRUE(names(*forms_->FormTrasa, "Profil: 2  (2)")) << forms_->FormTrasa->windowTitle().toStdString();
  EXPECT_EQ(countIn(list), "1");
  key(Qt::Key_F6);
  EXPECT_EQ(currentCollector(), 1);
}

}  // namespace
}  // namespace main_form_test
