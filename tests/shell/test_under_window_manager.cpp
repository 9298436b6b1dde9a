// The running program's windows on an X screen with a window manager over
// it, as the start-up makes them: after a question or a refusal the sheet
// the user worked in holds the keyboard again (the window manager would
// give it to the window before in its own order: the main window or a
// view), a hint given right after a dialog stands on that sheet for its
// time, and the sheets and views open inside the screen below the main
// window's bar. Run by tests/shell/under_window_manager.sh at two screen
// sizes; skipped on the offscreen screen.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "forms/ui/route_form.h"
#include "platform/ui/data_grid.h"
#include "settings/ui/print_form.h"
#include "program_windows_fixture.h"
#include "screen_shot.h"
#include "shell/ui/menu_form.h"
#include "window_manager.h"

namespace main_form_test {
namespace {

// The user: answers each modal window, once the window manager has given
// it the focus, with the next answer of the queue (Esc typed when the queue
// is empty); notes the titles.
class UserAtTheDesk : public QObject {
 public:
  using Answer = std::function<void(QWidget&)>;
  UserAtTheDesk() { QCoreApplication::instance()->installEventFilter(this); }
  ~UserAtTheDesk() override { QCoreApplication::instance()->removeEventFilter(this); }
  // Keys typed through the X server: "Return", "Escape", "alt+n".
  static Answer keys(const QStringList& keys) {
    return [keys](QWidget&) { PressKeys(keys); };
  }
  std::deque<Answer> answers;
  std::vector<std::string> asked;
  bool unanswered = false;  // a window never got the focus

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal()) return false;
    asked.push_back(window->windowTitle().toStdString());
    Answer answer = keys({QStringLiteral("Escape")});
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    QTimer::singleShot(0, window, [this, w = QPointer<QWidget>(window), answer] {
      if (!WaitFor([&] { return !w || (HoldsTheXFocus(*w) && QApplication::activeWindow() == w); })) {
        unanswered = true;
        if (w) DismissModal(w);
        return;
      }
      if (w) answer(*w);
    });
    return false;
  }
};

// Where the keys typed through the X server go.
class KeyWatch : public QObject {
 public:
  KeyWatch() { QCoreApplication::instance()->installEventFilter(this); }
  ~KeyWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
  QPointer<QObject> receiver;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && event->spontaneous() && !receiver && watched->isWidgetType())
      receiver = watched;
    return false;
  }
};

class UnderWindowManagerTest : public ProgramWindows {
 protected:
  void SetUp() override {
    ProgramWindows::SetUp();
    if (!UnderWindowManager()) GTEST_SKIP() << "no window manager on this screen";
    startOnNewTopic();
    ASSERT_TRUE(WaitFor([&] { return HoldsTheXFocus(mainWindow()); })) << "the main window shows and is active";
  }

