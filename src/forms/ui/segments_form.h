#pragma once
// The segments form (group "ODCINKI", Alt+D): the pipe segments of the
// current profile on three sheets, SPADEK (size, levels, slope), MATERIAŁ
// (material description and its plan offset) and WYKOPY (trench), each an
// editable grid over the main data module's segment table between read-only
// side grids, with the drawing options of the segment descriptions. The
// rules live in the forms' core library (segment_*.h); this window binds
// them to the grids, the keys and the controls.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <vector>

#include "database/services/entry_form_services.h"
#include "forms/segment_keys.h"
#include "forms/segment_options.h"
#include "forms/ui/sheet_form_base.h"
#include "forms/ui/text_fit.h"
#include "platform/ui/data_grid.h"

namespace windows {
struct WindowContext;
}

namespace forms {

// What the form asks of the main window; an empty link does nothing.
struct SegmentsFormLinks {
  // The main window's recomputations (none until the data modules exist).
  std::function<void()> RecomputeAfterSettingChange;
  std::function<void()> RecomputeProfileAfterCopy;
  // The main window's range "wszystkie" clicked.
  std::function<void()> RangeAllClick;
  // The sheets as the table events reach them; null while there are none.
  std::function<database::SheetForms*()> Sheets;
  // The data modules ask the form for its switches from Plug on; Unplug
  // takes the form back out unless another has taken its place.
  std::function<void(database::SegmentsFormControls*)> Plug;
  std::function<void(database::SegmentsFormControls*)> Unplug;
};

// A read-only description above or on a sheet; a click jumps to the field it
// describes.
class DescriptionEdit : public QLineEdit {
 public:
  explicit DescriptionEdit(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class TFormOdcinki : public SheetFormBase,
                     public SegmentsFormHost,
                     public database::SegmentsFormControls {
 public:
  TFormOdcinki(SheetHost& host, windows::WindowContext& app, SegmentsFormLinks links, QWidget* parent = nullptr);
  ~TFormOdcinki() override;

  // --- controls ---------------------------------------------------------------
  QTabWidget* PageControl1;
  QWidget *TabSpadek, *TabMaterial, *TabWykopy;
  LateControl<ui::DataGrid> DBGrid11{this}, DBGrid1{this}, DBGrid21{this};  // SPADEK: side, editable, side
  LateControl<ui::DataGrid> DBGrid12{this}, DBGrid2{this};             // MATERIAŁ
  LateControl<ui::DataGrid> DBGrid13{this}, DBGrid3{this};             // WYKOPY
  LateControl<ui::DataGrid> DBGridODn{this};                      // the project's default Dn
  LateControl<DescriptionEdit> DBEditODn{this}, DBEditOzn2{this}, DBEditOOzn1{this}, DBEditOOzn2{this};
  LateControl<QLabel> LabelProfil1{this}, LabelProfilNr{this}, LabelKierunek{this}, LabelPrzebieg{this}, LabelORC2{this}, LabelORC4{this};
  LateControl<QLabel> LabelShift{this}, LabelODn{this}, LabelRG15{this};
  LateControl<QGroupBox> RG15{this}, RGDec{this};
  LateControl<QRadioButton> RG15Dno{this}, RG15Os{this}, RG15Strop{this}, RGDec2{this}, RGDec3{this};
  LateControl<QCheckBox> CB2101{this}, CB2102{this}, CB2103{this}, CB2104{this}, CBEdycja{this};
  LateControl<QLineEdit> Edit21{this}, Edit22{this};

  // --- what the main window asks of the form ----------------------------------
  int ActivePageIndex() const { return PageControl1->currentIndex(); }
  // Selects the sheet and runs the sheet change.
  void SelectPage(int page);
  void RepaintSheetGrids();
  void FocusSheetGrid() override;
  void ShowDescriptionVariant() override;
  // Colours of the description edits; on SPADEK the focused column becomes
  // the edit code.
  void MarkAutoValues() override;
  // The drawing options of the current project into the controls.
  void LoadSegmentOptionControls();
  // The connection of the current profile ("Kolektor nr: ", ...) over the
  // sheets.
  void ShowConnection();
  // The editable grid of a sheet.
  ui::DataGrid* EditableGrid(SegmentSheet sheet) const;
  // The cursor moved on after an entry: to the column of field N<n> in the
  // active sheet's grid, when that grid has one.
  void FocusField(int fieldNumber);

  // SegmentsFormControls
  bool OutletLevelEditing() override { return CBEdycja->isChecked(); }
  int PrecisionItem() override { return RGDec3->isChecked() ? 1 : 0; }
  void SetTrenchPageVisible(bool visible) override;

  // SegmentsFormHost
  SegmentSheet ActiveSheet() override { return static_cast<SegmentSheet>(PageControl1->currentIndex()); }
  void SelectSheet(SegmentSheet sheet) override;
  int FocusedField() override;
  void RepaintSideGrids() override;
  void ToggleAutoAdvance() override;
  bool RouteFormVisible() override;
  SegmentSheetContext CellContext() override;
  bool ConfirmCopyDown() override;
  bool ConfirmCopyUp() override;
  void SelectAllProfilesRange() override;
  void RecomputeProfileAfterCopy() override;

  // Alt+E: the hidden switch of the outlet level.
  void Edycja1Click();

 protected:
  void PrepareSheet() override;
  void PreparePage() override;
  int ActivePageNumber() const override;
  void AfterRefresh() override;
  bool FillHelpPage(int pageNumber, HelpPage& page) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The captions over the grids' columns, placed from the font in use.
  std::vector<ColumnCaption> captions_;
  void BuildLatePages() override;
  void buildSheets();
  void buildOptions();
  void bindGrid(ui::DataGrid& grid, bool editable);
  void drawEditableCell(ui::DataGrid& grid, QPainter& painter, const QRect& rect, int column,
                        const ui::DrawCellState& state);
  void drawSideCell(ui::DataGrid& grid, SegmentSheet sheet, QPainter& painter, const QRect& rect, int column);
  SegmentKeyContext keyContext();
  void jumpToField(SegmentDescriptionEdit edit);
  void showDescriptions();

  void placeGrids();
  void storeDescriptionBits(bool recompute);
  void storeOptionValue(int row, const QLineEdit& edit);
  void regenerateProfile();
  bool busy() const;

  windows::WindowContext& app_;
  SegmentsFormLinks links_;

 public:
  const SegmentsFormLinks& Links() const { return links_; }
  SegmentFormMemory memory_;
  int listener_ = 0;
  bool selectingSheet_ = false;
};

}  // namespace forms
