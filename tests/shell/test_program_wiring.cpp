// The links the running program binds between its windows, built offscreen
// as ProgramMain builds them.

#include <gtest/gtest.h>

#include "program_windows_fixture.h"

namespace main_form_test {
namespace {

using ProgramWiringTest = ProgramWindows;

TEST_F(ProgramWiringTest, NoticesAndHandlersReachTheProgramsWindows) {
  // The lower libraries speak through the program's notices.
  EXPECT_EQ(app_->messages, &wiring_->notices().messages());
  EXPECT_EQ(app_->waitNotice, &wiring_->notices().waitNotice());
  EXPECT_EQ(app_->statusHint, &wiring_->notices().statusHint());
  EXPECT_EQ(wiring_->host().mainWindow(), forms_->FormMain.get());
  shell::MainForm& form = mainWindow().form();
  EXPECT_TRUE(form.HintTimerExpired);
  EXPECT_TRUE(form.ShowDatabaseError);
  EXPECT_TRUE(form.FetchText);
}

}  // namespace
}  // namespace main_form_test
