#pragma once
// The network structure form TFormSiec (FormSiec): the sheet of the SIEĆ
// group that lists the profiles of the current project. Every grid is bound
// to the main data module's profile table through DSProfile, so the main
// window's profile navigator and this form move the same cursor; every field
// edit goes to the profile table's events. The form only chooses what is
// shown, how the cells look (forms/network_cells.h), what its keys do
// (forms/network_keys.h) and keeps the work cursors on the profile the user
// stands on.

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/network_cells.h"
#include "forms/network_input.h"
#include "forms/network_keys.h"
#include "forms/ui/sheet_form_base.h"
#include "platform/ui/data_grid.h"

class QKeyEvent;

namespace windows {
struct WindowContext;
}

namespace forms {

class TFormEdit;

// What the form calls of the main window besides its sheet services; an
// empty link does nothing.
struct NetworkFormLinks {
  // The main window's network kind (CmBoxConfig item + 1).
  std::function<int()> NetworkKind;
  // After the user moved to another profile: captions, segments, previews.
  std::function<void()> RefreshAfterProfileChange;
  // The computation status clicked: the current profile recomputed unless
  // its computation is "wykonane".
  std::function<void()> ComputationStatusClick;
  // "Dodaj" in a project without profiles: profile 1.0.0 with its route.
  std::function<void(std::int32_t project)> AddFirstProfile;
  std::function<void()> ApplyRouteModel;
  // The situation plan of a project drawn again.
  std::function<void(std::int32_t project)> RegeneratePlanView;
  // The plan view's graphical editor switched off when it is on, and the
  // plan view's detail level.
  std::function<void()> SwitchPlanEditorOff;
  std::function<int()> PlanDetailLevel;
};

class TFormSiec : public SheetFormBase {
 public:
  TFormSiec(windows::WindowContext& app, SheetHost& host, NetworkFormLinks links = {}, QWidget* parent = nullptr);
  ~TFormSiec() override;

  // --- components --------------------------------------------------------------
  // The pages get their controls when the form first shows or when they
  // are first asked for (BuildPages()); until then the members of WYLOTY and
  // PARAMETRY are null.
  QTabWidget* PageControl1;
  QWidget *TabStruktura, *TabWyloty, *TabParametry;
  // STRUKTURA: reaching one of its controls builds the pages.
  LateControl<ui::DataGrid> DBGrid11{this}, DBGrid1A{this};
  LateControl<QPushButton> BDodaj{this}, BUsun{this}, BKopiuj{this};
  // WYLOTY
  QLineEdit* DBEditWylot = nullptr;
  ui::DataGrid *DBGrid12 = nullptr, *DBGrid2 = nullptr;
  // PARAMETRY
  ui::DataGrid *DBGrid13 = nullptr, *DBGrid3 = nullptr;
  // Hidden from creation on: no operation shows them.
  LateControl<ui::DataGrid> DBGrid1{this};
  LateControl<QPushButton> BObroc{this}, BSzukaj{this};
  LateControl<QToolButton> SBImport{this};

  // What the input dialog left: its text and its four numbers.
  InputDialogResult InputResult;
  // Runs the input dialog modally (tests answer it here); default exec().
  std::function<void(TFormEdit& dialog)> RunInputDialog;

  // --- handlers ------------------------------------------------------------------
  void BDodajClick();
  void BUsunClick();
  void BKopiujClick();
  void DBGrid1KeyDown(ui::DataGrid& grid, QKeyEvent& event, bool& handled);
  void DBGrid1KeyUp(ui::DataGrid& grid, QKeyEvent& event);
  void DBGrid1CellClick(ui::DataGrid& grid, int column);
  void ToggleProfileAutoValue(int field);
  void CopyProfileValue(int field, NetworkCopy copy);
  // The outlet edit and the grids attached to DSProfile again.
  void RebindGrids();
  void FocusSheetGrid() override;
  void ShowDescriptionVariant() override;

  // Gives WYLOTY and PARAMETRY their controls, once; a form that shows has
  // them.

  NetworkPage ActivePage() const;
  // The editable grid of the active page.
  ui::DataGrid* ActiveGrid() const;
  NetworkCellSettings CellSettings() const;

  // The profile table's part of the entry auto-advance: the position in the
  // record of the field selected in the active page's grid (0 for none), and
  // the focus moved to the column of a field.
  int SelectedFieldIndex() const;
  void FocusField(int fieldNumber);

 protected:
  void PrepareSheet() override;
  void PreparePage() override;
  int ActivePageNumber() const override;
  void AfterDeactivate() override;
  void AfterRefresh() override;
  bool FillHelpPage(int pageNumber, HelpPage& page) override;
  void changeEvent(QEvent* event) override;

 private:
  void build();
  void BuildLatePages() override;
  void buildStructure();
  void fixSideGridWidth(ui::DataGrid* side);
  ui::DataGrid* makeGrid(const char* name, QWidget* page, bool side);
  void addColumn(ui::DataGrid* grid, int field, const char* title, int width, Qt::Alignment alignment,
                 bool readOnly = false);
  void paintCell(ui::DataGrid& grid, QPainter& painter, const QRect& rect, int column,
                 const ui::DrawCellState& state);
  // The work cursors onto the user's profile when they stand elsewhere.
  void SyncWorkCursors();
  void afterActivate();
  void refreshOutletEdit();
  void attach(ui::DataGrid* grid);

  windows::WindowContext& app_;
  NetworkFormLinks links_;

 public:
  const NetworkFormLinks& Links() const { return links_; }
  std::vector<ui::DataGrid*> grids_;
  int outletListener_ = 0;
  QString outletText_;  // what the outlet edit shows, also before it is built
};

}  // namespace forms
