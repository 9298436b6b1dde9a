#pragma once
// What a data-entry form asks of the main window while it opens, activates,
// closes, changes its page and explains itself. The shell implements it over
// its main window; the form tests use a recorder.

#include <cstdint>
#include <string>

#include "database/services/status_hint.h"
#include "forms/sheet_form_rules.h"

namespace forms {

class SheetHost {
 public:
  virtual ~SheetHost() = default;

  // --- placement ------------------------------------------------------------
  // The caption of a sheet from its group name ("TRASA").
  virtual std::string BuildSheetCaption(const std::string& groupName) = 0;
  // Closes the auxiliary panels, applies the open-form rule and gives the
  // kind its slot top in SheetSlots().
  virtual void PlaceSheetForm(SheetKind kind) = 0;
  virtual SheetSlotTable& SheetSlots() = 0;
  // Top of the sheets, just below the main window's bar.
  virtual std::int32_t SheetTop() = 0;
  // Collapsed height of a sheet: 250, or 332 on screens at least 701 high.
  virtual std::int32_t SheetHeight() = 0;
  virtual int MainWindowLeft() = 0;
  // Configuration values T1 (docking) and F8 (expansion when docked).
  virtual std::int32_t SheetDocking() = 0;
  virtual std::int32_t SheetExpansion() = 0;

  // --- the group button of the kind: down while the form is open ------------
  virtual void SetGroupButton(SheetKind kind, bool down, const std::string& hint) = 0;

  // --- activation and closing -------------------------------------------------
  // Closes the project desktop when it is open.
  virtual void CloseDesktop() = 0;
  virtual bool HelpOverlayExists() = 0;
  // Closes the settings forms other than the given sheet type (0: all).
  virtual void CloseOtherConfigForms(int sheetType) = 0;
  virtual void CloseAuxPanels() = 0;
  virtual std::int32_t ActiveSheetKind() = 0;
  virtual void SetActiveSheetKind(std::int32_t kind) = 0;
  virtual std::int32_t PreviousSheetKind() = 0;
  virtual void SetPreviousSheetKind(std::int32_t kind) = 0;
  // Colours the main window by whether any sheet is open.
  virtual void UpdateMainFormShade() = 0;

  // --- page and help ---------------------------------------------------------
  // The help page number `NrArkusza`.
  virtual void SetSheetNumber(int number) = 0;
  virtual int SheetNumber() = 0;
  // The main window's `LabelArkusz`: the title of the help page shown.
  virtual void SetSheetTitle(const std::string& title) = 0;
  virtual void ShowStatusHint(database::HintKind kind, const std::string& text) = 0;
  virtual void HideStatusHint() = 0;

  // --- grids -------------------------------------------------------------------
  virtual bool ShowAutoValues() = 0;
  virtual void SetShowAutoValues(bool show) = 0;
  // Repaints the grids of every visible data-entry form.
  virtual void RepaintSheetGrids() = 0;
  // Binds the description edits of the forms to the project's variant.
  virtual void BindDescriptionFields() = 0;
  // Flips the kind's auto-advance switch (K2..K6) and rebuilds the captions.
  virtual void ToggleAutoAdvance(SheetKind kind) = 0;
  // "Kopiowanie w dół (do końca następnej wartości)." / "... w górę ...":
  // true on Tak.
  virtual bool ConfirmCopyDown() = 0;
  virtual bool ConfirmCopyUp() = 0;
  // Asked before Ctrl+Del takes a row of a table whose own rules ask
  // nothing: true on Tak. A host that cannot ask lets nothing go.
  virtual bool ConfirmRowDelete() { return false; }
  virtual void RefreshSheetCaptions() = 0;
  // True while the training demonstration types into the sheets: the
  // windows it brings up take the activation from the sheet it types into.
  virtual bool DemoTyping() { return false; }
};

}  // namespace forms
