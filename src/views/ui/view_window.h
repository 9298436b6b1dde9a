#pragma once
// The preview window TFormView. The program makes two, the situation plan
// (`FormViewPlan`, kind 9) and the longitudinal profile (`FormViewProfil`,
// kind 10); the kind decides which controls show, how the panes read
// positions and which generator a settings change runs. The window is a
// sheet of the main window: it takes the sheet slot of its kind, presses
// the main window's "Plan" or "Profil" button while it shows, and sets the
// help sheet number.
//
// Closing hides the window; its store, origin and zoom stay for the next
// show. A regeneration asked for while it is hidden only marks it pending,
// and the next show draws.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "database/services/settings_sheet_services.h"
#include "output/drawing_view.h"
#include "views/preview_renderer.h"
#include "output/preview_store.h"
#include "platform/db/value.h"
#include "platform/ui/radio_group.h"
#include "views/print_layout.h"
#include "views/ui/drop_down_list.h"
#include "views/ui/paint_box.h"

namespace database {
class ViewRegeneration;
}
namespace forms {
class HelpCallouts;
class SheetHost;
}
namespace output {
class TFormGDR;
}
namespace windows {
struct WindowContext;
}

namespace views {

class EditorPanel;
struct EditorContext;
class PlanOptionsPanel;
class PrintPanel;
class ViewPanes;

// Texts of the window.
namespace view_text {
inline constexpr const char* PlanCaption = "PLAN SYTUACYJNY";
inline constexpr const char* ProfileCaption = "PROFIl PODŁUŻNY";
inline constexpr const char* PlanOpenHint = "Zamknięcie podglądu Planu sytuacyjnego";
inline constexpr const char* ProfileOpenHint = "Zamknięcie podglądu Profilu podłużnego";
inline constexpr const char* PlanClosedHint = "Podgląd Planu sytuacyjnego";
inline constexpr const char* ProfileClosedHint = "Podgląd Profilu podłużnego";
// The names the main window builds the views' captions from.
inline constexpr const char* PlanSheetName = "PLAN";
inline constexpr const char* ProfileSheetName = "PROFIL";
}  // namespace view_text

// What the window asks of the main window and of its neighbours.
struct ViewWindowLinks {
  // "Wsp. geodezyjne" of the main window.
  std::function<bool()> GeodeticXY;
  // The main window's sheet buttons: 1 the desktop ("Projekt"), 2..6 the
  // data sheets.
  std::function<void(int sheet)> OpenSheet;
  // F4 of the window: the drawing file of the plan (true) or the profile.
  std::function<void(bool plan)> GenerateDrawingFile;
  // The restore-point buttons: 0 take a point, 1 back, 2 forward.
  std::function<void(int action)> RestorePoint;
  // The objects form's view switch (0 plan, 1 profile), when that form
  // exists.
  std::function<void(int item)> SetObjectsFormView;
  // The main window's window, under which the views stand.
  std::function<QWidget*()> MainWindow;
  // The copies of the plan options between the project and the defaults of
  // its network kind: the main window's confirmation and report, and the
  // kind (1..4) its list names.
  std::function<bool(bool take, const std::string& section)> ConfirmConfigDefaults;
  std::function<void(bool taken, const std::string& section)> ReportConfigDefaults;
  std::function<int()> NetworkKind;
  // The settings sheets the window docks into its `PanelView` (the drawing
  // options in the profile window, the table configuration in both): made
  // and docked with `closed` called when the sheet goes, asked whether it
  // exists, closed.
  std::function<void(database::SettingsSheet, QWidget* host, QPoint at, std::function<void()> closed)> DockSettingsSheet;
  std::function<bool(database::SettingsSheet)> SettingsSheetExists;
  std::function<void(database::SettingsSheet)> CloseSettingsSheet;
  // The drawing options form's "Precyzja" set to the item (quietly), when
  // that form exists.
  std::function<void(int item)> SetOptionsFormPrecision;
  // Whether the list of vertical descriptions exists: while the profile
  // view does not draw, its regeneration rebuilds the descriptions for the
  // list.
  std::function<bool()> DescriptionsListExists;
};

class TFormView : public QWidget {
 public:
  // `kind`: output::kPlanViewKind or output::kProfileViewKind.
  TFormView(std::uint8_t kind, windows::WindowContext& app, forms::SheetHost& host, ViewWindowLinks links);
  ~TFormView() override;

