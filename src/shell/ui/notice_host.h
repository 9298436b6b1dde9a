#pragma once
// What the dialogs, the wait notice and the status hint need to know of the
// windows around them. The main window fills it in; each member has a
// default that works without one (tests, start-up before the main window).

#include <QApplication>
#include <QWidget>
#include <functional>

#include "shell/notice_rules.h"

namespace shell {

struct NoticeHost {
  // The main window; null before it exists.
  std::function<QWidget*()> mainWindow = [] { return static_cast<QWidget*>(nullptr); };
  // The window the user works in now.
  std::function<QWidget*()> activeForm = [] { return QApplication::activeWindow(); };
  // The main window's desktop is open (notices are then drawn on it).
  std::function<bool()> desktopOpen = [] { return false; };
  // A data-entry form or a preview: notices are drawn on it.
  std::function<bool(const QWidget*)> isSheet = [](const QWidget*) { return false; };
  // The drawing pane of the plan or profile preview; null for other windows.
  std::function<QWidget*(const QWidget*)> drawingPane = [](const QWidget*) {
    return static_cast<QWidget*>(nullptr);
  };
  // The training demonstration runs: the wait notice stays hidden.
  std::function<bool()> demoRunning = [] { return false; };
  // The switches "P1".."P4" of the configuration table.
  std::function<HintSwitches()> hintSwitches = [] { return HintSwitches{}; };
};

}  // namespace shell
