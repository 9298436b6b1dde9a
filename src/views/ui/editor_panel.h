#pragma once
// The graphical editor of a preview window: its panels (`PanelEdycja` with
// the targets, modes, operations, options, the entry grids `SGrid1` and
// `SGrid2`, the value panel `PanelEdit` and the prompt `LabelInfo`), the
// handlers that switch them, the pointing with the mouse on the panes, the
// overlay drawn over the drawing and the confirmation of an edit. What it
// decides lives in views/editor_model.h and views/editor_search.h; what it
// writes in views/editor_apply.h.

#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <memory>
#include <string>

#include "platform/ui/late_controls.h"
#include "platform/ui/radio_group.h"
#include "views/editor_context.h"
#include "views/editor_model.h"
#include "views/editor_search.h"
#include "views/viewport.h"

class QKeyEvent;
class QMouseEvent;

namespace views {

class TFormView;
using ui::LateControl;

class EditorPanel : public ui::LateControlOwner {
 public:
  explicit EditorPanel(TFormView& window);
  ~EditorPanel();

  // The application's side, set by the shell when it links the windows;
  // loads the editor settings of "CONFIG.DB" into the controls.
  void SetContext(EditorContext ctx);
  const EditorContext& Context() const { return ctx_; }
  // The state shared by both windows (a window alone has its own).
  editor::EditorPointState& Points() { return *points_; }

  // --- what the user chose ---------------------------------------------------
  editor::EditorChoice Choice() const;
  bool On() const;

  // --- handlers -----------------------------------------------------------------
  void SBEdytorClick();
  void RGTabelaClick();
  void SBLokalizacjaClick();
  void UpdateEditorPanels();
  void CBRzednaClick();
  void CBOK1Click();
  void CBZaokrClick();
  void CBox1Change();
  void CBox2Change();
  void SBBiblioteka1Click();
  void SGrid2SetEditText(int column);
  void SGrid1SetEditText();
  // Ctrl+letter in the entry grids: the catalogue shortcuts of the kind and
  // subtype cells, the status letters of "Stat."; true when the key was
  // taken.
  bool SGrid1KeyDown(QKeyEvent* event);
  bool SGrid2KeyDown(QKeyEvent* event);
  // A grid took the focus: the arrows move between its cells, not the view.
  void PanelDodaj1Enter();
  void ShowObjectInfo();
  void PB01DblClick();
  // Enter in `Edit_1`, `BBOK1`, the hold timer: applies the edit.
  void ApplyEdit();
  void TimerEnterTimer();
  void Usun1Click();
  void Usun2Click();

  // The panes' mouse while the editor is on; true when the editor took the
  // event (the pan and zoom of the pane get the rest).
  bool MouseMove(QMouseEvent* event, Pane pane);
  bool MousePress(QMouseEvent* event, Pane pane);
  bool MouseRelease(QMouseEvent* event, Pane pane);
  bool MouseDoubleClick(QMouseEvent* event, Pane pane);
  // `STView1`: the status line at the mouse position `at` of the pane, or
  // at the pointed position where the editor's search moved it.
  void ShowCursorStatus(QPoint at, Pane pane);
  // "Pomiar" with the editor off: a click marks where the measure starts;
  // the mouse then shows the distance from there.
  void MeasureFrom(QPoint at, Pane pane);
  // The overlay over the main pane.
  void PaintOverlay(QPainter& painter, Pane pane);
  // The overlay markers forgotten (nothing erased).
  void ForgetOverlay();
  // The panel shown over the top of the drawing pane, or put out of the way
  // (a zoom rectangle, the drawing dragged).
  void ShowPanel(bool shown);
  // The window's drawing pane took another size: the panel takes its share
  // of it again.
  void PaneResized();

  // Another topic is open: nothing pointed in the topic before stays
  // pointed, in the grids' pointed cells or in the value panel.
  void ForgetTopic();
  // The tool of `mode` pressed ("1. Edycja" or "2. Dodaj"); while the
  // editor is on, applied as a click on it applies it.
  void ChooseMode(editor::Mode mode);

  // The prompt refreshed with the state as it is.
  void RefreshPrompt();
  // After a move to another profile: the route point nearest to the pointed
  // position found again among the new profile's points.
  void RefindRoutePoint();

