/*
 * Turns a help sheet number into the window and page it explains, and brings that window up with
 * its callouts. Switching the overlay on and a changed number both lead to ShowSheetHelp, which
 * asks HelpTargetOf for the target and hands it to the routine for that kind of window. Those
 * routines open or select first and ask for callouts last, and they hide the callouts when the
 * window did not appear. The on_ flag gates every rebuild, and openedForms_ remembers what must be
 * closed at switch-off.
 */
#include "shell/help/help_overlay.h"

namespace shell {

// Within a paged range the page is the number less the first number of the range, so 13 gives the
// segments sheet with page 13 - 12 = 1. Numbers outside 1..30 fall through to the default target
// of kind None.
HelpTarget HelpTargetOf(int number) {
  using K = HelpTargetKind;
  if (number >= 1 && number <= 3) return {K::MainWindow, 0, -1};
  if (number == 4) return {K::PrintSettings, 0, -1};
  if (number >= 5 && number <= 7) return {K::DataSheet, sheet::Network, number - 5};
  if (number >= 8 && number <= 11) return {K::DataSheet, sheet::Route, number - 8};
  if (number >= 12 && number <= 14) return {K::DataSheet, sheet::Segments, number - 12};
  // 17 shares the objects sheet but has no page of its own, so -1 keeps whichever page is shown.
  if (number >= 15 && number <= 17) return {K::DataSheet, sheet::Objects, number == 17 ? -1 : number - 15};
  if (number >= 18 && number <= 19) return {K::DataSheet, sheet::Geology, number - 18};
  if (number == 20) return {K::View, sheet::PlanView, -1};
  if (number == 21) return {K::View, sheet::ProfileView, -1};
  if (number == 22) return {K::GeneratorPanel, 0, -1};
  if (number == 23) return {K::SettingsForm, settings_sheet::DescriptionsList, -1};
  if (number >= 24 && number <= 26) return {K::SettingsForm, settings_sheet::DrawingConfiguration, number - 24};
  if (number >= 27 && number <= 28) return {K::SettingsForm, settings_sheet::DrawingOptions, number - 27};
  if (number >= 29 && number <= 30) return {K::SettingsForm, settings_sheet::TableConfiguration, number - 29};
  return {};
}

HelpOverlay::HelpOverlay(MainFormState& form, HelpOverlayWindows& windows) : form_(form), windows_(windows) {}

void HelpOverlay::F11Click() {
  if (on_) {
    on_ = false;
    windows_.FreeCallouts();
    // A listed form may have been closed meanwhile, or be listed twice after reopening, so each is
    // checked before it is closed.
    for (const std::int32_t type : openedForms_)
      if (windows_.SettingsFormExists(type)) windows_.CloseSettingsForm(type);
    openedForms_.clear();
    windows_.ShowSheetNumber(false);
    windows_.ShowToolPanels(true, true);
    return;
  }
  windows_.CreateCallouts();
  windows_.HideGeodeticSwitch();
  windows_.CloseAuxPanels();
  // Must be set before the rebuild, because ShowSheetHelp returns at once while the flag is false.
  on_ = true;
  ShowSheetHelp();
}

void HelpOverlay::NrArkuszaChange() {
  // Bringing up a sheet can change the number again; the nested call ends here instead of starting
  // a second rebuild inside the first.
  if (changing_) return;
  changing_ = true;
  try {
    if (on_) ShowSheetHelp();
  } catch (...) {
    // Without this reset an exception would leave the flag set, and later number changes would be
    // ignored.
    changing_ = false;
    throw;
  }
  changing_ = false;
}

void HelpOverlay::ShowSheetHelp() {
  if (!on_ || windows_.TerminateRequested()) return;
  const int number = windows_.SheetNumber();
  windows_.ShowSheetNumber(true);
  windows_.ShowToolPanels(false, number == 1);
  const HelpTarget target = HelpTargetOf(number);
  switch (target.kind) {
    case HelpTargetKind::MainWindow:
    case HelpTargetKind::PrintSettings: showMainWindowSheet(number); break;
    case HelpTargetKind::DataSheet: showDataSheet(target, number); break;
    case HelpTargetKind::View:
    case HelpTargetKind::GeneratorPanel: showView(target, number); break;
    case HelpTargetKind::SettingsForm: showSettingsForm(target, number); break;
    // The callouts stay as they were placed last.
    case HelpTargetKind::None: break;
  }
}

void HelpOverlay::showMainWindowSheet(int number) {
  // The callouts come off before the window holding them closes. This happens for number 4 too,
  // where ExplainPrintSettings then brings the settings up anew.
  if (windows_.PrintSettingsExist()) {
    windows_.DetachCallouts();
    windows_.ClosePrintSettings();
  }
  if (!form_.DesktopOpen) {
    // Only the print settings open the desktop for themselves. For 1..3 the tool strip returns to
    // normal, while on_ stays true so that a later number still gets its help.
    if (number != 4) {
      // The desktop's sheets are not on the screen: nothing to explain.
      windows_.ShowSheetNumber(false);
      windows_.ShowToolPanels(true, true);
      windows_.HideCallouts();
      return;
    }
    windows_.OpenDesktop();
  }
  if (number == 4)
    windows_.ExplainPrintSettings();
  else
    windows_.ExplainMainWindow(number);
}

void HelpOverlay::showDataSheet(const HelpTarget& target, int number) {
  const std::int32_t type = target.sheetType;
  if (!windows_.SheetShown(type)) windows_.OpenSheet(type);
  // A sheet that may not open (no profile yet) has nothing to show.
  if (!windows_.SheetShown(type)) {
    windows_.HideCallouts();
    return;
  }
  // Compared before the page is selected, since afterwards the two would match. A target page of
  // -1 never counts as a change.
  const bool pageChanged = target.page >= 0 && windows_.SheetPage(type) != target.page;
  windows_.SelectSheetPage(type, target.page);
  // Numbers 9..11 are route pages 1..3; page 0, or a page that was already showing, leaves the
  // check box alone.
  if (type == sheet::Route && number >= 9 && pageChanged) windows_.ClearRouteTerrain();
  if (number == 17) {
    windows_.SetSheetTitle(help_text::UnusedSheetTitle);
    windows_.HideCallouts();
  } else {
    windows_.ExplainSheet(type, number);
  }
  if (!windows_.SheetIsActive(type)) windows_.FocusSheet(type);
}

void HelpOverlay::showView(const HelpTarget& target, int number) {
  std::int32_t view = target.sheetType;
  if (target.kind == HelpTargetKind::View) {
    if (windows_.GeneratorPanelDocked(view))
      windows_.CloseGeneratorPanel(view);
    else if (!windows_.SheetShown(view))
      windows_.OpenSheet(view);
  } else {
    // The generator panel needs a view to dock in, and its target names none, so view is still 0
    // here. The plan is taken when it is the active sheet, otherwise the profile if shown.
    if (!windows_.SheetShown(sheet::PlanView) && !windows_.SheetShown(sheet::ProfileView))
      windows_.OpenSheet(sheet::ProfileView);
    if (windows_.SheetShown(sheet::PlanView) && windows_.SheetIsActive(sheet::PlanView))
      view = sheet::PlanView;
    else if (windows_.SheetShown(sheet::ProfileView))
      view = sheet::ProfileView;
    if (view) windows_.PressGeneratorButton(view);
  }
  if (!view || !windows_.SheetShown(view)) {
    windows_.HideCallouts();
    return;
  }
  windows_.ExplainSheet(view, number);
  if (!windows_.SheetIsActive(view)) windows_.FocusSheet(view);
}

void HelpOverlay::showSettingsForm(const HelpTarget& target, int number) {
  const std::int32_t type = target.sheetType;
  if (windows_.SettingsFormExists(type)) {
    // The old type is saved before it is overwritten, and the new one must be in place before
    // FocusCurrentSheet, which focuses the form of the current type.
    form_.PreviousSheetType = form_.SheetType;
    form_.SheetType = type;
    if (target.page >= 0) windows_.SelectSettingsPage(type, target.page);
    windows_.FocusCurrentSheet();
  } else {
    // The page is stored ahead of opening because the form reads it while it is being made.
    if (target.page >= 0) windows_.RememberSettingsPage(type, target.page);
    windows_.OpenSettingsForm(type);
    // Recorded only when the form really opened here; one the user already had open takes the
    // other branch and so survives switch-off.
    if (windows_.SettingsFormExists(type)) openedForms_.push_back(type);
  }
  if (!windows_.SettingsFormExists(type)) {
    windows_.HideCallouts();
    return;
  }
  windows_.ExplainSheet(type, number);
  if (number == 23 && !windows_.SheetIsActive(type)) windows_.FocusSheet(type);
}

}  // namespace shell
