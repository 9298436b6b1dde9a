#pragma once
// The main window as the sheet windows reach it: the bar's group buttons,
// the help sheet number and title of its tool strip, the frame it stands in
// and its desktop. The main window implements it and hands it to the sheet
// windows it makes, so that these never reach the main window's controls
// themselves.

#include <QToolButton>
#include <QWidget>
#include <cstdint>
#include <string>

namespace shell {

class MainWindowBar {
 public:
  virtual ~MainWindowBar() = default;
  // The window the sheets stand under: its place, its activation, its shade
  // and the parent of the windows that belong to it.
  virtual QWidget& MainWindowWidget() = 0;
  // The group button of a sheet number; null for numbers without one.
  virtual QToolButton* GroupButton(std::int32_t type) = 0;
  // The help sheet number `NrArkusza` and the title shown beside it.
  virtual int HelpSheetNumber() = 0;
  virtual void SetHelpSheetNumber(int number) = 0;
  virtual void SetHelpSheetTitle(const std::string& title) = 0;
  // The bar's outer height taken from the window manager's frame once it is
  // known; a sheet placed before that notice would stand too high.
  virtual void FollowFrame() = 0;
  // The desktop below the bar closed.
  virtual void CloseDesktop() = 0;
};

}  // namespace shell
