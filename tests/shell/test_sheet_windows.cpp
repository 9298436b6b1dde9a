// The sheet windows over a bar that is no main window: everything they do
// to the main window (its group buttons, help sheet number and title, frame,
// desktop and shade) goes through the bar they are given.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <map>
#include <memory>

#include "forms/sheet_form_rules.h"
#include "forms/ui/sheet_form_base.h"
#include "main_form_fixture.h"
#include "qt_test_app.h"
#include "shell/main_form.h"
#include "shell/sheet_commands.h"
#include "shell/ui/main_window_bar.h"
#include "shell/ui/sheet_windows.h"

namespace main_form_test {
namespace {

class RecordingBar : public shell::MainWindowBar {
 public:
  explicit RecordingBar(shell::MainForm& form) : form_(form) {
    for (std::int32_t type : {shell::sheet::Network, shell::sheet::Route, shell::sheet::Segments,
                              shell::sheet::Objects, shell::sheet::Geology, shell::sheet::PlanView,
                              shell::sheet::ProfileView}) {
      auto* button = new QToolButton(&window);
      button->setCheckable(true);
      buttons[type] = button;
    }
  }

  QWidget& MainWindowWidget() override { return window; }
  QToolButton* GroupButton(std::int32_t type) override {
    const auto it = buttons.find(type);
    return it == buttons.end() ? nullptr : it->second;
  }
  int HelpSheetNumber() override { return number; }
  void SetHelpSheetNumber(int n) override { number = n; }
  void SetHelpSheetTitle(const std::string& t) override { title = t; }
  void FollowFrame() override { ++framesFollowed; }
  void CloseDesktop() override {
    ++desktopCloses;
    form_.CloseDesktop();
  }

  QWidget window;
  std::map<std::int32_t, QToolButton*> buttons;
  int number = 0;
  std::string title;
  int framesFollowed = 0;
  int desktopCloses = 0;

 private:
  shell::MainForm& form_;
};

TEST_F(DataFolder, SheetWindowsReachTheMainWindowThroughTheirBarOnly) {
  ensureQtApplication();
  auto run = startWith();
  run->addProject(1, "Osiedle");
  run->form->OpenDesktop();
  ASSERT_NE(run->app.form.DesktopOpen, 0);
  RecordingBar bar(*run->form);
  shell::MainSheetWindows sheets(run->app, *run->form, bar);
  // Made without the main window: no help overlay, guide, settings sheets or
  // listings, and the sheets still open and close.
  forms::SheetFormBase route(sheets, forms::SheetKind::Route, "FormTrasa");
  sheets.RegisterSheet(shell::sheet::Route, &route);

  sheets.commands().ShowOrFocusSheet(shell::sheet::Route);
  ASSERT_TRUE(route.isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&route));
  QToolButton* button = bar.buttons[shell::sheet::Route];
  EXPECT_TRUE(button->isChecked());
  EXPECT_EQ(button->toolTip().toStdString(), "Zamknięcie grupy TRASA <Alt + T>");
  // The sheet is placed after the bar has taken its frame, and a data
  // sheet coming to the front closes the desktop.
  EXPECT_GE(bar.framesFollowed, 1);
  EXPECT_EQ(bar.desktopCloses, 1);
  EXPECT_EQ(run->app.form.DesktopOpen, 0);
  EXPECT_FALSE(bar.window.property("shadeSilver").toBool());
  EXPECT_EQ(run->app.form.SheetType, shell::sheet::Route);

  route.close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(button->isChecked());
  EXPECT_EQ(button->toolTip().toStdString(), "Otwarcie grupy TRASA <Alt + T>");
  // Nothing is open on the main window any more: it turns silver.
  EXPECT_TRUE(bar.window.property("shadeSilver").toBool());
  // The other group buttons stayed as they were.
  for (const auto& [type, other] : bar.buttons)
    if (type != shell::sheet::Route) EXPECT_FALSE(other->isChecked()) << type;

  // The help sheet number and title of the tool strip are the bar's.
  sheets.SetSheetNumber(4);
  EXPECT_EQ(bar.number, 4);
  EXPECT_EQ(sheets.SheetNumber(), 4);
  sheets.SetSheetTitle("Trasa");
  EXPECT_EQ(bar.title, "Trasa");
  sheets.RegisterSheet(shell::sheet::Route, nullptr);
}

}  // namespace
}  // namespace main_form_test
