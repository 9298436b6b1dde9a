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
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "forms/ui/geology_form.h"
#include "forms/ui/network_form.h"
#include "forms/ui/objects_form.h"
#include "forms/ui/route_form.h"
#include "platform/ui/data_grid.h"
#include "program_windows_fixture.h"
#include "sample_route.h"
#include "screen_shot.h"
#include "settings/ui/drawing_config_form.h"
#include "settings/ui/print_form.h"
#include "shell/ui/menu_form.h"
#include "shell/ui/question_dialog.h"
#include "shell/ui/settings_sheets.h"
#include "shell/ui/sheet_windows.h"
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
  std::vector<std::array<std::string, 2>> said;  // a message's or a question's two lines
  bool unanswered = false;  // a window never got the focus

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal()) return false;
    asked.push_back(window->windowTitle().toStdString());
    // The lines as said, without the breaks the box wraps them at.
    auto line = [](const QLabel* l) { return l->text().replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString(); };
    if (auto* box = qobject_cast<shell::QuestionDialog*>(window))
      said.push_back({line(box->line1Label()), line(box->line2Label())});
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

  // The start ends with the first tick of the main window's timer, as the
  // program's does: only then is a refusal the user's own (one during the
  // start advises a restart). What the tick asks is answered with Esc.
  void endTheStart() {
    QCoreApplication::instance()->installEventFilter(&closer_);
    mainWindow().form().Timer1.OnTimer();
    settle();
    QCoreApplication::instance()->removeEventFilter(&closer_);
    ASSERT_FALSE(app_->form.StartupInProgress);
    ASSERT_NO_FATAL_FAILURE(activateAndWait(mainWindow()));
  }

  // The window made active as a click on it would, once the window
  // manager has done it.
  static void activateAndWait(QWidget& window) {
    window.raise();
    window.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return HoldsTheXFocus(window) && QApplication::activeWindow() == &window; }))
        << window.windowTitle().toStdString() << " (" << window.winId() << ") active; the X focus is on window "
        << FocusedXWindow() << ", the active window is "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
  }
  // The title of the program's window with that X id, or the id.
  static std::string TitleOfXWindow(xcb_window_t id) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->internalWinId() && static_cast<xcb_window_t>(w->internalWinId()) == id)
        return w->windowTitle().toStdString();
    return "window " + std::to_string(id);
  }
  // The sheet holds the keyboard again with the focus in `control`, once
  // the window manager has done what it does when a window goes: the next
  // key typed reaches that control.
  static void expectTheKeyboardAt(QWidget& sheet, QWidget& control) {
    ASSERT_TRUE(WindowManagerCaughtUp());
    EXPECT_TRUE(HoldsTheXFocus(sheet)) << "the X focus is on " << TitleOfXWindow(FocusedXWindow()) << ", not on "
                                       << sheet.windowTitle().toStdString();
    KeyWatch watch;
    ASSERT_TRUE(PressKeys({QStringLiteral("shift")}));
    EXPECT_TRUE(WaitFor([&] { return static_cast<bool>(watch.receiver); }, 1500)) << "the key reached the program";
    EXPECT_EQ(watch.receiver, &control)
        << "the key went to " << (watch.receiver ? watch.receiver->metaObject()->className() : "nothing") << " in "
        << (watch.receiver && watch.receiver->isWidgetType()
                ? static_cast<QWidget*>(watch.receiver.data())->window()->windowTitle().toStdString()
                : "no window");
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

// Notes each window made active while it does not show.
class HiddenActivationWatch : public QObject {
 public:
  HiddenActivationWatch() { QCoreApplication::instance()->installEventFilter(this); }
  ~HiddenActivationWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
  std::vector<std::string> activated;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w->isWindow() && !w->isVisible()) activated.push_back(w->windowTitle().toStdString());
    }
    return false;
  }
};