  std::uint8_t ViewKind() const { return viewKind_; }
  bool IsPlan() const { return viewKind_ == output::kPlanViewKind; }
  ViewWindowLinks& Links() { return links_; }

  // The neighbours made after the window: the other view, the generator
  // settings form, the regeneration of the previews.
  void SetOtherView(TFormView* other) { other_ = other; }
  void SetGeneratorForm(output::TFormGDR* form) { generator_ = form; }
  void SetRegeneration(database::ViewRegeneration* regeneration) { regeneration_ = regeneration; }

  // The window's preview store, which the generators fill.
  output::PreviewStore& Store() { return store_; }
  // The symbol drawings read for this window's preview and drawn by its
  // block markers; kept for the whole run.
  DxfDrawingData& DxfData() { return dxfData_; }
  const DxfDrawingData& DxfData() const { return dxfData_; }

  // Whether the drawing pane shows (`PanelAll`).
  bool PaneShown() const;
  // The pointer over a drawing while the main window is the active window:
  // the profile view, when it shows, takes the focus, so that its keys (the
  // zoom, the edges) act without a click into it first.
  void ProfileTakesFocusFromMainWindow();

  // --- what the regeneration reads and does ------------------------------------
  // A regeneration was asked for while the pane was hidden; a window that
  // never drew draws at its first show.
  std::uint8_t RegenerationPending = 1;
  // Repaints the panes and the print preview (deferred to the refresh
  // timer).
  void RepaintView();
  // The open sheets' captions again, the descriptions list's count among
  // them: a regeneration rebuilds the descriptions that list shows.
  void RefreshSheetCaptions();
  // The generators' view of the window: its settings for a drawing run.
  void ApplyDrawingSettings(output::DrawingView& view) const;

  // --- handlers ---------------------------------------------------------------------
  void FormShowPlacement();
  void SBTopClick();
  void SBKonfiguracjaClick();
  void ShowSidePanel(int groupIndex);
  void SBGeneratorClick();
  void SBRedrawClick();
  void RGPaintClick();
  void CmBoxFontChange();
  // The font and the window colour kept between runs ("Txt5", "W8" or
  // "W9"), as the start-up sets them: shown, nothing stored again.
  void ApplyStartupSettings();
  void SetNavigationShortcuts(bool on);
  // The eight pan entries alone (arrows, Ctrl+arrows), which an entry grid
  // of the editor needs for moving between its cells.
  void SetPanShortcuts(bool on);
  void UpdateCoordinateLabels();
  // `SetStatusLine`: the pointed position into `STView1` and, with it, the
  // caption of the current project and profile into the window's title.
  void SetStatusLine(const std::string& text);
  void CmBoxSkalaXChange();
  void SkalaYEnter();
  void CmBoxRysunekChange();
  void RGTrasaClick();
  void CBTrasaClick();
  void CBPZClick();
  void CmBoxPZChange();
  void FillRangeList(bool first);
  void SNrChange(QSpinBox* spin);
  void CB1101Click();
  void CBInfoClick();
  void SBDrukujClick();
  // "Opcje": the plan's options panel on and off; in the profile window the
  // drawing options sheet docked and closed again.
  void SBOpcjeClick();
  // "Tabela profilu": the table configuration docked and closed again.
  void SBTabelaClick();
  // "Rysunek": the layers, text styles and hatching docked and closed again.
  void SBRysunekClick();
  // The help overlay's page of this window on the callouts.
  void SetupHelpOverlay(forms::HelpCallouts& callouts);
  // The scale list and the detail level from the project record, as the
  // main window sets them when the project changes (profile window); the
  // project-file header sets the plan's.
  // The help sheet number of the window: the view's, or the generator
  // panel's while it is docked here.
  int OwnHelpSheetNumber() const;
  void LoadProjectSettings();
  // `DBGrid3`: the current profile's "Mb" and "RTi", and a typed value
  // written back into the profile record.
  void FillProfileValues();
  void ProfileValueEdited(int column);