  // The window made active as a click on it would, once the window
  // manager has done it.
  static void activateAndWait(QWidget& window) {
    window.raise();
    window.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return HoldsTheXFocus(window) && QApplication::activeWindow() == &window; }))
        << window.windowTitle().toStdString() << " active";
  }
  // The sheet holds the keyboard again with the focus in `control`, once
  // the window manager has done what it does when a window goes: the next
  // key typed reaches that control.
  static void expectTheKeyboardAt(QWidget& sheet, QWidget& control) {
    ASSERT_TRUE(WindowManagerCaughtUp());
    EXPECT_TRUE(HoldsTheXFocus(sheet)) << "the X focus is on window " << FocusedXWindow() << ", "
                                       << sheet.windowTitle().toStdString() << " is " << sheet.winId();
    KeyWatch watch;
    ASSERT_TRUE(PressKeys({QStringLiteral("shift")}));
    EXPECT_TRUE(WaitFor([&] { return static_cast<bool>(watch.receiver); }, 1500)) << "the key reached the program";
    EXPECT_EQ(watch.receiver, &control) << "the key went to "
                                        << (watch.receiver ? watch.receiver->metaObject()->className() : "nothing");
    EXPECT_EQ(QApplication::activeWindow(), &sheet);
    EXPECT_EQ(QApplication::focusWidget(), &control);
  }

  // The hint's text line standing on `window`, null when none shows there.
  static QLabel* hintOn(QWidget& window, const QString& start) {
    for (QLabel* label : window.findChildren<QLabel*>())
      if (label->isVisible() && label->text().startsWith(start)) return label;
    return nullptr;
  }
  // Waits until a command and its dialogs have ended.
  static void waitForTheCommand(const UserAtTheDesk& user) {
    ASSERT_TRUE(WaitFor([&] { return !user.asked.empty() && !QApplication::activeModalWidget(); }));
    EXPECT_FALSE(user.unanswered);
  }

  forms::TFormTrasa& route() { return *forms_->FormTrasa; }
  db::Dataset& trasa() { return app_->dm->Trasa; }

  static void typeAndEnter(ui::DataGrid& grid, const char* text) {
    typeText(&grid, QString::fromUtf8(text));
    QTest::keyClick(&grid, Qt::Key_Return);
    settle();
  }
  // Puts the route grid on the row of a point: a node by its name, the
  // terrain point by "" .
  void goToPoint(ui::DataGrid& grid, const char* name) {
    if (!*name) {
      ASSERT_TRUE(trasa().locate("N9", {db::Value::text("punkt")}));
      settle();
      return;
    }
    int row = -1;
    for (int r = 0; r < grid.rowCount(); ++r)
      if (grid.cellText(r, grid.columnOfField("N11")) == QString::fromUtf8(name)) row = r;
    ASSERT_GE(row, 0) << name;
    grid.setCurrentIndex(grid.model()->index(row, grid.columnOfField("N12")));
    settle();
  }
  // TRASA with S1..S4 30 m apart and a terrain point 15 m after S2, typed
  // in the level view, its grid active.
  void routeWithATerrainPoint() {
    mainWindow().SBTrasa->click();
    settle();
    ui::DataGrid& g = *route().DBGrid21;
    for (int i = 0; i < 3; ++i) {
      trasa().last();
      g.setFocus();
      ASSERT_TRUE(g.setSelectedField("N12"));
      QTest::keyClick(&g, Qt::Key_Down);
      typeAndEnter(g, "30");
    }
    ASSERT_EQ(trasa().recordCount(), 4);
    QTest::keyClick(&route(), Qt::Key_E, Qt::AltModifier);  // "Nowy punkt: terenu"
    ASSERT_NO_FATAL_FAILURE(goToPoint(g, "S3"));
    QTest::keyClick(&g, Qt::Key_Insert);
    typeAndEnter(g, "15");
    ASSERT_EQ(trasa().recordCount(), 5);
    ASSERT_NO_FATAL_FAILURE(activateAndWait(route()));
  }
};

// Ctrl+Del on a node and on a terrain point of TRASA, answered "Nie", Esc
// and "Tak", then F3 on the unsaved topic left with Esc: each time the
// route grid holds the keyboard again, with the profile view open behind
// (the window the window manager would pick).
TEST_F(UnderWindowManagerTest, TheRouteSheetHoldsTheKeyboardAfterEveryQuestion) {
  ASSERT_NO_FATAL_FAILURE(routeWithATerrainPoint());
  mainWindow().SBProfil->click();
  settle();
  ASSERT_TRUE(forms_->FormViewProfil->isVisible());
  ui::DataGrid& g = *route().DBGrid21;
  struct Case {
    const char* point;  // a node's name, "" for the terrain point
    QStringList answer;
    const char* asked;
    int pointsLeft;
  };
  const Case cases[] = {
      {"S3", {"alt+n"}, "Potwierdzenie usunięcia punktu trasy!", 5},
      {"S3", {"Escape"}, "Potwierdzenie usunięcia punktu trasy!", 5},
      {"S3", {"Return"}, "Potwierdzenie usunięcia punktu trasy!", 4},
      {"", {"alt+n"}, "Potwierdzenie usunięcia!", 4},
      {"", {"Escape"}, "Potwierdzenie usunięcia!", 4},
      {"", {"Return"}, "Potwierdzenie usunięcia!", 3},
  };
  UserAtTheDesk user;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(*c.point ? c.point : "terrain point") + " " + c.answer.join(' ').toStdString());
    ASSERT_NO_FATAL_FAILURE(activateAndWait(route()));
    g.setFocus();
    ASSERT_NO_FATAL_FAILURE(goToPoint(g, c.point));
    user.asked.clear();
    user.answers = {UserAtTheDesk::keys(c.answer)};
    ASSERT_TRUE(PressKeys({QStringLiteral("ctrl+Delete")}));
    ASSERT_NO_FATAL_FAILURE(waitForTheCommand(user));
    EXPECT_EQ(user.asked, std::vector<std::string>{c.asked});
    EXPECT_EQ(trasa().recordCount(), c.pointsLeft);
    expectTheKeyboardAt(route(), g);
  }
  {
    SCOPED_TRACE("F3, Esc");
    ASSERT_NO_FATAL_FAILURE(activateAndWait(route()));
    user.asked.clear();
    ASSERT_TRUE(PressKeys({QStringLiteral("F3")}));
    ASSERT_NO_FATAL_FAILURE(waitForTheCommand(user));
    expectTheKeyboardAt(route(), g);
  }
  if (const char* dir = std::getenv("PROFILE_WM_SHOTS")) ShotOfTheScreen(dir, "route-after-questions");
}