// The program asks the window manager to activate a question that already
// has the focus (as Qt may ask again) after the user has typed the Enter
// that answers it: the request is read back only after the question has
// gone. The main window the question returned to stays active with the
// keyboard, the question that went never becomes active, and the
// configuration set's hint stands on the main window.
TEST_F(UnderWindowManagerTest, AnActivationAskedForAQuestionThatWentLeavesTheWindowInUse) {
  ASSERT_NO_FATAL_FAILURE(activateAndWait(mainWindow()));
  QAction* store = forms_->FormMenu->findChild<QAction*>(QStringLiteral("Zapisparametrwglobalnych1"));
  ASSERT_NE(store, nullptr);
  UserAtTheDesk user;
  bool asked = false;
  user.answers = {[&](QWidget& question) {
    // The Enter reaches the program before the request does.
    ASSERT_TRUE(PressKeys({QStringLiteral("Return")}));
    ASSERT_NE(question.windowHandle(), nullptr);
    question.windowHandle()->requestActivate();
    asked = true;
  }};
  HiddenActivationWatch watch;
  store->trigger();
  ASSERT_NO_FATAL_FAILURE(waitForTheCommand(user));
  ASSERT_TRUE(asked);
  EXPECT_EQ(user.asked, std::vector<std::string>{"Uwaga !"});
  ASSERT_TRUE(WindowManagerCaughtUp());
  const QString stored = QStringLiteral("Parametry bieżącego projektu zostały zapisane w zestawie konfiguracyjnym:");
  for (int i = 0; i < 250 && hintOn(mainWindow(), stored) == nullptr; ++i) QTest::qWait(20);
  EXPECT_EQ(watch.activated, std::vector<std::string>{}) << "a window that went was made active";
  EXPECT_NE(hintOn(mainWindow(), stored), nullptr) << "the configuration set's hint stands on the main window";
  EXPECT_EQ(QApplication::activeWindow(), &mainWindow());
  EXPECT_TRUE(HoldsTheXFocus(mainWindow())) << "the X focus is on " << TitleOfXWindow(FocusedXWindow());
}

