#pragma once
// The program started as the user starts it, on a new topic, with a
// scripted user answering its windows from then on.

#include <QCoreApplication>
#include <QEvent>
#include <optional>

#include "program_windows_fixture.h"
#include "scripted_user.h"

namespace main_form_test {

class ScriptedProgram : public ProgramWindows {
 protected:
  // The windows the program let go (a closed wait notice) are gone before
  // the next step, as in the program's own event loop.
  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void SetUp() override {
    ProgramWindows::SetUp();
    ASSERT_NO_FATAL_FAILURE(start());
    QCoreApplication::instance()->removeEventFilter(&closer_);
    settle();
    user_.emplace();
  }
  void TearDown() override {
    user_.reset();
    ProgramWindows::TearDown();
  }

  std::optional<ScriptedUser> user_;
};

}  // namespace main_form_test
