#pragma once
// The program guide (Ctrl+F1): a panel of quick-access buttons under the
// main window, each bringing up the sheet, page or settings form of one task
// of the design work, and its keyboard page, a cheat sheet of the keys with
// a few live key buttons. The decisions live here; the window and the forms
// are reached through ProgramGuideWindows, which the main window implements
// and tests record.

#include <cstdint>
#include <string>

#include "shell/main_form_state.h"

namespace database {
class MessageService;
}

namespace shell {

namespace guide_text {
inline constexpr const char* Heading = "Przewodnik po programie:";
inline constexpr const char* KeyHint = "Wykaz klawiszy funkcyjnych i specjalnego znaczenia";
inline constexpr const char* KeyHintOff = "Wyłączenie wykazu klawiszy funkcyjnych i specjalnego znaczenia";
inline constexpr const char* RouteFirstCaption = "Uwaga !";
inline constexpr const char* RouteFirstLine1 = "Wprowadzanie danych należy zacząć od trasy profilu.";
inline constexpr const char* RouteFirstLine2 = "Wszystkie obiekty określane są względem trasy.";
// The height of the keyboard page when it shows.
inline constexpr int KeyboardPageHeight = 460;
// The wait before "Wykorzystanie klawiatury" opens the page on a guide it
// has just shown.
inline constexpr int KeyboardPageDelayMs = 200;
}  // namespace guide_text

// The quick-access buttons and the live keys of the keyboard page.
enum class GuideButton {
  SBStart,
  SBCfgTab,
  SBParametryProjektu,
  SBParametryProfilu,
  SBDWG1,
  SBDWG2,
  SBDWG3,
  SBOpcje1,
  SBOpcje2,
  SBTabela1,
  SBTabela2,
  SBTrasa1,
  SBTrasa2,
  SBTrasa3,
  SBTrasa4,
  SBTrasa5,
  SBUzbrojenie1,
  SBUzbrojenie2,
  SBObiekty1,
  SBObiekty2,
  SBObiekty3,
  SBZakres1,
  SBZakres2,
  SBViewPlan,
  SBViewProfil,
  SBKey,
  // The keyboard page.
  SBF1,
  SBF2,
  SBF3,
  SBF4,
  SBF5,
  SBF6,
  SBF7,
  SBF8,
  SBF9,
  SBF10,
  SBF11,
  SBF12,
  SBESC1,
  SBESC2,
};

// Commands of the main window and of the popup menus that the guide runs.
enum class GuideCommand {
  WorkstationConfiguration,  // "Konfiguracja stanowiska ..."
  DrawingConfiguration,      // Ctrl+F9
  DrawingOptions,            // Ctrl+F10
  TableConfiguration,        // Ctrl+F11
  AddProject,                // the desktop's "Dodaj"
  F1,                        // the help overlay switch
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F11,      // expand or collapse the active sheet
  Desktop,  // the "PROJEKT" button
};

class ProgramGuideWindows {
 public:
  virtual ~ProgramGuideWindows() = default;
  // --- the guide ------------------------------------------------------------------
  virtual bool GuideExists() = 0;
  // Made with the keyboard page hidden and its first tab active.
  virtual void CreateGuide() = 0;
  virtual bool GuideShown() = 0;
  // Shown under the main window: caption, the settings forms closed, the
  // start-up status texts hidden, the place centred on the main window.
  virtual void ShowGuide() = 0;
  // Closing frees it and brings the main window to the front.
  virtual void CloseGuide() = 0;
  virtual void RepaintGuide() = 0;
  virtual void Pause(int milliseconds) = 0;
  virtual bool KeyboardPageShown() = 0;
  // The page shown (at `height`) or hidden; `SBKey` down or up with `hint`.
  virtual void ShowKeyboardPage(bool shown, int height, const std::string& hint) = 0;
  // --- the main window ----------------------------------------------------------------
  virtual void OpenDesktop() = 0;
  virtual void FocusMainWindow() = 0;
  virtual void RepaintMainWindow() = 0;
  virtual void RunCommand(GuideCommand command) = 0;
  // --- sheets ---------------------------------------------------------------------------
  // Focused when visible, else opened with its main-window button (the
  // views: the plan shown, the profile with "Profil").
  virtual void ShowOrFocusSheet(std::int32_t type) = 0;
  // The page of a data sheet (with its page-change handling) or of a
  // settings form (sheet types 11, 12, 13; with its tab-change handling).
  virtual void SelectSheetPage(std::int32_t type, int page) = 0;
  // The objects form's object group (0 utilities, 1 fittings, 2 elements).
  virtual void SelectObjectGroup(int group) = 0;
  // The network form's grid of its page focused.
  virtual void FocusNetworkGrid() = 0;
  // Rows of the route table of the current profile.
  virtual int RouteRowCount() = 0;
  // A new row of the profile table.
  virtual void AppendProfileRow() = 0;
};

class ProgramGuide {
 public:
  ProgramGuide(MainFormState& form, ProgramGuideWindows& windows, database::MessageService& messages);

  // Ctrl+F1 and "Szybki dostęp": made on first use, closed when shown,
  // else shown.
  void CF11Click();
  // "Wykorzystanie klawiatury": the guide with its keyboard page, or the
  // guide closed when it shows.
  void Klawiatura1Click();
  void ButtonClick(GuideButton button);
  // `SBKey`: the keyboard page on or off.
  void SBKeyClick();

 private:
  // The three quick-access steps to the desktop.
  void desktopStep();
  // False (after the message) while the route has fewer than two points.
  bool routeEntered();
  void objectsPage(int group, int tab);

  MainFormState& form_;
  ProgramGuideWindows& windows_;
  database::MessageService& messages_;
};

}  // namespace shell