// A refusal or a question in each of the other sheets, raised by what the
// user types there through the X server and answered with keys, the
// profile view open behind (the window the window manager would pick):
// each time that sheet holds the keyboard again, its grid on the cell.
TEST_F(UnderWindowManagerTest, EachSheetHoldsTheKeyboardAfterItsRefusalOrQuestion) {
  ASSERT_NO_FATAL_FAILURE(endTheStart());
  MakeSampleRoute(*app_);
  {
    database::BusyScope busy(app_->state);  // as bulk work puts records
    AppendObjectRow(app_->dm->Obiekty, "uzbr", 10, "GAZ");
    db::Dataset& boreholes = app_->dm->Odwierty;
    boreholes.append();
    boreholes.field("N9").setAsString("odwiert");
    boreholes.field("N8").setAsFloat(20);
    boreholes.field("N17").setAsFloat(100.4);
    boreholes.post();
  }
  app_->dp->RefreshWorkCursors();
  // A second collector, the one deleted from SIEĆ.
  db::Dataset& profiles = app_->dm->Profile;
  const std::int64_t project = profiles.field("N0").asInteger();
  profiles.append();
  profiles.field("N0").setAsInteger(project);
  profiles.field("N1").setAsInteger(2);
  profiles.field("N2").setAsInteger(0);
  profiles.field("N3").setAsInteger(0);
  profiles.post();
  ASSERT_TRUE(profiles.locate("N1", {db::Value::integer(1)}));
  settle();
  mainWindow().SBProfil->click();
  settle();
  QWidget& view = *forms_->FormViewProfil;
  ASSERT_TRUE(view.isVisible());

  const int colourBefore = app_->drawingConfig.layerTable[2].colour;
  auto drawingConfig = [&]() -> settings::TFormDwg* {
    return dynamic_cast<settings::TFormDwg*>(
        mainWindow().sheets().settingsSheets().form(database::SettingsSheet::DrawingConfig));
  };
  struct Desk {
    QWidget* sheet;
    ui::DataGrid* grid;
  };
  struct Case {
    const char* what;
    std::function<Desk()> open;  // the sheet opened as the user opens it, its grid on the row typed in
    const char* field;           // the column typed in
    QString typed;
    QStringList keys;    // typed after the text
    QStringList answer;  // to the box
    const char* asked;
    std::array<std::string, 2> said;
    std::function<void()> kept;  // what the refusal or the answer left in the tables
  };
  const Case cases[] = {
      {"OBIEKTY: a node the route lacks",
       [&] {
         mainWindow().SBObiekty->click();
         settle();
         EXPECT_TRUE(app_->dm->Obiekty.locate("N8", {db::Value::number(10)}));
         return Desk{forms_->FormObiekty.get(), forms_->FormObiekty->DBGrid1};
       },
       "N11", QStringLiteral("X9"), {QStringLiteral("Return")}, {QStringLiteral("Return")},
       "Nieodpowiednia wartość!", {"Brak danych o lokalizacji", "Podany punkt nie jest określony w trasie."},
       [&] {
         db::Dataset& o = app_->dm->Obiekty;
         ASSERT_TRUE(o.locate("N8", {db::Value::number(10)}));
         EXPECT_NE(o.field("N11").asString(), "X9");
       }},
      {"GEOLOGIA: a node the route lacks",
       [&] {
         mainWindow().SBGeologia->click();
         settle();
         EXPECT_TRUE(app_->dm->Odwierty.locate("N8", {db::Value::number(20)}));
         return Desk{forms_->FormGeologia.get(), forms_->FormGeologia->DBGrid1};
       },
       "N11", QStringLiteral("X9"), {QStringLiteral("Return")}, {QStringLiteral("Return")},
       "Nieodpowiednia wartość!", {"Brak danych o lokalizacji", "Podany punkt nie jest określony w trasie."},
       [&] {
         db::Dataset& b = app_->dm->Odwierty;
         ASSERT_TRUE(b.locate("N8", {db::Value::number(20)}));
         EXPECT_NE(b.field("N11").asString(), "X9");
       }},
      {"SIEĆ: Ctrl+Del of a profile, Tak",
       [&] {
         mainWindow().SBSiec->click();
         settle();
         EXPECT_TRUE(profiles.locate("N1", {db::Value::integer(2)}));
         return Desk{forms_->FormSiec.get(), forms_->FormSiec->DBGrid1A};
       },
       nullptr, QString(), {QStringLiteral("ctrl+Delete")}, {QStringLiteral("alt+t")},
       "Potwierdzenie usunięcia profilu!",
       {"Usunięte zostaną wszystkie dane dotyczące profilu nr: 2", "Nie jest możliwe odzyskanie skasowanego profilu."},
       [&] {
         EXPECT_EQ(profiles.recordCount(), 1);
         EXPECT_FALSE(profiles.locate("N1", {db::Value::integer(2)}));
       }},
      {"Konfiguracja rysunku: a colour that is no whole number",
       [&] {
         mainWindow().sheets().commands().SettingsSheetCommand(database::SettingsSheet::DrawingConfig);
         settle();
         settings::TFormDwg* d = drawingConfig();
         EXPECT_NE(d, nullptr);
         if (!d) return Desk{nullptr, nullptr};
         d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(1, d->DBGrid1->columnOfField("N10")));
         return Desk{d, d->DBGrid1};
       },
       "N10", QStringLiteral("2.5"), {QStringLiteral("Return")}, {QStringLiteral("Return")},
       "Nieodpowiednia wartość !",
       {"Wartość w tym polu posiada określony format zapisu:", "'2.5' nie jest poprawną liczbą całkowitą."},
       [&] { EXPECT_EQ(app_->drawingConfig.layerTable[2].colour, colourBefore); }},
  };
  UserAtTheDesk user;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Desk desk = c.open();
    ASSERT_NE(desk.sheet, nullptr);
    ASSERT_TRUE(desk.sheet->isVisible());
    // The window manager has framed and focused the new sheet before the
    // user clicks elsewhere: the view, the window used last before the
    // sheet.
    ASSERT_TRUE(WindowManagerCaughtUp());
    ASSERT_NO_FATAL_FAILURE(activateAndWait(view));
    ASSERT_NO_FATAL_FAILURE(activateAndWait(*desk.sheet));
    ui::DataGrid& g = *desk.grid;
    g.setFocus();
    if (c.field) {
      ASSERT_TRUE(g.setSelectedField(c.field));
    }
    settle();
    user.asked.clear();
    user.said.clear();
    user.answers = {UserAtTheDesk::keys(c.answer)};
    if (!c.typed.isEmpty()) ASSERT_TRUE(TypeText(c.typed));
    ASSERT_TRUE(PressKeys(c.keys));
    ASSERT_NO_FATAL_FAILURE(waitForTheCommand(user));
    EXPECT_EQ(user.asked, std::vector<std::string>{c.asked});
    EXPECT_EQ(user.said, (std::vector<std::array<std::string, 2>>{c.said}));
    c.kept();
    expectTheKeyboardAt(*desk.sheet, g);
    if (const char* dir = std::getenv("PROFILE_WM_SHOTS"))
      ShotOfTheScreen(dir, "sheet-after-refusal-" + std::to_string(&c - cases));
    // Closed again, so that the next sheet is the only one open.
    desk.sheet->close();
    settle();
  }
}

