#pragma once
// The main window's side of the working sheets: where a sheet opens and
// which sheets give way to it, the group buttons' toggles, F11, the
// captions of every sheet, the repaint of their grids, the "Auto" command,
// the auto-advance switches, the shared copy questions and the main
// window's shade. The windows themselves are reached through SheetWindows,
// which the main window implements over the forms and tests record.

#include <cstdint>
#include <string>
#include <vector>

#include "database/services/settings_sheet_services.h"
#include "shell/main_form_state.h"

namespace shell {

class Application;
class MainForm;

// A window's place on the screen.
struct WindowGeometry {
  int left = 0, top = 0, width = 0, height = 0;
};

// What the sheet commands need of the windows.
class SheetWindows {
 public:
  virtual ~SheetWindows() = default;
  // The sheet of that number shows (a view: its main panel shows).
  virtual bool SheetShown(std::int32_t type) = 0;
  // The sheet is the application's active window.
  virtual bool SheetIsActiveWindow(std::int32_t type) = 0;
  virtual bool MainWindowIsActive() = 0;
  // Shown: its show handler places it; then repainted.
  virtual void ShowSheet(std::int32_t type) = 0;
  virtual void CloseSheet(std::int32_t type) = 0;
  virtual void FocusSheet(std::int32_t type) = 0;
  virtual void FocusMainWindow() = 0;
  // One press of the sheet's expand button `SBTop`.
  virtual void ToggleSheetSize(std::int32_t type) = 0;
  virtual void SetSheetCaption(std::int32_t type, const std::string& caption) = 0;
  virtual void RepaintSheetGrids(std::int32_t type) = 0;
  // The segments sheet stands on its trench page.
  virtual bool SegmentsTrenchPageActive() = 0;
  // The route-change report window.
  virtual bool RouteChangeReportShown() = 0;
  virtual void FocusRouteChangeReport() = 0;
  virtual void CloseRouteChangeReport() = 0;
  // The main window silver (nothing open on it) or in its button face.
  virtual void SetMainFormShade(bool silver) = 0;
  // The help sheet number `NrArkusza`.
  virtual void SetHelpSheetNumber(int number) = 0;
  // Where the sheet and the main window stand; the sheet's expand button
  // reads "Zwiń".
  virtual WindowGeometry SheetGeometry(std::int32_t type) = 0;
  virtual void SetSheetGeometry(std::int32_t type, const WindowGeometry& geometry) = 0;
  virtual bool SheetExpanded(std::int32_t type) = 0;
  // A preview window maximised, and made so.
  virtual bool SheetMaximised(std::int32_t type) {
    (void)type;
    return false;
  }
  virtual void MaximiseSheet(std::int32_t type) { (void)type; }
  virtual WindowGeometry MainWindowGeometry() = 0;
  // The auxiliary windows that exist: the program guide.
  virtual void CloseProgramGuide() {}
};

// What the commands of the settings sheets (the drawing configuration,
// the drawing options, the table configuration) need of their windows.
class SettingsSheetWindows {
 public:
  virtual ~SettingsSheetWindows() = default;
  virtual bool SettingsSheetExists(database::SettingsSheet sheet) = 0;
  // Made on first use; false when the sheet cannot be made.
  virtual bool CreateSettingsSheet(database::SettingsSheet sheet) = 0;
  // Its main panel (page or tab control) shows, in the sheet or docked in
  // a preview window.
  virtual bool SettingsPanelShown(database::SettingsSheet sheet) = 0;
  virtual void ShowSettingsSheet(database::SettingsSheet sheet) = 0;
  // The sheet itself is the active window (and shows).
  virtual bool SettingsSheetIsActiveWindow(database::SettingsSheet sheet) = 0;
  virtual void CloseSettingsSheet(database::SettingsSheet sheet) = 0;
  // The preview window its panel is docked in, or the sheet, focused.
  virtual void FocusSettingsSheet(database::SettingsSheet sheet) = 0;
  // One press of its "Zwiń" / "Rozwiń".
  virtual void ToggleSettingsSheetSize(database::SettingsSheet sheet) = 0;
  virtual void FocusProjectGrid() = 0;
};

// The sheet types of the settings sheets and the descriptions list, as
// `CloseOtherConfigForms` and the main window's sheet type name them.
namespace config_sheet {
inline constexpr std::int32_t DrawingConfig = 11;
inline constexpr std::int32_t DrawingOptions = 12;
inline constexpr std::int32_t TableConfig = 13;
inline constexpr std::int32_t DescriptionsList = 15;
}  // namespace config_sheet

// Texts of the copy questions.
namespace sheet_text {
inline constexpr const char* CopyCaption = "Uwaga !";
inline constexpr const char* CopyUp = "Kopiowanie w górę (do końca poprzedniej wartości).";
inline constexpr const char* CopyDown = "Kopiowanie w dół (do końca następnej wartości).";
inline constexpr const char* CopyContinue = "Kontynuować ?";
inline constexpr const char* RowDeleteCaption = "Potwierdzenie usunięcia!";
inline constexpr const char* RowDelete = "Usunięty zostanie bieżący wiersz tabeli.";
inline constexpr const char* RowDeleteFinal = "Nie jest możliwe odzyskanie usuniętego wiersza.";
inline constexpr const char* DefaultsCaption = "Zmiana konfiguracji!";
inline constexpr const char* DemoCaption = "Przerwanie prezentacji!";
inline constexpr const char* DemoQuestion = "Czy przerwać wprowadzanie danych?";
}  // namespace sheet_text

// The windows that close with the sheets but are none: the auxiliary panels
// (file locations, environment panels, guide, instruction form) and the
// project check report. Their owners register here.
class AuxiliaryWindows {
 public:
  virtual ~AuxiliaryWindows() = default;
  // Closes those of its panels that are shown.
  virtual void CloseAuxPanels() {}
  // Closes the project check report window when it exists.
  virtual void CloseProjectCheckReport() {}
};

// The sheets of types 2..6, their group names.
const char* SheetGroupName(std::int32_t type);

class SheetCommands {
 public:
  SheetCommands(Application& app, MainForm& form, SheetWindows& windows);

