// The main window's keys pressed in the program's other windows (the data
// sheets, the settings forms, the two views), each in that window, with the
// windows and their links as the start-up makes them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "platform/ui/data_grid.h"
#include "program_windows_fixture.h"
#include "shell/ui/main_key_forwarding.h"
#include "shell/ui/menu_form.h"
#include "shell/ui/settings_sheets.h"
#include "shell/ui/sheet_windows.h"

namespace main_form_test {
namespace {

QKeySequence keys(QKeyCombination k) { return QKeySequence(k); }

class MainKeysElsewhere : public ProgramWindows {
 protected:
  void SetUp() override {
    ProgramWindows::SetUp();
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(app_->dm->Projekty.isOpen());
  }

  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  // Shows the window and makes it the active one; the focus goes to its
  // first grid where it has one (Qt's item views would take F2 for their
  // own), else to the window.
  QWidget* activate(QWidget& window) {
    window.show();
    settle();
    QApplication::setActiveWindow(&window);
    settle();
    EXPECT_EQ(QApplication::activeWindow(), &window);
    QWidget* focus = &window;
    for (ui::DataGrid* grid : window.findChildren<ui::DataGrid*>())
      if (grid->isVisible()) {
        focus = grid;
        break;
      }
    focus->setFocus();
    settle();
    return focus;
  }

