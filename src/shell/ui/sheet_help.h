#pragma once
// The help overlay as the main window runs it: F1 switches it on for the
// window the user works in (the main window's own three help sheets, or the
// active data sheet's page) and off again; a change of the help sheet
// number `NrArkusza` while it is on shows that sheet's callouts. The
// callouts are one set of controls, moved onto whichever window explains
// itself. What is brought up for which number is decided by HelpOverlay;
// this class is its hands on the windows.

#include <functional>
#include <map>
#include <memory>

#include "forms/sheet_form_rules.h"
#include "shell/help/help_overlay.h"

class QWidget;

namespace forms {
class HelpCallouts;
}
namespace settings {
class SettingsSheetForm;
}

namespace shell {

class Application;
class MainSheetWindows;
class TFormMain;

// The callouts of the main window's help sheets 1..3; false for any other
// sheet number (the overlay is left as it is).
bool MainWindowHelpPage(int sheetNumber, forms::HelpPage& page);

// The sheet number of the data sheet whose pages it numbers: 5..7 network,
// 8..11 route, 12..14 segments, 15..17 objects, 18..19 geology; 0 else.
int SheetOfHelpNumber(int helpNumber);

class SheetHelpOverlay : private HelpOverlayWindows {
 public:
  SheetHelpOverlay(Application& app, TFormMain& main, MainSheetWindows& sheets);
  ~SheetHelpOverlay() override;

  bool On() const { return overlay_.On(); }
  // F1.
  void Toggle() { overlay_.F11Click(); }
  // `NrArkusza` changed.
  void SheetNumberChanged() { overlay_.NrArkuszaChange(); }
  // The desktop button and a move to another profile rebuild it.
  void Refresh() { overlay_.ShowSheetHelp(); }
  forms::HelpCallouts& callouts() { return *callouts_; }

  // How a settings form of that sheet type is opened: its command of the
  // popup menus (set by the menus' form).
  std::function<void(std::int32_t type)> openSettingsForm;

 private:
  // --- HelpOverlayWindows ---------------------------------------------------------
  void CreateCallouts() override {}
  void FreeCallouts() override;
  void DetachCallouts() override;
  void HideCallouts() override;
  int SheetNumber() override;
  void ShowSheetNumber(bool shown) override;
  void ShowToolPanels(bool panelB0, bool panelB1) override;
  void HideGeodeticSwitch() override;
  void CloseAuxPanels() override;
  void SetSheetTitle(const std::string& title) override;
  bool TerminateRequested() override;
  void OpenDesktop() override;
  void ExplainMainWindow(int number) override;
  // The print settings are the listings dialog.
  bool PrintSettingsExist() override;
  void ClosePrintSettings() override;
  void ExplainPrintSettings() override;
  bool SheetShown(std::int32_t type) override;
  void OpenSheet(std::int32_t type) override;
  bool SheetIsActive(std::int32_t type) override;
  void FocusSheet(std::int32_t type) override;
  int SheetPage(std::int32_t type) override;
  void SelectSheetPage(std::int32_t type, int page) override;
  void ClearRouteTerrain() override;
  void ExplainSheet(std::int32_t type, int number) override;
  bool GeneratorPanelDocked(std::int32_t view) override;
  void CloseGeneratorPanel(std::int32_t view) override;
  void PressGeneratorButton(std::int32_t view) override;
  bool SettingsFormExists(std::int32_t type) override { return settingsWindow(type) != nullptr; }
  void SelectSettingsPage(std::int32_t type, int page) override;
  void RememberSettingsPage(std::int32_t type, int page) override;
  void OpenSettingsForm(std::int32_t type) override;
  void CloseSettingsForm(std::int32_t type) override;
  void FocusCurrentSheet() override;

  // The drawing configuration, options and table of the main window's
  // settings sheets, and the descriptions list.
  QWidget* shownSettingsWindow(std::int32_t type) const;
  settings::SettingsSheetForm* settingsSheet(std::int32_t type) const;
  QWidget* settingsWindow(std::int32_t type) const;
  QWidget* windowOf(std::int32_t type) const;

  Application& app_;
  TFormMain& main_;
  MainSheetWindows& sheets_;
  std::unique_ptr<forms::HelpCallouts> callouts_;
  HelpOverlay overlay_;
  std::map<std::int32_t, int> rememberedPages_;
};

}  // namespace shell
