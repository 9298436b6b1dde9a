// After a message, a question or a file dialog the window and the cell the
// user worked in are active again, with the windows and their links as the
// start-up makes them. A window manager activates a window of its own
// choice once a dialog is gone (the main window rather than a data sheet,
// which is a tool window); the offscreen screen does not, so the test
// does it the same way, before the program takes the activation back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/ui/data_grid.h"
#include "program_windows_fixture.h"
#include "shell/ui/question_dialog.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;

// Answers every modal window as it shows (the question's button of the
// case, Esc elsewhere) and, as the window manager does when the window has
// gone, activates the main window. Installed after the program's own
// watcher, it sees each event first.
class UserAndWindowManager : public QObject {
 public:
  explicit UserAndWindowManager(QWidget& main) : main_(main) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~UserAndWindowManager() override { QCoreApplication::instance()->removeEventFilter(this); }
  int buttonOfQuestions = 0;  // index into the question's buttons
  std::vector<std::string> shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType() || event->spontaneous()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal()) return false;
    if (event->type() == QEvent::Hide) {
      QApplication::setActiveWindow(&main_);
      return false;
    }
    if (event->type() != QEvent::Show) return false;
    shown.push_back(window->windowTitle().toStdString());
    QTimer::singleShot(0, window, [this, window] {
      if (auto* question = qobject_cast<shell::QuestionDialog*>(window))
        question->buttons().at(static_cast<std::size_t>(buttonOfQuestions))->click();
      else if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    });
    return false;
  }

 private:
  QWidget& main_;
};

class ModalReturn : public ProgramWindows {
 protected:
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
};

// The route sheet active with the focus in its grid on its fourth column;
// each dialog is raised from there and answered, and the sheet is the
// active window again with the focus in that grid, on that cell.
TEST_F(ModalReturn, TheSheetAndItsCellAreActiveAgainAfterEveryDialog) {
  startOnNewTopic();
  mainWindow().SBTrasa->click();
  settle();
  QWidget* route = forms_->FormTrasa.get();
  ASSERT_TRUE(route->isVisible());
  QApplication::setActiveWindow(route);
  settle();
  ASSERT_EQ(QApplication::activeWindow(), route);
  // The grid the sheet gives the focus to, on another cell than its first.
  auto* grid = qobject_cast<ui::DataGrid*>(QApplication::focusWidget());
  ASSERT_NE(grid, nullptr);
  ASSERT_GT(grid->model()->rowCount(), 0);
  grid->setCurrentIndex(grid->model()->index(0, 3));
  settle();
  const QModelIndex cell = grid->currentIndex();
  ASSERT_EQ(cell.column(), 3);

  UserAndWindowManager user(mainWindow());
  struct Case {
    const char* what;
    int button;
    std::function<void()> raise;
  };
  database::MessageService& messages = app_->boundMessages();
  const Case cases[] = {
      {"a refusal", 0,
       [&] { messages.ShowMessageBox("Uwaga", "Nieodpowiednia wartość !", "", database::MessageLogging::NotLogged); }},
      {"a question answered Tak", 0, [&] { EXPECT_EQ(messages.AskYesNo("Uwaga", "Usunąć?", ""), DialogAnswer::Yes); }},
      {"a question answered Nie", 1, [&] { EXPECT_EQ(messages.AskYesNo("Uwaga", "Usunąć?", ""), DialogAnswer::No); }},
      {"F3 in the sheet, then Esc", 1, [&] { QTest::keyClick(grid, Qt::Key_F3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user.shown.clear();
    user.buttonOfQuestions = c.button;
    c.raise();
    settle();
    EXPECT_FALSE(user.shown.empty()) << "a dialog showed";
    EXPECT_EQ(QApplication::activeWindow(), route);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), cell);
  }
  // An answer that opens a window leaves that window active.
  user.buttonOfQuestions = 0;
  if (messages.AskYesNo("Uwaga", "Pokazać profil?", "") == DialogAnswer::Yes) mainWindow().SBProfil->click();
  settle();
  EXPECT_EQ(QApplication::activeWindow(), forms_->FormViewProfil.get());
}

}  // namespace
}  // namespace main_form_test