  // The main window's command of a key: its own shortcut or action.
  QObject* mainCommand(const QKeySequence& key) {
    for (QShortcut* s : mainWindow().findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
      if (s->keys().contains(key)) return s;
    for (QAction* a : mainWindow().actions())
      if (a->shortcuts().contains(key)) return a;
    return nullptr;
  }

  // The main window's commands of the passed keys count instead of acting:
  // what counts here is which window's command a key reaches (several of
  // them would open their dialogs).
  void countMainCommands() {
    for (const QKeySequence& key : shell::PassedMainKeys()) {
      QObject* command = mainCommand(key);
      ASSERT_NE(command, nullptr) << key.toString().toStdString();
      const QString name = key.toString();
      if (auto* s = qobject_cast<QShortcut*>(command)) {
        QObject::disconnect(s, &QShortcut::activated, nullptr, nullptr);
        QObject::connect(s, &QShortcut::activated, [this, name] { ++ran_[name]; });
      } else {
        auto* a = qobject_cast<QAction*>(command);
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        QObject::connect(a, &QAction::triggered, [this, name] { ++ran_[name]; });
      }
    }
  }
  int ranTotal() const {
    int n = 0;
    for (const auto& [key, count] : ran_) n += count;
    return n;
  }

  std::map<QString, int> ran_;
};

// Every passed key pressed in every window reaches the main window's command
// once, except a key the window uses itself.
TEST_F(MainKeysElsewhere, EveryWindowPassesTheMainWindowsKeysOnButItsOwn) {
  ASSERT_NO_FATAL_FAILURE(countMainCommands());
  shell::MainSettingsSheets& settings = mainWindow().sheets().settingsSheets();
  const QKeySequence altP = keys(Qt::ALT | Qt::Key_P);
  const std::vector<QKeySequence> viewOwn = {keys(Qt::Key_F4), keys(Qt::ALT | Qt::Key_P),
                                             keys(Qt::Key_Escape), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_P)};
  const struct {
    const char* name;
    std::function<QWidget*()> window;
    std::vector<QKeySequence> own;
  } cases[] = {
      {"network sheet", [&] { return forms_->FormSiec.get(); }, {}},
      {"route sheet", [&] { return forms_->FormTrasa.get(); }, {altP}},
      {"segments sheet", [&] { return forms_->FormOdcinki.get(); }, {}},
      {"objects sheet", [&] { return forms_->FormObiekty.get(); }, {altP}},
      {"geology sheet", [&] { return forms_->FormGeologia.get(); }, {keys(Qt::CTRL | Qt::Key_Tab)}},
      {"plan view", [&] { return forms_->FormViewPlan.get(); }, viewOwn},
      {"profile view", [&] { return forms_->FormViewProfil.get(); }, viewOwn},
      {"drawing configuration",
       [&]() -> QWidget* {
         settings.CreateSettingsSheet(database::SettingsSheet::DrawingConfig);
         return settings.form(database::SettingsSheet::DrawingConfig);
       },
       {}},
      {"drawing options",
       [&]() -> QWidget* {
         settings.CreateSettingsSheet(database::SettingsSheet::DrawingOptions);
         return settings.form(database::SettingsSheet::DrawingOptions);
       },
       {}},
      {"table configuration",
       [&]() -> QWidget* {
         settings.CreateSettingsSheet(database::SettingsSheet::TableConfig);
         return settings.form(database::SettingsSheet::TableConfig);
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* window = c.window();
    ASSERT_NE(window, nullptr);
    const std::vector<QKeySequence> found = shell::OwnKeysOf(*window);
    std::set<QString> ownNames, foundNames;
    for (const QKeySequence& k : c.own) ownNames.insert(k.toString());
    for (const QKeySequence& k : found) foundNames.insert(k.toString());
    EXPECT_EQ(foundNames, ownNames);
    QWidget* focus = activate(*window);
    for (const QKeySequence& key : shell::PassedMainKeys()) {
      if (ownNames.count(key.toString())) continue;
      SCOPED_TRACE(key.toString().toStdString());
      ran_.clear();
      QTest::keySequence(focus, key);
      EXPECT_EQ(ran_[key.toString()], 1);
      EXPECT_EQ(ranTotal(), 1);
      ASSERT_EQ(QApplication::activeWindow(), window);
    }
    window->hide();
    settle();
  }
}

// The main window's keys run their commands from a view, with the links the
// program sets: Ctrl+Tab takes a restore point, Alt+M opens the "Pliki"
// menu; the view's own Shift+Ctrl+P opens its print panel
// and not the listings.
TEST_F(MainKeysElsewhere, InTheProfileViewTheMainKeysActAndItsPrintKeyIsItsOwn) {
  views::TFormView& view = *forms_->FormViewProfil;
  QWidget* focus = activate(view);

  // The new topic offers a restore point: Ctrl+Tab takes it.
  ASSERT_TRUE(app_->topicChanges.TakePointEnabled());
  ASSERT_TRUE(view.SBPunktPrzywr->isEnabled());
  QTest::keySequence(focus, keys(Qt::CTRL | Qt::Key_Tab));
  EXPECT_FALSE(app_->topicChanges.TakePointEnabled());
  EXPECT_FALSE(view.SBPunktPrzywr->isEnabled());

  focus = activate(view);
  QMenu* fileMenu = forms_->FormMenu->TematMenu;
  QTest::keySequence(focus, keys(Qt::ALT | Qt::Key_M));
  EXPECT_TRUE(fileMenu->isVisible());
  fileMenu->hide();
  settle();

  int listings = 0;
  QAction* print = mainWindow().findChild<QAction*>(QStringLiteral("Print1"), Qt::FindDirectChildrenOnly);
  ASSERT_NE(print, nullptr);
  QObject::disconnect(print, &QAction::triggered, nullptr, nullptr);
  QObject::connect(print, &QAction::triggered, [&] { ++listings; });
  focus = activate(view);
  ASSERT_FALSE(view.SBDrukuj->isChecked());
  QTest::keySequence(focus, keys(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  EXPECT_TRUE(view.SBDrukuj->isChecked());
  EXPECT_EQ(listings, 0);

  // Elsewhere the same key is the listings'.
  QWidget* routeFocus = activate(*forms_->FormTrasa);
  QTest::keySequence(routeFocus, keys(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  EXPECT_EQ(listings, 1);
}

// Esc in a sheet runs the main window's cancel: the coordinate edit and the
// status hint go.
TEST_F(MainKeysElsewhere, EscInTheRouteSheetRunsTheMainWindowsCancel) {
  shell::TFormTrasa& route = *forms_->FormTrasa;
  QWidget* focus = activate(route);
  route.EditXY->show();
  app_->statusHint->ShowStatusHint(database::HintKind::Notice, "Podpowiedź");
  shell::QtStatusHint& hint = wiring_->notices().qtStatusHint();
  ASSERT_TRUE(hint.strip() && hint.strip()->isVisible());
  QApplication::setActiveWindow(&route);
  settle();
  QTest::keyClick(focus, Qt::Key_Escape);
  EXPECT_FALSE(route.EditXY->isVisible());
  EXPECT_FALSE(hint.strip() && hint.strip()->isVisible());
}

}  // namespace
}  // namespace main_form_test