  // --- placement ---------------------------------------------------------------
  // Called by a sheet's show handler before it shows: the auxiliary panels
  // close, the access rule "F7" closes other data sheets, and the sheet
  // takes its slot top in SheetSlots().
  void PlaceSheetForm(std::int32_t type);
  // 0 every sheet, > 0 the access rule for that sheet, < 0 all but -a; the
  // sheets closed are noted in SheetOpenMask.
  void CloseSheetsForAccess(std::int32_t a);
  // Brings back the sheets of the mask's bits, network first.
  void OpenSheetsByMask(std::uint32_t mask);
  SheetSlotArray& SheetSlots();
  std::int32_t SheetTop() const;
  std::int32_t SheetHeight() const;
  // The file-locations sheet, the instruction form, the guide and the
  // environment panels, those that are shown.
  void CloseAuxPanels();
  // An owner of such windows comes and goes.
  void AddAuxiliaryWindows(AuxiliaryWindows* windows);
  void RemoveAuxiliaryWindows(AuxiliaryWindows* windows);

  // --- commands of the main window ---------------------------------------------
  // A group button or its Alt+letter: open the sheet (after a project and
  // a profile are there), focus it, or close it.
  void SheetToggle(std::int32_t type);
  // The sheet brought to the front, opened first when it is closed.
  void ShowOrFocusSheet(std::int32_t type);
  // F11: the active sheet expands or collapses. The settings sheets come
  // first, in the order drawing configuration, drawing options, table
  // configuration: the first that exists is the only one considered, and
  // its button is pressed only while it shows and is active.
  void ExpandActiveSheet();
  // Ctrl+F9, Ctrl+F10, Ctrl+F11: nothing without a project; the sheet made
  // on first use and shown, closed when it is the active window, else the
  // window that holds its panel focused.
  void SettingsSheetCommand(database::SettingsSheet sheet);
  // Closes the settings sheets whose panels show, but the one of `type`
  // (0: all of them).
  void CloseOtherConfigForms(std::int32_t type);
  void SetSettingsWindows(SettingsSheetWindows* windows) { settings_ = windows; }
  // Ctrl+/ ("Auto"): the automatic values in the empty cells shown or not.
  void ToggleShowAutoValues();
  // Flips the sheet's "K2".."K6" and rebuilds the captions. The caller
  // swallows the key that asked for it.
  void ToggleAutoAdvance(std::int32_t type);

  // --- the arrangement kept between runs ("CONFIG4.DB") ---------------------------
  // Which sheets are open and expanded, the main window's place, and with
  // `sheetPositions` the sheets' places as well.
  void SaveWindowLayout(bool sheetPositions);
  // The sheets back in their places and sizes; at start-up the sheets open
  // at the last close reopen only when "T10" > 0 and "W5" = 2, otherwise
  // always.
  void RestoreWindowLayout(bool atStartup);

  // --- captions and grids ---------------------------------------------------------
  std::string BuildSheetCaption(const std::string& name);
  // The main window's and every shown sheet's caption; the shown sheets'
  // tables re-read unless they are being edited.
  void RefreshSheetCaptions();
  void RepaintSheetGrids();

  // --- questions -------------------------------------------------------------------
  bool ConfirmCopyUp();
  bool ConfirmCopyDown();
  // "Potwierdzenie usunięcia!": Ctrl+Del on a row whose table asks nothing
  // itself; true on Tak.
  bool ConfirmRowDelete();
  // Before the settings forms take (`take`) or store their defaults of
  // `what`: asked only when "P4" = 1.
  bool ConfirmConfigDefaults(bool take, const std::string& what);
  // After it: the hint naming the set of the network kind; taken defaults
  // mark the topic modified.
  void ReportConfigDefaults(bool taken, const std::string& what);

  // --- Esc on the main window ----------------------------------------------------------
  // Stops the demonstration (after asking), drops every pending edit of
  // the user's tables and the templates, hides the entry helpers of the
  // sheets and the status hint.
  void CancelCommand();

  // --- the main window's shade and focus ---------------------------------------------
  void UpdateMainFormShade();
  void SetMainFormShade(bool silver) { windows_.SetMainFormShade(silver); }
  void FocusCurrentSheet();

 private:
  std::int32_t accessRule() const;
  Application& app_;
  std::vector<AuxiliaryWindows*> auxiliary_;
  MainForm& form_;
  SheetWindows& windows_;
  SettingsSheetWindows* settings_ = nullptr;
};

}  // namespace shell
