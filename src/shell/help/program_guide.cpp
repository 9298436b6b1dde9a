/*
 * Runs the program guide window: shows or closes it, switches its keyboard page, and turns its
 * buttons into calls that open sheets, select pages or run commands. ButtonClick is the central
 * dispatcher and leans on small helpers for the recurring sequences. Whether the guide or its
 * keyboard page is showing is asked of the windows interface each time, so the toggles follow the
 * real state. Buttons for object pages first pass a check that a route has been entered.
 */
#include "shell/help/program_guide.h"

#include "database/services/message_service.h"
#include "shell/help/help_overlay.h"

namespace shell {

ProgramGuide::ProgramGuide(MainFormState& form, ProgramGuideWindows& windows, database::MessageService& messages)
    : form_(form), windows_(windows), messages_(messages) {}

// A toggle that makes the guide on first use, so the shown state is only asked of an existing
// window.
void ProgramGuide::CF11Click() {
  if (!windows_.GuideExists()) windows_.CreateGuide();
  if (windows_.GuideShown())
    windows_.CloseGuide();
  else
    windows_.ShowGuide();
}

// Toggles the guide like CF11Click, but opening it also leads on to the keyboard page after a
// short pause.
void ProgramGuide::Klawiatura1Click() {
  if (!windows_.GuideExists()) windows_.CreateGuide();
  if (windows_.GuideShown()) {
    windows_.CloseGuide();
    return;
  }
  windows_.ShowGuide();
  // Painted before the pause, so the guide is visible while the delay runs.
  windows_.RepaintGuide();
  windows_.Pause(guide_text::KeyboardPageDelayMs);
  // The pause lets events run: the guide may be gone again.
  if (windows_.GuideExists() && !windows_.KeyboardPageShown()) SBKeyClick();
}

// A plain toggle: callers that want one particular state must test KeyboardPageShown first. The
// hint changes along with the page, so it fits what the next click will do.
void ProgramGuide::SBKeyClick() {
  if (windows_.KeyboardPageShown())
    windows_.ShowKeyboardPage(false, guide_text::KeyboardPageHeight, guide_text::KeyHint);
  else
    windows_.ShowKeyboardPage(true, guide_text::KeyboardPageHeight, guide_text::KeyHintOff);
}

// With the desktop open the guide gives way to it; with the desktop closed it is opened and the
// guide is left alone. Either way the main window ends up focused.
void ProgramGuide::desktopStep() {
  if (form_.DesktopOpen)
    windows_.CloseGuide();
  else
    windows_.OpenDesktop();
  windows_.FocusMainWindow();
}

bool ProgramGuide::routeEntered() {
  // Two rows are the minimum: with 0 or 1 the message appears and the caller must stop.
  if (windows_.RouteRowCount() >= 2) return true;
  messages_.ShowMessageBox(guide_text::RouteFirstCaption, guide_text::RouteFirstLine1, guide_text::RouteFirstLine2,
                           database::MessageLogging::NotLogged);
  return false;
}

// The route check comes before anything opens, so a refusal leaves the sheets untouched. The sheet
// is brought up first, then the group, then the tab within it.
void ProgramGuide::objectsPage(int group, int tab) {
  if (!routeEntered()) return;
  windows_.ShowOrFocusSheet(sheet::Objects);
  windows_.SelectObjectGroup(group);
  windows_.SelectSheetPage(sheet::Objects, tab);
}

void ProgramGuide::ButtonClick(GuideButton button) {
  using B = GuideButton;
  // The command brings up the form, so it has to run before the page is selected; SBTabela2, for
  // instance, ends on page 1 of the table configuration.
  auto settings = [this](GuideCommand command, std::int32_t type, int page) {
    windows_.RunCommand(command);
    windows_.SelectSheetPage(type, page);
  };
  auto dataPage = [this](std::int32_t type, int page) {
    windows_.ShowOrFocusSheet(type);
    windows_.SelectSheetPage(type, page);
  };
  switch (button) {
    case B::SBStart:
      // The desktop is dealt with first, so the configuration command runs with the main window
      // already focused.
      desktopStep();
      windows_.RunCommand(GuideCommand::WorkstationConfiguration);
      windows_.RepaintMainWindow();
      break;
    case B::SBCfgTab:
    case B::SBParametryProjektu: desktopStep(); break;
    case B::SBParametryProfilu:
      // Page 2 of the network sheet, the same one that help number 7 explains (7 - 5 = 2).
      dataPage(sheet::Network, 2);
      windows_.FocusNetworkGrid();
      break;
    case B::SBDWG1: settings(GuideCommand::DrawingConfiguration, settings_sheet::DrawingConfiguration, 0); break;
    case B::SBDWG2: settings(GuideCommand::DrawingConfiguration, settings_sheet::DrawingConfiguration, 1); break;
    case B::SBDWG3: settings(GuideCommand::DrawingConfiguration, settings_sheet::DrawingConfiguration, 2); break;
    case B::SBOpcje1: settings(GuideCommand::DrawingOptions, settings_sheet::DrawingOptions, 0); break;
    case B::SBOpcje2: settings(GuideCommand::DrawingOptions, settings_sheet::DrawingOptions, 1); break;
    case B::SBTabela1: settings(GuideCommand::TableConfiguration, settings_sheet::TableConfiguration, 0); break;
    case B::SBTabela2: settings(GuideCommand::TableConfiguration, settings_sheet::TableConfiguration, 1); break;
    case B::SBTrasa1: dataPage(sheet::Route, 0); break;
    case B::SBTrasa2: dataPage(sheet::Route, 1); break;
    // From here the Trasa buttons move on to the segments sheet, so its page count starts again at
    // 0.
    case B::SBTrasa3: dataPage(sheet::Segments, 0); break;
    case B::SBTrasa4: dataPage(sheet::Segments, 1); break;
    case B::SBTrasa5: dataPage(sheet::Segments, 2); break;
    case B::SBUzbrojenie1: objectsPage(0, 0); break;
    case B::SBUzbrojenie2: objectsPage(0, 1); break;
    case B::SBObiekty1: objectsPage(1, 0); break;
    case B::SBObiekty2:
    // Both buttons lead to the first tab of group 2.
    case B::SBObiekty3: objectsPage(2, 0); break;
    case B::SBZakres1:
      dataPage(sheet::Network, 0);
      windows_.FocusNetworkGrid();
      // Appended last, once page 0 is selected and its grid has the focus.
      windows_.AppendProfileRow();
      break;
    case B::SBZakres2:
      desktopStep();
      windows_.RunCommand(GuideCommand::AddProject);
      break;
    case B::SBViewPlan:
    case B::SBF9: windows_.ShowOrFocusSheet(sheet::PlanView); break;
    case B::SBViewProfil:
    case B::SBF10: windows_.ShowOrFocusSheet(sheet::ProfileView); break;
    case B::SBKey: SBKeyClick(); break;
    // Twice: whichever way the overlay goes first, its switch-on closes the
    // guide, and the overlay ends as it was.
    case B::SBF1:
      windows_.RunCommand(GuideCommand::F1);
      windows_.RunCommand(GuideCommand::F1);
      break;
    case B::SBF2: windows_.RunCommand(GuideCommand::F2); break;
    case B::SBF3: windows_.RunCommand(GuideCommand::F3); break;
    case B::SBF4: windows_.RunCommand(GuideCommand::F4); break;
    case B::SBF5: windows_.RunCommand(GuideCommand::F5); break;
    case B::SBF6: windows_.RunCommand(GuideCommand::F6); break;
    case B::SBF7: windows_.RunCommand(GuideCommand::F7); break;
    case B::SBF8: windows_.RunCommand(GuideCommand::F8); break;
    case B::SBF11: windows_.RunCommand(GuideCommand::F11); break;
    case B::SBF12: windows_.RunCommand(GuideCommand::Desktop); break;
    case B::SBESC1:
    case B::SBESC2:
      // The test makes the toggle work one way: it hides the keyboard page and does nothing when
      // the page is already hidden.
      if (windows_.KeyboardPageShown()) SBKeyClick();
      break;
  }
}

}  // namespace shell