  // --- components ---------------------------------------------------------------
  // The panel and its popup menu are made when the editor first needs them
  // (the window's editor switched on, a control reached); the window's
  // shortcuts and the hold timer are made with the panel object.
  // `EdycjaScroller` is what stands on the drawing pane: it holds
  // `PanelEdycja` and scrolls it where the pane is too low or too narrow
  // for the whole panel.
  LateControl<QScrollArea> EdycjaScroller{this};
  LateControl<QFrame> PanelEdycja{this}, PanelButton{this}, PanelDodaj1{this}, PanelEdit{this}, PanelInfo{this},
      PanelPrzesun{this}, PanelB1{this};
  LateControl<ui::RadioGroup> RGTabela{this}, RGInne{this}, RGRzedne{this};
  LateControl<QToolButton> SBEdycja{this}, SBDodaj{this}, SBLokalizacja{this}, SBRzedna{this}, SBDostosuj{this},
      SBInne{this}, SBBiblioteka1{this};
  LateControl<QCheckBox> CBOK1{this}, CBZaokr{this}, CBRzedna{this}, CBPrzesun{this};
  LateControl<QGroupBox> GBZaokr{this}, GBTrasa{this}, GBUzbrojenie{this};
  LateControl<QLabel> LabelOdl{this}, LabelKt{this}, LabelAzymut{this}, Lbl1{this}, LabelEdit{this}, LabelInfo{this};
  LateControl<QComboBox> CBox1{this}, CBox2{this};
  LateControl<QTableWidget> SGrid1{this}, SGrid2{this};
  LateControl<QLineEdit> Edit_1{this};
  LateControl<QPushButton> BBOK1{this};
  QTimer* TimerEnter;
  LateControl<QMenu> EditMenu{this};
  LateControl<QAction> Usun1{this}, Usun2{this}, EdycjaDodaj1{this};
  QAction *Trasa1, *Teren1, *Uzbrojenie1, *Armatura1, *Elementy1, *Lokalizacja1, *Rzedne1, *Dostosowanie1, *Inne1,
      *Edycja1, *Dodaj1;

  // Builds the panel, once.
  void BuildLateControls() override;

  // The remembered texts of `SGrid2` columns 3..9 for targets 2, 3, 4.
  std::array<std::array<std::string, 7>, 3> objectTexts{};

 private:
  void build();
  void buildShortcuts();
  void connectHandlers();
  void connectShortcuts();
  void setOperation(editor::Operation op);
  void setTarget(int target);
  editor::ViewTransform transform() const;
  editor::ProfileRecords records() const;
  editor::PointingContext pointingContext(const editor::EditorChoice& c, const editor::ProfileRecords& r,
                                          const editor::ViewTransform& t) const;
  editor::EditorPos pointedAt(QPoint at, Pane pane) const;
  // The search of a mouse move at the pointed position.
  void searchAt(const editor::EditorChoice& c);
  // A left click that points; false when nothing valid was pointed.
  bool pointAt(const editor::EditorChoice& c);
  void fillRouteRow(const std::array<std::string, 3>& cells);
  void fillObjectRow(const std::array<std::string, 3>& cells, const std::array<std::string, 2>& headers);
  // Cells 0..2 of an entry grid, which the pointing fills.
  void clearPointedCells(QTableWidget& grid);
  // The panel as large as what it shows, but over no more than half of the
  // drawing pane and no wider than the pane; the rest of it scrolls.
  void fitToPane();
  // The size of the panel's controls as they show now.
  QSize contentSize() const;
  // A control of the panel scrolled whole into sight.
  void showInPanel(QWidget* control);
  void hint(const std::string& text);
  void hideHint();
  void focusValueEdit();
  // Where the keys go while no edit of the editor takes them.
  void focusColourGroup();
  void storeConfig(const char* field, int value);
  std::string cellText(QTableWidget* grid, int column) const;
  // The objects table stands on an element whose computed type is "RURA".
  bool currentElementIsPipe() const;
  bool busy() const;
  void repaint();
  // The focus moved between widgets of the application.
  void focusMoved(QWidget* from, QWidget* to);
  editor::CellStyle cellStyle(bool objectGrid, int column) const;
  QString routeCellDefault(int column) const;

  TFormView& w_;
  bool built_ = false;
  EditorContext ctx_;
  std::shared_ptr<editor::EditorPointState> points_;
  editor::PromptFacts facts_;
  // Target, data field and record whose stored value `Edit_1` was given.
  std::array<int, 3> editableShown_{-1, -1, -1};
  bool mouseOverActive_ = false;
  // The last click pointed on the route with no node selected to edit.
  bool nothingSelected_ = false;
  QPoint lastMouse_;
  Pane lastPane_ = Pane::Main;
  QMetaObject::Connection focusWatch_;
  bool overlayDrawn_ = false;
  // A measure start is marked ("Pomiar" with the editor off).
  bool measuring_ = false;
  bool candidateDrawn_ = false;
  // The size of the controls when the panel was last fitted to the pane.
  QSize fittedContent_;
  editor::EditorPos candidate_;
};

}  // namespace views
