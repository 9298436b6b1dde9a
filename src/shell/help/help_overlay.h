#pragma once
// The help overlay (F1): callouts laid over the sheet the user works on.
// The help sheet number `NrArkusza` (1..30) names what is explained: the
// main window's own sheets 1..3, the print settings 4, the pages of the data
// sheets 5..19, the preview windows and their generator panel 20..22 and the
// settings forms 23..30. Switching the overlay on brings up the form and
// page of the number and lets that form place its callouts; the windows are
// reached through HelpOverlayWindows, which the main window implements and
// tests record.

#include <cstdint>
#include <vector>
#include <string>

#include "shell/main_form_state.h"

namespace shell {

namespace help_text {
inline constexpr const char* UnusedSheetTitle = "Nie wykorzystany";
}  // namespace help_text

// Sheet types of the settings forms while they are the working sheet.
namespace settings_sheet {
inline constexpr std::int32_t DrawingConfiguration = 11;
inline constexpr std::int32_t DrawingOptions = 12;
inline constexpr std::int32_t TableConfiguration = 13;
inline constexpr std::int32_t DescriptionsList = 15;
}  // namespace settings_sheet

enum class HelpTargetKind {
  None,           // numbers without a sheet: nothing is brought up
  MainWindow,     // 1..3
  PrintSettings,  // 4
  DataSheet,      // 5..19
  View,           // 20, 21
  GeneratorPanel, // 22
  SettingsForm,   // 23..30
};

struct HelpTarget {
  HelpTargetKind kind = HelpTargetKind::None;
  // The data sheet, the view or the settings form's sheet type.
  std::int32_t sheetType = 0;
  // The page (tab) to select; -1 keeps the page shown.
  int page = -1;
};

HelpTarget HelpTargetOf(int number);

class HelpOverlayWindows {
 public:
  virtual ~HelpOverlayWindows() = default;
  // --- the overlay's controls and the main window's tool strip -----------------
  virtual void CreateCallouts() = 0;
  // Takes the callouts off every window and frees them.
  virtual void FreeCallouts() = 0;
  // Takes them off the window that holds them (which is about to close).
  virtual void DetachCallouts() = 0;
  // No callout shown (all seven texts empty).
  virtual void HideCallouts() = 0;
  virtual int SheetNumber() = 0;
  virtual void ShowSheetNumber(bool shown) = 0;
  // The tool strip's button panels `PanelB0` and `PanelB1`.
  virtual void ShowToolPanels(bool panelB0, bool panelB1) = 0;
  virtual void HideGeodeticSwitch() = 0;
  virtual void CloseAuxPanels() = 0;
  virtual void SetSheetTitle(const std::string& title) = 0;
  virtual bool TerminateRequested() = 0;
  virtual void OpenDesktop() = 0;
  // --- the main window and the print settings -----------------------------------
  // The main window's own sheet routine (it does nothing unless the main
  // window is the active window).
  virtual void ExplainMainWindow(int number) = 0;
  virtual bool PrintSettingsExist() = 0;
  virtual void ClosePrintSettings() = 0;
  // Made when needed, its panel laid on the main window under the bar, its
  // show handler and sheet routine run.
  virtual void ExplainPrintSettings() = 0;
  // --- data sheets and views (sheet types 2..6, 9, 10) -----------------------------
  virtual bool SheetShown(std::int32_t type) = 0;
  // Opened with its main-window button.
  virtual void OpenSheet(std::int32_t type) = 0;
  virtual bool SheetIsActive(std::int32_t type) = 0;
  virtual void FocusSheet(std::int32_t type) = 0;
  virtual int SheetPage(std::int32_t type) = 0;
  // Selects the page (-1: the page shown) and runs the form's page-change
  // handling where the form has one for it.
  virtual void SelectSheetPage(std::int32_t type, int page) = 0;
  // The route form's terrain check box `CBTeren` cleared.
  virtual void ClearRouteTerrain() = 0;
  // The form's sheet routine for the number.
  virtual void ExplainSheet(std::int32_t type, int number) = 0;
  virtual bool GeneratorPanelDocked(std::int32_t view) = 0;
  // The docked generator panel closed (its button released and clicked).
  virtual void CloseGeneratorPanel(std::int32_t view) = 0;
  virtual void PressGeneratorButton(std::int32_t view) = 0;
  // --- settings forms (sheet types 11, 12, 13, 15) ----------------------------------
  virtual bool SettingsFormExists(std::int32_t type) = 0;
  virtual void SelectSettingsPage(std::int32_t type, int page) = 0;
  // The page the form opens on, when the form is made.
  virtual void RememberSettingsPage(std::int32_t type, int page) = 0;
  // Opened through its command of the popup menus.
  virtual void OpenSettingsForm(std::int32_t type) = 0;
  // Closes a configuration form (it stays as it is when not shown).
  virtual void CloseSettingsForm(std::int32_t type) = 0;
  // The form of the current sheet type focused (FocusCurrentSheet).
  virtual void FocusCurrentSheet() = 0;
};

class HelpOverlay {
 public:
  HelpOverlay(MainFormState& form, HelpOverlayWindows& windows);

  bool On() const { return on_; }
  // F1 and "Opis programu": switches the overlay on for the current sheet
  // number, or off.
  void F11Click();
  // `NrArkusza` changed: the overlay follows, unless this change comes from
  // a rebuild that this handler runs already.
  void NrArkuszaChange();
  // Rebuilds the overlay for the number in `NrArkusza`.
  void ShowSheetHelp();

 private:
  void showMainWindowSheet(int number);
  void showDataSheet(const HelpTarget& target, int number);
  void showView(const HelpTarget& target, int number);
  void showSettingsForm(const HelpTarget& target, int number);

  MainFormState& form_;
  HelpOverlayWindows& windows_;
  bool on_ = false;
  bool changing_ = false;
  // The configuration forms the overlay opened to explain them: they go
  // with the overlay, as the user never asked for them.
  std::vector<std::int32_t> openedForms_;
};

}  // namespace shell
