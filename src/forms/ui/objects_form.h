#pragma once
// The objects form "OBIEKTY": the grids in which the objects standing on or
// crossing the route of the current profile are typed (utilities, fittings,
// elements), on two sheets over the main data module's objects table. The
// rules live in the forms' core library (object_*.h); this window arranges
// the controls, paints the cells and dispatches the keys.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <array>
#include <cstdint>
#include <optional>

#include "database/services/entry_form_services.h"
#include "forms/object_cells.h"
#include "forms/object_form_rules.h"
#include "forms/object_keys.h"
#include "forms/ui/sheet_form_base.h"
#include "platform/ui/data_grid.h"
#include "windows/window_context.h"

namespace windows {
struct WindowContext;
}

namespace forms {

class TFormObiekty : public SheetFormBase, public database::ObjectsFormControls, private ObjectRecomputation {
 public:
  TFormObiekty(windows::WindowContext& app, SheetHost& host, QWidget* parent = nullptr);
  ~TFormObiekty() override;

  // --- what the data module asks (ObjectsFormControls) ------------------------
  bool SyncWithRoute() override { return CBTrasa->isChecked(); }
  int ObjectRange() override { return static_cast<int>(group_); }
  bool RepeatPreviousNode() override { return CBKontynuacja->isChecked(); }
  bool FilterObjects() override { return CBObiektyAll->isChecked(); }
  void ArrangeTab() override;
  void OpenObjectLibrary() override { SBBibliotekaClick(); }
  void HideCoordinateEdit() override { EditXY->hide(); }

  // --- operations -----------------------------------------------------------------
  void FocusSheetGrid() override { FocusVisibleGrid(); }
  void ShowDescriptionVariant() override { MarkAutoValues(); }
  void FocusVisibleGrid();
  void MarkAutoValues();
  void ApplyObjectFilter();
  void UpdateLibraryButton();
  void UpdateObjectColumnCaptions();
  void SelectGroup(ObjectGroup group);  // RGZakresClick
  void TabControl1Change();
  void SelectSheet(ObjectSheet sheet);
  // A new run or topic: the first tab and the first group; a hidden sheet
  // filters the objects by its group when it shows.
  void ResetPages();
  // The catalogue of the group, below the main window's bar.
  void SBBibliotekaClick();
  // Ctrl+letter in the kind or subtype column: the group's catalogue
  // shortcut for the current object.
  void CatalogueShortcut(int field, const KeyPress& key);
  void MenuXY1Click();
  void EditXYChange();
  void Kopiuj1Click();
  void Wklej1Click();
  void SchowekRekorduPopup();
  // The field of the focused column of the visible grid (-1: none), and the
  // focus moved to a field's column (auto-advance, a new record).
  int SelectedFieldNumber() { return selectedFieldNumber(); }
  void FocusField(int fieldNumber);
  // The remembered record number is forgotten after a move to another
  // profile.
  void ForgetRememberedRecord() { rememberedNr_ = 0; }

  ObjectGroup Group() const { return group_; }
  ObjectSheet Sheet() const { return static_cast<ObjectSheet>(TabControl1->currentIndex()); }
  DescriptionView View() const { return RBPlan->isChecked() ? DescriptionView::Plan : DescriptionView::Profile; }
  // The view switch set as a click sets it: the placement columns follow.
  void SetView(DescriptionView view) { (view == DescriptionView::Plan ? RBPlan : RBProfil)->setChecked(true); }
  std::int32_t RememberedNr() const { return rememberedNr_; }
  const ObjectRecordClipboard& Clipboard() const { return clipboard_; }
  // The cell context of the current state (tests read the looks through it).
  ObjectCellContext CellContext(bool formActive) const;

  // Controls under their names.
  QTabBar* TabControl1;
  // The grids and their popup menu are built when the form first shows or
  // when one of them is first reached.
  LateControl<ui::DataGrid> DBGrid1{this}, DBGrid12{this}, DBGrid11{this}, DBGrid2{this};
  QToolButton *SBUzbrojenie, *SBArmatura, *SBElementy, *SBBiblioteka;
  QCheckBox *CBObiektyAll, *CBKontynuacja, *CBTrasa;
  QRadioButton *RBPlan, *RBProfil;  // RGView
  QLabel *LabelLokalizacja, *LabelRC1, *LabelRC2, *LabelDn, *LabelPolozenie;
  std::array<QLabel*, 3> LabelUnits{};
  QLabel *InfoMb, *InfoStat, *InfoTyp, *InfoRodz, *InfoMat, *InfoDn, *InfoDw, *LabelRN1, *InfoRN1, *InfoK3, *InfoRC3,
      *InfoRC1, *InfoRC2;
  QLineEdit *DBOpis1, *DBOpis2;
  QLineEdit* EditXY;
  LateControl<QMenu> SchowekRekordu{this};
  LateControl<QAction> Kopiuj1{this}, Wklej1{this};
  QAction *Uzbr1, *Armatura1, *Elementy1, *Bloki1, *PowtPZ1, *Filtr1, *MenuXY1;

 protected:
  void PrepareSheet() override;
  void PreparePage() override { FocusVisibleGrid(); }
  int ActivePageNumber() const override;
  void AfterRefresh() override;
  void AfterClose() override {}
  bool FillHelpPage(int pageNumber, HelpPage& page) override;

 private:
  void UpdateCurrentObject() override;
  void placeCommandRow();
  void placeInfoStrip();
  void buildControls();
  void BuildLatePages() override;
  void bindGrids();
  void arrangeGrids(bool objectSheet);
  void RGViewClick();
  static ui::DataGrid::DisplayText numberText(int field);
  void updateInfoStrip();
  ui::DataGrid& visibleGrid();
  int selectedFieldNumber();
  void drawObjectCell(ui::DataGrid& grid, QPainter& painter, const QRect& rect, int column,
                      const ui::DrawCellState& state);
  void drawSideCell(ui::DataGrid& grid, QPainter& painter, const QRect& rect, int column);
  void gridKeyDown(ui::DataGrid& grid, QKeyEvent& event, bool& handled);
  void gridKeyUp();
  void rememberCurrent();
  void pastePlacedPoint(const std::string& text);
  db::Dataset& objects();

  windows::WindowContext& app_;
  database::ViewRegeneration& views_ = app_.views;
  ObjectGroup group_ = ObjectGroup::Utilities;
  std::int32_t rememberedNr_ = 0;
  ObjectRecordClipboard clipboard_;
  bool editXYBusy_ = false;
  PlanPoint referenceNode_;
  std::optional<ObjectColumnCaptions> captions_;
  int stripListener_ = 0;
  bool stripRefreshPending_ = false;  // a change under the busy flag waits to be shown
};

}  // namespace forms