  // --- components ---------------------------------------------------------------------
  QFrame *PanelAll, *PanelView, *PanelTop, *PanelGroup, *PanelMenu, *PanelDane, *PanelKonfig, *PanelZoom, *PanelST;
  QScrollArea* PageScroller1;
  QGroupBox *GBEdycja, *GBGenerator, *GBPoziom, *GBMapa;
  QToolButton *SBEdytor, *SBPunktPrzywr, *SBCofnij, *SBDalej, *SBTop, *SBOpcje;
  // "Raport DXF": enabled once a symbol drawing had entities it could not
  // show; its click has nothing to report beyond the hint.
  QToolButton* SBAlert;
  QLabel *LabelHistoria, *LabelCofnij;
  QCheckBox* CBSplitter;
  ui::RadioGroup *RGPaint, *RGTrasa, *RGGranica;
  QComboBox *CmBoxSkalaX, *CmBoxRysunek, *CmBoxFont;
  DropDownList *CmBoxPZ1, *CmBoxPZ2;
  QLabel *LabelSkalaX, *LabelRysunek, *LabelPZ1, *LabelPZ2, *LabelKol, *LabelRow, *LabelSkalaY, *LabelX, *LabelY;
  QCheckBox *CBTrasa, *CBBiezacy, *CBPZ, *CB1101, *CBKolizje, *CBKolizjeWewn, *CBInfo, *CBSiatka, *CBPomiar, *CBZoom;
  QSpinBox *SNrKol, *SNrRow;
  QLineEdit* SkalaY;
  QTableWidget* DBGrid3;
  QToolButton *SBDane, *SBKonfiguracja, *SBSterowanie;
  QToolButton *SpeedButton5, *SpeedButton6, *SpeedButton7, *SpeedButton8, *SpeedButton9, *SpeedButton10;
  QToolButton *SBRysunek, *SBTabela;
  QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *BPageUp, *BPageDn, *BBProfilAll,
      *SBRedraw;
  QLabel *STView1, *STView2;
  QToolButton *SBGenerator, *SBDrukuj;
  QWidget *PanelView1, *PanelView2;
  QSplitter* Splitter1;
  PaintBox *PB01, *PB02;
  QTimer* TimerRefresh;
  // The invisible menu entries that carry the shortcuts.
  QAction *Lewo1, *Prawo1, *Gra1, *D1, *LD1, *PM1, *GM1, *DM1, *Home1, *End1, *PDown1, *PUp1, *LPDown1, *LPUp1,
      *ZoomAll1, *Druk1, *Redraw1, *Generator1, *Escape1;

  PrintPanel& Printing() { return *print_; }
  // The plan window's options panel, made when first reached; null in the
  // profile window.
  PlanOptionsPanel* PlanOptions();
  // The panel when it has been made, else null: what only refreshes a panel
  // that exists leaves one that is still to be made alone.
  PlanOptionsPanel* PlanOptionsMade() { return options_.get(); }
  ViewPanes& Panes() { return *panes_; }
  // The graphical editor of the window and what it uses of the application.
  EditorPanel& Editor() { return *editor_; }
  void SetEditorContext(EditorContext ctx);

  // The wheel turned over the window, its entry grids or (forwarded by the
  // main window) the main window: a zoom step about the last mouse
  // position over the pane, when the pane shows.
  void FormMouseWheel(bool down);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A docked settings sheet closed; false when it does not exist.
  bool closeDockedSheet(database::SettingsSheet sheet);
  void dockSettingsSheet(database::SettingsSheet sheet, QToolButton* button);
  // The button's sheet closed when it is docked, else the other side
  // panels closed and the sheet docked.
  void toggleDockedSheet(database::SettingsSheet sheet, QToolButton* button, int groupIndex);
  // The panes coloured as RGPaint says, and their cursor.
  void applyWindowColour();
  void build();
  void buildTopStrip();
  void buildLeftColumn();
  void buildStatusStrip();
  void buildMenus();
  void connectHandlers();
  void adaptToKind();
  void FormShow();
  void FormActivate();
  void FormDeactivate();
  void FormClose();
  bool busy() const;
  bool projectOpen() const;
  void regenerate(bool extents);
  void storeProjectField(const char* field, const db::Value& value);
  QToolButton* leftButton(QWidget* parent, const char* name, const char* caption, const char* hint = "");

  std::uint8_t viewKind_;
  windows::WindowContext& app_;
  forms::SheetHost& host_;
  ViewWindowLinks links_;
  TFormView* other_ = nullptr;
  output::TFormGDR* generator_ = nullptr;
  database::ViewRegeneration* regeneration_ = nullptr;
  output::PreviewStore store_;
  DxfDrawingData dxfData_;
  std::unique_ptr<ViewPanes> panes_;
  std::unique_ptr<PrintPanel> print_;
  std::unique_ptr<PlanOptionsPanel> options_;
  std::unique_ptr<EditorPanel> editor_;
  bool viewActive_ = false;
  bool closing_ = false;
};

}  // namespace views
