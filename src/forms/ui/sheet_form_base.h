#pragma once
// The tool window every data-entry form derives from: it opens, activates,
// closes and resizes as every sheet of the main window does, carries the
// expand button `SBTop`, the one-shot refresh timer, the page-change counter
// with its hint, the fitting of the grids to the form's height, the Down-key
// flag and the help overlay. A form adds its own steps through the virtual
// hooks below and keeps its rules in the forms' core library.
//
// The Qt events are mapped onto the lifecycle: a (non-spontaneous) show runs
// FormShow, activation and deactivation FormActivate and FormDeactivate, a
// close of a visible form FormClose, a resize FormResize. Each runs inside
// the event guard, so a silent abort ends it quietly.

#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "forms/sheet_form_rules.h"
#include "forms/sheet_host.h"
#include "forms/ui/help_callouts.h"
#include "platform/ui/late_controls.h"

namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
}

namespace forms {

// The controls a form builds late (BuildLatePages).
using ui::LateControl;
using ui::LateControlArray;

class SheetFormBase : public QWidget, public ui::LateControlOwner {
 public:
  // `objectName` is the form's name ("FormTrasa"). The form is a tool
  // window; `parent` (the main window) keeps it above its owner.
  SheetFormBase(SheetHost& host, SheetKind kind, const char* objectName, QWidget* parent = nullptr);
  ~SheetFormBase() override;

  SheetKind Kind() const { return kind_; }
  SheetHost& Host() { return host_; }

  // "Rozwiń" / "Zwiń" with the hint "<F11>".
  QToolButton* SBTop;
  // One shot, 10 ms, started by FormShow.
  QTimer* RefreshTimer;

  // --- lifecycle ----------------------------------------------------------------
  void FormShow();
  void FormActivate();
  void FormDeactivate();
  // Releases the button and the slot, hides the form and gives the active
  // kind back. Run by closing the form (close()).
  void FormClose();
  void FormResize();

  // Expands to the screen's bottom or collapses to SheetHeight (F11).
  void SBTopClick();
  // The button reads "Zwiń".
  bool Expanded() const;

  // The page-change handling: page number, the form's page preparation,
  // the hint off, and the counter with its Ctrl+arrow hint. A form calls it
  // from its page control's change.
  void PageControl1Change();
  int SheetChangeCount() const { return pageChanges_.count(); }
  void ResetSheetChangeCount() { pageChanges_.Reset(); }

  // The active page's number into the main window's `NrArkusza` (pages
  // without a number leave it).
  void SetSheetNumber();

  // Grids fitted to the form's height: client height less 50.
  void RegisterGrid(QWidget* grid);
  // An editable grid: fitted as well, and re-attached to its data source by
  // the refresh timer through `reattach`.
  void RegisterEditableGrid(QWidget* grid, std::function<void()> reattach);
  // A data grid: the refresh detaches it from its data source and attaches
  // it again, so that it re-reads the table.
  void RegisterEditableGrid(ui::DataGrid* grid);
  void FitGridsToHeight();
  // Repaints every registered grid (the cell painters run again).
  void RepaintGrids();
  static constexpr int kGridHeightMargin = 50;

  // The table the form edits: a pending edit or insert of it is cancelled
  // when the form is deactivated.
  void SetSheetTable(db::Dataset* table) { table_ = table; }

  // Whether the last key of an editable grid was Down: grid key handlers
  // report every key; the route table's insert handling clears it.
  void NoteGridKey(int qtKey);
  bool LastKeyWasDown() const { return lastKeyWasDown_; }
  void ClearLastKeyWasDown() { lastKeyWasDown_ = false; }

  // The form is the active window (focused cells navy, else gray).
  bool FormIsActive() const { return isActiveWindow(); }

  // The help overlay for the page number in `NrArkusza`: the callouts moved
  // onto this form, the title into `LabelArkusz`, the callouts placed.
  void SetupHelpOverlay();
  // The overlay controls every form shares (the form makes its own when
  // none is given).
  void SetHelpCallouts(HelpCallouts* callouts) { sharedCallouts_ = callouts; }
  HelpCallouts& Callouts();

  // Focuses the editable grid of the active page.
  virtual void FocusSheetGrid() {}

  // The description edits and columns show the fields of the project's
  // description variant ("Wersja") again; the main window asks every sheet
  // whenever one of them shows.
  virtual void ShowDescriptionVariant() {}

  // Gives the pages the form puts off (BuildLatePages) their controls, once.
  // A form that shows, or whose size is asked for, has them.
  void BuildPages();
  void BuildLateControls() override { BuildPages(); }
  bool PagesBuilt() const { return pagesBuilt_; }
  void setVisible(bool visible) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // --- the form's own steps -----------------------------------------------------
  // Builds the pages that are not needed until the form shows, so that
  // start-up does not wait for them.
  virtual void BuildLatePages() {}
  // Step 4 of FormShow: the form's preparation (BindDescriptionFields among
  // it), after the placement and before docking.
  virtual void PrepareSheet() {}
  // The page change's preparation (focus of the page's grid and the like).
  virtual void PreparePage() { FocusSheetGrid(); }
  // The help page number of the active page; 0 for a page without one.
  virtual int ActivePageNumber() const { return 0; }
  // After the pending edit was cancelled on deactivation.
  virtual void AfterDeactivate() {}
  // After the refresh timer re-attached the editable grids.
  virtual void AfterRefresh() {}
  // At the end of FormClose.
  virtual void AfterClose() {}
  // Fills the help page of the given number; false leaves the overlay.
  virtual bool FillHelpPage(int /*pageNumber*/, HelpPage& /*page*/) { return false; }
  // The height of the screen the form is on.
  virtual int ScreenHeight() const;
  // The least height of the expanded sheet.
  virtual int LeastExpandedHeight() { return kExpandedMinimumHeight; }

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool pagesBuilt_ = false;
  void refreshTick();
  void placeExpandButton();

  struct RegisteredGrid {
    QWidget* grid;
    std::function<void()> reattach;
  };

  SheetHost& host_;
  SheetKind kind_;
  PageChangeCounter pageChanges_;
  std::vector<RegisteredGrid> grids_;
  db::Dataset* table_ = nullptr;
  bool lastKeyWasDown_ = false;
  bool resizing_ = false;
  HelpCallouts* sharedCallouts_ = nullptr;
  std::unique_ptr<HelpCallouts> ownCallouts_;
};

}  // namespace forms
