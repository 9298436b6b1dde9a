#pragma once
// The real main window over a data folder with its four data modules, the
// recorder in place of the dialogs and a hand-moved clock for its timers.

#include <cstdint>
#include <memory>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "main_form_fixture.h"
#include "qt_test_app.h"
#include "platform/ui/data_grid.h"
#include "shell/ui/main_window.h"

namespace main_form_test {

class MainWindowFolder : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    ensureQtApplication();
    app_ = std::make_unique<shell::Application>();
    app_->folders.Data = data_.string();
    app_->CreateMainDataModule();
    app_->CreateTemplateDataModule();
    app_->CreateConfigDataModule();
    app_->CreateAuxiliaryDataModule();
    app_->messages = &ui_;
    app_->waitNotice = &ui_;
    app_->statusHint = &ui_;
    window_ = std::make_unique<shell::TFormMain>(*app_, &clock_);
  }
  void TearDown() override {
    window_.reset();
    app_.reset();
    DataFolder::TearDown();
  }
  // Shows the window and lets its first tick run.
  void showAndStart() {
    window_->show();
    clock_.Advance(100);
  }

  // Lets posted events (focus changes, deferred layout) run.
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // A key as the user types it into the given window, after activating it.
  static void typeKey(QWidget* target, Qt::Key k, Qt::KeyboardModifiers mods) {
    target->activateWindow();
    settle();
    QKeyEvent press(QEvent::KeyPress, k, mods);
    QKeyEvent release(QEvent::KeyRelease, k, mods);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    settle();
  }

  // A second collector profile (number 2) in the current project; the
  // profile table is left on it.
  void appendProfileTwo() {
    db::Dataset& q = app_->dm->Profile;
    const std::int64_t project = q.field("N0").asInteger();
    q.append();
    q.field("N0").setAsInteger(project);
    q.field("N1").setAsInteger(2);
    q.field("N2").setAsInteger(0);
    q.field("N3").setAsInteger(0);
    q.post();
  }

  void key(ui::DataGrid& grid, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&grid, static_cast<Qt::Key>(k), mods);
  }
  // Types a text as the keyboard does, one key a character, also the
  // characters beyond ASCII that QTest::keyClicks cannot type.
  static void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
  }
  // Types a value into the selected column of the current row and commits it.
  void typeInto(ui::DataGrid& grid, const char* field, const char* text) {
    ASSERT_TRUE(grid.setSelectedField(field));
    typeText(&grid, QString::fromUtf8(text));
    key(grid, Qt::Key_Return);
  }

  support::MessageRecorder ui_;
  shell::ManualClock clock_;
  std::unique_ptr<shell::Application> app_;
  std::unique_ptr<shell::TFormMain> window_;
};

}  // namespace main_form_test
