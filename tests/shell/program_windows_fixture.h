#pragma once
// The running program's windows over a data folder of its own: the data
// modules and forms made in the start-up's order under a splash, then the
// links the program binds between them, as ProgramMain builds them. A
// behaviour that crosses windows is tested here, through the program's own
// wiring rather than links a test sets itself.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/number_text.h"
#include "main_form_fixture.h"
#include "shell/application.h"
#include "shell/startup.h"
#include "shell/ui/program_wiring.h"
#include "shell/ui/startup_windows.h"
#include "support/guarded_application.h"

namespace main_form_test {

// Closes a modal window as Esc would.
inline void DismissModal(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window))
    dialog->reject();
  else
    window->close();
}

// Closes every modal window as soon as it shows (as Esc would) and notes its
// title: the program's start asks with dialogs of its own.
class ModalWindowCloser : public QObject {
 public:
  std::vector<std::string> closed;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal()) return false;
    closed.push_back(window->windowTitle().toStdString());
    QTimer::singleShot(0, window, [window] { DismissModal(window); });
    return false;
  }
};

// Answers every question with "Tak" as soon as it shows (as the user
// deleting a profile does) and notes its title; a window without that
// button is closed.
class AnswerYes : public QObject {
 public:
  std::vector<std::string> asked;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal()) return false;
    asked.push_back(window->windowTitle().toStdString());
    QTimer::singleShot(0, window, [window] {
      for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text().remove('&') == QStringLiteral("Tak")) {
          b->click();
          return;
        }
      window->close();
    });
    return false;
  }
};

class ProgramWindows : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    support::TestApplication();
    app_ = std::make_unique<shell::Application>();
    splash_ = std::make_unique<shell::TFormLoad>();
    shell::CreateDataModulesAndForms(*app_, *splash_, forms_.emplace());
    app_->folders = shell::CreateRestorePointFolders(data_.string());
    splash_.reset();
    wiring_ = std::make_unique<shell::ProgramWiring>(*app_, *forms_, data_.string(), std::vector<std::string>{});
  }
  void TearDown() override {
    QCoreApplication::instance()->removeEventFilter(&closer_);
    shell::UnlinkPreviewWindows(*app_, *forms_);
    wiring_.reset();
    // In the program's order: the forms made last go first.
    forms_.reset();
    app_.reset();
    DataFolder::TearDown();
  }

  shell::TFormMain& mainWindow() { return *forms_->FormMain; }

  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  // The window made active as the window manager would on a click, and
  // checked to be so.
  static void activate(QWidget* window) {
    settle();
    QApplication::setActiveWindow(window);
    settle();
    ASSERT_EQ(QApplication::activeWindow(), window);
  }
  // Types a text as the keyboard does, one key a character, also the
  // characters beyond ASCII that QTest::keyClicks cannot type.
  static void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
  }

  // The program starts as the user sees it: the main window shows and its
  // first tick runs at once; its questions and the open dialog are answered
  // with Esc, so that the start makes a new topic.
  void start() {
    QCoreApplication::instance()->installEventFilter(&closer_);
    mainWindow().show();
    shell::MainForm& form = mainWindow().form();
    ASSERT_TRUE(form.Timer1.OnTimer);
    form.Timer1.OnTimer();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // The main window shows over a new topic, its first tick (which would ask
  // for a file) held back.
  void startOnNewTopic() {
    mainWindow().show();
    mainWindow().form().Timer1.SetEnabled(false);
    app_->fileActions.NewProjectFile();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  database::ScopedDecimalSeparator separator_{database::DecimalSeparatorChar()};
  std::unique_ptr<shell::Application> app_;
  std::unique_ptr<shell::TFormLoad> splash_;
  std::optional<shell::StartupForms> forms_;
  std::unique_ptr<shell::ProgramWiring> wiring_;
  ModalWindowCloser closer_;
};

}  // namespace main_form_test
