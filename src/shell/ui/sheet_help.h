#pragma once
// The help overlay as the main window runs it: F1 switches it on for the
// window the user works in (the main window's own three help sheets, or the
// active data sheet's page) and off again; a change of the help sheet
// number `NrArkusza` while it is on shows that sheet's callouts. The
// callouts are one set of controls, moved onto whichever window explains
// itself.

#include <memory>

#include "forms/sheet_form_rules.h"

namespace forms {
class HelpCallouts;
}

namespace shell {

class MainSheetWindows;
class TFormMain;

// The callouts of the main window's help sheets 1..3; false for any other
// sheet number (the overlay is left as it is).
bool MainWindowHelpPage(int sheetNumber, forms::HelpPage& page);

// The sheet number of the data sheet whose pages it numbers: 5..7 network,
// 8..11 route, 12..14 segments, 15..17 objects, 18..19 geology; 0 else.
int SheetOfHelpNumber(int helpNumber);

class SheetHelpOverlay {
 public:
  SheetHelpOverlay(TFormMain& main, MainSheetWindows& sheets);
  ~SheetHelpOverlay();

  bool On() const { return on_; }
  // F1.
  void Toggle();
  // `NrArkusza` changed.
  void SheetNumberChanged();
  forms::HelpCallouts& callouts() { return *callouts_; }

 private:
  void show();
  // The main window explains itself when it is the active window.
  void setupMainWindow();

  TFormMain& main_;
  MainSheetWindows& sheets_;
  std::unique_ptr<forms::HelpCallouts> callouts_;
  bool on_ = false;
  bool showing_ = false;
};

}  // namespace shell
