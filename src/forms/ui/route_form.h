#pragma once
// The route form TFormTrasa (FormTrasa): the sheet of the TRASA group in
// which the route of the current profile is typed. Its grids edit the main
// data module's route table through DSTrasa; every field edit goes to the
// route table's events and from there to the route update. The form only
// chooses what is shown, how the cells look (forms/route_cells.h) and where
// the focus goes; it answers the route table events through
// RouteTableForms and RouteFormControls.
//
// The keys of the editable grids are dispatched by DBGrid1KeyDown: it keeps
// the Down flag and the edited field's code and hands every key to
// `RouteKeys`, where the key operations of the form plug in.

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "database/services/entry_focus.h"
#include "database/services/entry_form_services.h"
#include "database/services/route_table_services.h"
#include "forms/route_cells.h"
#include "forms/route_view.h"
#include "forms/ui/sheet_form_base.h"
#include "platform/db/handler_chain.h"
#include "platform/ui/data_grid.h"

class QKeyEvent;

namespace windows {
struct WindowContext;
}

namespace forms {

// What the form reads of the main window besides its sheet services.
struct RouteFormLinks {
  // "Wsp. geodezyjne" (CBGeoXY).
  std::function<bool()> GeodeticXY;
  // The segments form shows its first page ("SPADEK").
  std::function<bool()> SegmentsFirstPage;
  // The segments form is shown.
  std::function<bool()> SegmentsVisible;
  // The objects form's "Synchronizacja z trasą": offered (true) while the
  // route form shows, unchecked and no longer offered (false) when it
  // closes with the segments form closed.
  std::function<void(bool offered)> ObjectsRouteSync;
  // Takes the form out of the places where the data modules ask it; run
  // when the form goes.
  std::function<void()> Unplug;
  // The plan view's detail level and scale factor (metres per drawing
  // unit); without a plan view 0 and 1.
  std::function<int()> PlanDetailLevel;
  std::function<double()> PlanScaleFactor;
};

class TFormTrasa : public SheetFormBase,
                   public database::RouteTableForms,
                   public database::RouteFormControls {
 public:
  TFormTrasa(windows::WindowContext& app, SheetHost& host, RouteFormLinks links = {}, QWidget* parent = nullptr);
  ~TFormTrasa() override;

  // --- components --------------------------------------------------------------
  // The grids of every page and the other controls of the pages after
  // PRZEBIEG are made when the form first shows or when a page or grid is
  // first asked for (BuildPages()); until then the members of the later
  // pages are null, and reaching a grid of PRZEBIEG builds them.
  QTabWidget* PageControl1;
  QWidget *TabPrzebieg, *TabWezly, *TabWymiary, *TabWlaczenia, *TabUwagi;
  // PRZEBIEG
  QGroupBox* RGPunkt;
  QRadioButton* RGPunktItems[3];
  QCheckBox *CBTeren, *CBProjektPZ, *CBPlanXY, *CBEditXY;
  QWidget* PanelXY;     // hidden from creation on
  LateControl<QWidget> PanelLevel{this};  // DBGrid21 and DBGrid31
  LateControl<ui::DataGrid> DBGrid11{this}, DBGrid21{this}, DBGrid31{this}, DBGrid1{this};
  QLineEdit* EditXY;
  // Top right.
  QWidget* PanelOpis;
  QLineEdit *DBEditDn, *DBEditOzn1;
  QGroupBox* RGDec;
  QRadioButton* RGDecItems[2];
  // WĘZŁY
  QToolButton* SBBiblioteka = nullptr;
  QLabel* LabelSystem = nullptr;
  ui::DataGrid *DBGrid12 = nullptr, *DBGrid2 = nullptr, *DBGrid22 = nullptr, *DBGridTyp = nullptr;
  // WYMIARY
  ui::DataGrid *DBGrid13 = nullptr, *DBGrid3 = nullptr, *DBGrid23 = nullptr;
  QToolButton* SBKomentarz1 = nullptr;
  QWidget* PanelKomentarz = nullptr;
  // WŁĄCZENIA
  ui::DataGrid *DBGrid14 = nullptr, *DBGrid4 = nullptr;
  // UWAGI
  ui::DataGrid *DBGrid15 = nullptr, *DBGrid5 = nullptr;
  // The hidden menu: its items act through their shortcuts.
  QAction *TabXY, *Punkt, *Wezel1, *Teren1, *PZ1, *MenuXY1;

  // --- the key operations of the editable grids ---------------------------------
  // Sees every key of an editable grid after the dispatcher noted it; sets
  // `handled` (or throws a silent abort) to swallow it.
  std::function<void(ui::DataGrid& grid, QKeyEvent& event, bool& handled)> RouteKeys;

  // --- handlers ------------------------------------------------------------------
  void CBPlanXYClick();
  void CBTerenClick();
  void RGPunktClick();
  void CBProjektPZClick();
  void RGDecClick();
  void ApplyGeodeticXY() override;
  void PrepareActiveSheet() override;
  void MarkAutoValues();
  void DBGrid1CellClick(ui::DataGrid& grid, int column);
  void DBGrid1KeyDown(ui::DataGrid& grid, QKeyEvent& event, bool& handled);
  void DBGrid1KeyUp(ui::DataGrid& grid, QKeyEvent& event);
  void SBBibliotekaClick();
  void DBEditDnClick();
  void DBEditOzn1Click();
  void DBGridTypKeyDown(QKeyEvent& event, bool& handled);
  void SBKomentarz1Click();
  void SetupRouteHelp();
  // The paste field has read a pasted line and hidden itself, leaving the
  // focus to the grid: the Enter the user then presses to confirm the paste
  // belongs to it and opens no cell's editor.
  void CoordinatesPasted() { pasteConfirmPending_ = true; }

  // What the form reads of the main window and its neighbours; set before
  // the form first shows.
  RouteFormLinks& Links() { return links_; }

  // Gives the pages after PRZEBIEG their controls, once; a form that shows
  // has them.

  // The page shown, the new point's kind (RGPunkt item), Mb/Odl decimals.
  RouteTab ActivePage() const;
  int NewPointKind() const;
  void SetNewPointKind(int item);
  int Decimals() const;
  // The editable grid of the active page (PRZEBIEG: the view shown).
  ui::DataGrid* ActiveGrid() const;
  // Every grid of the form, by its name.
  ui::DataGrid* Grid(const std::string& name) const;

  // The settings of the painter as the form stands.
  RouteCellSettings CellSettings() const;

  // --- RouteTableForms -----------------------------------------------------------
  database::RoutePage RouteFormPage() override;
  int RouteSelectedFieldNumber() override;
  int RoutePointKind() override { return NewPointKind(); }
  void FocusRouteField(const std::string& role) override;
  void ShowCoordinateImport(bool show) override;
  void RepaintRouteForm() override;
  bool SegmentsFirstPage() override { return links_.SegmentsFirstPage && links_.SegmentsFirstPage(); }
  std::string SymbolFileExtension() override { return ".dwg"; }
  int RouteModelItem() override;

  // --- RouteFormControls ---------------------------------------------------------
  bool SwitchChecked(database::RouteSwitch which) override;
  void SetSwitch(database::RouteSwitch which, bool enabled, bool checked) override;
  bool TakeDemoInsertMarker() override;
  void HideEntryHelpers() override;

  // --- the route table's part of the entry auto-advance --------------------------
  bool EntryFlagSet() const;
  int SelectedFieldIndex() const;
  void FocusField(int fieldNumber);

  void FocusSheetGrid() override { PrepareActiveSheet(); }
  void ShowDescriptionVariant() override;

 protected:
  void PrepareSheet() override;
  void PreparePage() override;
  int ActivePageNumber() const override;
  void AfterRefresh() override;
  void AfterClose() override;
  bool FillHelpPage(int pageNumber, HelpPage& page) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void buildCourseGrids();
  void BuildLatePages() override;
  ui::DataGrid* makeGrid(const RouteGridSpec& spec, QWidget* parent);
  void bindConnectionColumns();
  void applyDisplayFormats();
  void bindTopEdits();
  void paintCell(ui::DataGrid& grid, QPainter& painter, const QRect& rect, int column,
                 const ui::DrawCellState& state, bool side);
  void showLevelView(bool levelView);
  void attachSideGrid(bool attach);
  bool hasTerrainPoints();
  void cancelPendingInsert();
  // A pending insert on PRZEBIEG left on a column it may not stay on is
  // cancelled; true when it was.
  bool insertGuard(ui::DataGrid& grid, int fieldNumber);
  void seekSegmentOfCurrentPoint();
  void refreshTopEdits();
  void wireGrid(ui::DataGrid* grid, bool editable, bool side);

  windows::WindowContext& app_;
  RouteFormLinks links_;
  std::vector<std::pair<std::string, ui::DataGrid*>> grids_;
  // What PrepareActiveSheet and MarkAutoValues last set on the controls of
  // pages not built yet.
  bool libraryShown_ = true;
  bool pasteConfirmPending_ = false;
  QString systemText_;
  db::HandlerChain sourceHandlers_;
};

}  // namespace forms
