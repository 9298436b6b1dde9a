#pragma once
// The geology form TFormGeologia (FormGeologia): the sheet of the GEOLOGIA
// group in which the boreholes ("ODWIERTY") and the soil-layer lines
// ("WARSTWY") of the current profile are typed. Its grids edit the main data
// module's borehole and layer tables (DSOdwierty, DSWarstwy); the side
// panels edit the seven layers of a borehole and the seven further points of
// a layer line, which the form packs into the record's text fields. The
// rules live in forms/geology_*.h; the form draws and routes the keys.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <functional>

#include "database/services/entry_form_services.h"
#include "forms/geology_keys.h"
#include "forms/geology_options.h"
#include "forms/geology_panels.h"
#include "forms/ui/sheet_form_base.h"
#include "platform/db/handler_chain.h"
#include "platform/ui/data_grid.h"

class QKeyEvent;

namespace windows {
struct WindowContext;
}

namespace forms {

// What the form reaches of the other windows.
struct GeologyFormLinks {
  // Whether a window Ctrl+Tab may go to is shown, and the move there.
  std::function<bool(GeologyNeighbour)> NeighbourVisible;
  std::function<void(GeologyNeighbour)> FocusNeighbour;
  // Shift+Ctrl+Tab with no other window shown.
  std::function<void()> OpenObjectsForm;
};

class TFormGeologia : public SheetFormBase, public database::GeologyFormLabels {
 public:
  TFormGeologia(windows::WindowContext& app, SheetHost& host, GeologyFormLinks links = {}, QWidget* parent = nullptr);
  ~TFormGeologia() override;

  // --- components --------------------------------------------------------------
  // The page tabs, the popup menu and the shortcuts are made with the form;
  // the controls on the pages when the form first shows or when one of them
  // is first reached (BuildPages()).
  QTabWidget* PageControl1;
  QWidget *TabOdwierty, *TabWarstwy;
  LateControl<ui::DataGrid> DBGrid1{this}, DBGrid2{this};
  // The borehole panel: its title (the designation), depths and names.
  LateControl<QWidget> PanelOdwiert{this};
  LateControl<QLabel> LabelOzn{this};
  LateControlArray<QLineEdit, kPackedSlotCount> ZO{this}, OO{this};
  // The layer panel: locations, levels, designations of the further points.
  LateControl<QWidget> PanelPunkty{this};
  LateControlArray<QLineEdit, kPackedSlotCount> OP{this}, RP{this}, LP{this};
  // Display options.
  LateControl<QCheckBox> CB1703{this}, CB1704{this}, CB1705{this}, CB1706{this}, CB1707{this};
  LateControl<QGroupBox> RG2{this}, RG3{this};
  LateControlArray<QRadioButton, 2> RG2Items{this}, RG3Items{this};
  LateControl<QComboBox> ComboBox2{this}, ComboBox3{this};
  // The grids' popup menu and the hidden menu items.
  QMenu* SchowekRekordu;
  QAction *Kopiuj1, *Wklej1, *CtrlTab1, *ShiftCtrlTab1;

  // --- handlers ------------------------------------------------------------------
  // A panel edit changed: the column or row packed into its field.
  void ZO1Change();
  void OO1Change();
  void OP1Change();
  void RP1Change();
  void LP1Change();
  void ZO1Click();
  void OP1Click();
  void PanelOdwiertExit();
  void PanelPunktyExit();
  void DBGrid1KeyDown(QKeyEvent& event, bool& handled);
  void DBGrid2KeyDown(QKeyEvent& event, bool& handled);
  void Kopiuj1Click();
  void Wklej1Click();
  void SchowekRekorduPopup();
  void CtrlTab1Click();
  void ShiftCtrlTab1Click();
  // The display options: a check box (row 17), a level kind (row 16), a
  // call-out corner (values of rows 2 and 3); stored and drawn.
  void CB1703Click();
  void RG2Click();
  void ComboBox2Change();
  void ComboBox3Change();
  // The display options set from the project's option words.
  void LoadGeologyOptionControls();
  GeologyDisplayOptions DisplayOptions() const;

  // The panels filled from the current records (as the data modules do on
  // every move of a record).
  void SplitBoreholeLabels();
  void SplitLayerLabels();

  // 0 "ODWIERTY", 1 "WARSTWY".
  int ActivePage() const;
  ui::DataGrid* ActiveGrid() const;
  // The cursor moving on after an entry: the field selected in the borehole
  // or the layer grid (0: none), and the cursor moved to the column of field
  // N<n> of that grid.
  int SelectedFieldIndex(GeologyGrid grid);
  void FocusField(GeologyGrid grid, int fieldNumber);
  const GeologyRecordClipboard& Clipboard() const { return clipboard_; }

  // --- GeologyFormLabels ---------------------------------------------------------
  void SetBoreholeCaption(const std::string& caption) override;
  void SetBoreholeLabels(const std::array<std::string, 14>& captions) override;
  void SetLayerLabels(const std::array<std::string, 21>& captions) override;

  void FocusSheetGrid() override;

 protected:
  void PrepareSheet() override;
  // Expanded, the sheet is never lower than it is collapsed.
  int LeastExpandedHeight() override { return Host().SheetHeight(); }
  int ActivePageNumber() const override;
  bool FillHelpPage(int pageNumber, HelpPage& page) override;
  void AfterDeactivate() override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void BuildLatePages() override;
  void connectDisplayOptions();
  void storeDisplayOption(GeologyOptionStore what);
  void buildBoreholePage(QWidget* page);
  void buildLayerPage(QWidget* page);
  ui::DataGrid* makeGrid(GeologyGrid which, QWidget* parent);
  void paintCell(GeologyGrid which, ui::DataGrid& grid, QPainter& painter, const QRect& rect, int column,
                 const ui::DrawCellState& state);
  void gridKeyDown(GeologyGrid which, ui::DataGrid& grid, QKeyEvent& event, bool& handled);
  void storePanel(db::Dataset& table, int fieldNumber, const std::array<QLineEdit*, kPackedSlotCount>& edits,
                  bool namesHint);
  // Ctrl+arrow in a panel; true when the key was taken.
  bool panelKey(QLineEdit* edit, QKeyEvent& event);
  void setEditTexts(const std::array<QLineEdit*, kPackedSlotCount>& edits, const std::string* texts);
  db::Dataset& activeTable();

  windows::WindowContext& app_;
  GeologyFormLinks links_;

 public:
  const GeologyFormLinks& Links() const { return links_; }
  GeologyRecordClipboard clipboard_;
  PanelClickCounter boreholeClicks_, layerClicks_;
  bool activating_ = false;
  db::HandlerChain sourceHandlers_;
};

}  // namespace forms