// A node's name another node has, typed in TRASA through the X server and
// ended with Enter, and a second Enter typed at once behind it, before the
// refusal shows: that Enter dismisses the refusal, the names stay, and the
// route grid holds the keyboard again, the profile view open behind.
TEST_F(UnderWindowManagerTest, TheEnterTypedAheadDismissesTheRepeatedNameAndTheSheetHoldsTheKeyboard) {
  ASSERT_NO_FATAL_FAILURE(endTheStart());
  MakeRoute(*app_, {{"S1", 0, 100, 100.5, 98.0}, {"S2", 30, 100, 100.5, 97.8}, {"S3", 60, 100, 100.5, 97.6}});
  app_->dp->RefreshWorkCursors();
  mainWindow().SBTrasa->click();
  settle();
  ASSERT_TRUE(route().isVisible());
  ASSERT_TRUE(WindowManagerCaughtUp());
  mainWindow().SBProfil->click();
  settle();
  ASSERT_TRUE(forms_->FormViewProfil->isVisible());
  ASSERT_TRUE(WindowManagerCaughtUp());
  ASSERT_NO_FATAL_FAILURE(activateAndWait(*forms_->FormViewProfil));
  ASSERT_NO_FATAL_FAILURE(activateAndWait(route()));
  ui::DataGrid& g = *route().DBGrid21;
  g.setFocus();
  ASSERT_NO_FATAL_FAILURE(goToPoint(g, "S2"));
  ASSERT_TRUE(g.setSelectedField("N11"));
  settle();
  auto names = [&] {
    std::vector<std::string> out;
    for (int r = 0; r < g.rowCount(); ++r) out.push_back(g.cellText(r, g.columnOfField("N11")).toStdString());
    return out;
  };
  ASSERT_EQ(names(), (std::vector<std::string>{"S1", "S2", "S3"}));
  UserAtTheDesk user;
  bool waitedForTheUser = false;
  // Once the refusal has the focus, the user waits a while for the Enter
  // typed ahead to end it before ending it otherwise.
  user.answers = {[&](QWidget& box) {
    QPointer<QWidget> shown(&box);
    if (WaitFor([&] { return !shown || !shown->isVisible(); }, 1500)) return;
    waitedForTheUser = true;
    DismissModal(shown);
  }};
  // The program reads no key before all are typed: the second Enter is
  // typed ahead of the refusal.
  ASSERT_TRUE(TypeText(QStringLiteral("S3")));
  ASSERT_TRUE(PressKeys({QStringLiteral("Return"), QStringLiteral("Return")}));
  ASSERT_NO_FATAL_FAILURE(waitForTheCommand(user));
  EXPECT_EQ(user.asked, std::vector<std::string>{"Nieodpowiednia wartość!"});
  EXPECT_EQ(user.said, (std::vector<std::array<std::string, 2>>{
                           {"Powtórzenie nazwy punktu węzłowego w ramach jednego projektu",
                            "Podany punkt S3 jest już określony w profilu: 1"}}));
  EXPECT_FALSE(waitedForTheUser) << "the Enter typed ahead did not dismiss the refusal";
  EXPECT_EQ(names(), (std::vector<std::string>{"S1", "S2", "S3"}));
  expectTheKeyboardAt(route(), g);
  if (const char* dir = std::getenv("PROFILE_WM_SHOTS")) ShotOfTheScreen(dir, "route-after-typed-ahead-enter");
}

}  // namespace
}  // namespace main_form_test