// A hint a command gives right after its dialog stands on the window the
// user works in and stays there once the window manager has done what it
// does when the dialog goes: the text listing written from TRASA
// (Ctrl+Shift+T, "projekt", "Wykonaj") on TRASA, the project's parameters
// stored in the configuration set (asked from the main window's menu,
// "Tak") on the main window.
TEST_F(UnderWindowManagerTest, AHintGivenAfterADialogStaysOnTheWindowInUse) {
  const std::filesystem::path texts = data_ / "TXT";
  app_->runFolders.TextFile = texts.string();
  std::filesystem::create_directories(texts);
  mainWindow().SBTrasa->click();
  settle();
  ASSERT_NO_FATAL_FAILURE(activateAndWait(route()));
  UserAtTheDesk user;
  user.answers = {[](QWidget& dialog) {
    auto* form = dynamic_cast<settings::TFormPrint*>(&dialog);
    ASSERT_NE(form, nullptr);
    form->FileEdit->setText(QStringLiteral("projekt"));
    form->BBOK->click();
  }};
  ASSERT_TRUE(PressKeys({QStringLiteral("ctrl+shift+t")}));
  ASSERT_NO_FATAL_FAILURE(waitForTheCommand(user));
  EXPECT_EQ(user.asked, std::vector<std::string>{"Ustawienia drukowania"});
  ASSERT_TRUE(std::filesystem::exists(texts / "projekt.txt"));
  ASSERT_TRUE(WindowManagerCaughtUp());
  const QString written = QStringLiteral("Dane zostały zapisane w pliku: ") +
                          QString::fromStdString((texts / "projekt.txt").string());
  QLabel* hint = hintOn(route(), written);
  EXPECT_NE(hint, nullptr) << "the listing's hint stands on TRASA";
  if (const char* dir = std::getenv("PROFILE_WM_SHOTS")) ShotOfTheScreen(dir, "hint-after-listing");
  EXPECT_NE(hintOn(route(), written), nullptr) << "and stays there";
  ASSERT_NO_FATAL_FAILURE(expectTheKeyboardAt(route(), *route().DBGrid21));

  ASSERT_NO_FATAL_FAILURE(activateAndWait(mainWindow()));
  QAction* store = forms_->FormMenu->findChild<QAction*>(QStringLiteral("Zapisparametrwglobalnych1"));
  ASSERT_NE(store, nullptr);
  user.asked.clear();
  user.answers = {UserAtTheDesk::keys({QStringLiteral("Return")})};
  store->trigger();
  ASSERT_NO_FATAL_FAILURE(waitForTheCommand(user));
  ASSERT_TRUE(WindowManagerCaughtUp());
  const QString stored = QStringLiteral("Parametry bieżącego projektu zostały zapisane w zestawie konfiguracyjnym:");
  // Under load the program may still be drawing what the command ended
  // with: the hint is waited for, a bounded while, before it is judged.
  for (int i = 0; i < 250 && hintOn(mainWindow(), stored) == nullptr; ++i) QTest::qWait(20);
  EXPECT_NE(hintOn(mainWindow(), stored), nullptr) << "the configuration set's hint stands on the main window";
  if (const char* dir = std::getenv("PROFILE_WM_SHOTS")) ShotOfTheScreen(dir, "hint-after-question");
  EXPECT_NE(hintOn(mainWindow(), stored), nullptr) << "and stays there";
}

}  // namespace
}  // namespace main_form_test
