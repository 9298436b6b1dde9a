#pragma once
// The main window TFormMain: the bar with the tool and group buttons at the
// top of the screen and the project desktop below it. Its components carry
// the names the rest of the program knows them by; what they do is decided
// by MainForm (shell/main_form.h), which this window drives and shows.
// A few controls have no command of their own: the hidden "X" button and
// "Ukryj powykonawcze" box, and the program's name over the desktop.

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QUrl>
#include <QToolButton>
#include <functional>
#include <memory>

#include "shell/main_form.h"
#include "shell/main_form_view.h"
#include "shell/ui/main_window_bar.h"
#include "shell/ui/qt_shell_timer.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/radio_group.h"

namespace shell {

class Application;
class MainDrawingFile;
class MainSheetWindows;

// A navigator: first, previous, next and last record. Over a data source
// it greys the buttons that cannot move: first and previous on the first
// record, next and last on the last, all four without a record.
class DBNavigator : public QFrame {
 public:
  DBNavigator(const char* name, QWidget* parent);
  ~DBNavigator() override;
  QToolButton* button(NavigatorButton which) const { return buttons_[static_cast<int>(which)]; }

  void SetDataSource(db::DataSource* source);
  db::DataSource* dataSource() const { return source_; }
  // The buttons' states from where the table stands now.
  void UpdateButtons();

 private:
  void detach();

  QToolButton* buttons_[4]{};
  db::DataSource* source_ = nullptr;
  int listener_ = 0;
};

class TFormMain : public QMainWindow, public MainFormView, public MainWindowBar {
 public:
  // With no timer factory the window runs Qt timers.
  explicit TFormMain(Application& app, TimerFactory* timers = nullptr);
  ~TFormMain() override;

  MainForm& form() { return *form_; }
  // The working sheets: their registry, the host of the data-entry forms
  // and the sheet commands.
  MainSheetWindows& sheets() { return *sheets_; }

  // F4 and Ctrl+F4: the drawing file of the profile sheets (of the plan
  // while the plan view is the active window) and of the plan. The menu
  // items, the views and the generator panel run them too.
  void F41Click();
  void CF41Click();
  MainDrawingFile& drawingFile() { return *drawingFile_; }

  // What a second copy of the program asks for: the window restored from
  // its minimised state, raised and activated.
  void BringToFront();

  // The desktop's project grids, texts bound to the tables and counts,
  // read again from the tables.
  void RefreshDesktop();

  // "PROJEKT:": the route coordinates of the current project's profiles
  // into the text-file folder.
  void SpeedButton1Click();
  // Alt+P: the project grid focused.
  void ProjektyClick();
  // The logo: the maker's web site in the default browser.
  void LogoImageClick();
  // How a web page is opened (tests record it).
  std::function<void(const QUrl&)> openUrl;
  // The window's frame as the window manager reports it: none until it has
  // framed the shown window (tests stand in for a window manager here).
  std::function<QMargins()> frameMargins;
  // True while the window is made active again because a dialog went (the
  // program's start-up binds it).
  std::function<bool(const QWidget*)> activationReturnsAfterDialog;
  // The bar's outer height taken from the frame once it is known; the sheets
  // and views placed under the bar before then move below the whole bar.
  void FollowFrame() override;

  // --- MainWindowBar -------------------------------------------------------
  QWidget& MainWindowWidget() override { return *this; }
  QToolButton* GroupButton(std::int32_t type) override;
  int HelpSheetNumber() override { return NrArkusza->value(); }
  void SetHelpSheetNumber(int number) override { NrArkusza->setValue(number); }
  void SetHelpSheetTitle(const std::string& title) override;
  void CloseDesktop() override;

  // --- MainFormView --------------------------------------------------------
  void SetCaption(const std::string& caption) override;
  void ShowTopicPath(const std::string& path) override;
  void SetDesktopOpen(bool open) override;
  void SetStartupStatus(bool shown, const std::string& line1, const std::string& line2) override;
  void SetBusyPanelVisible(bool visible) override;
  void SetRegenerationButtonVisible(bool visible) override;
  void EnableMainControls(bool enabled) override;
  void SetDescriptionControlsEnabled(bool on) override;
  void SetToolTipsEnabled(bool enabled) override;
  bool ToolTipsEnabled() const { return !toolTipsOff_; }
  void CheckRangeAll() override;
  bool RangeLocalChecked() const override;
  void SetComputationStatus(const std::string& status) override;
  int NetworkKindIndex() const override { return CmBoxConfig->currentIndex(); }
  std::string NetworkKindText() const override { return CmBoxConfig->currentText().toStdString(); }
  void PresetOpenDialog(const std::string& folder, const std::string& fileName) override;
  void PlaceFromRememberedLeft(int left) override;
  void Repaint() override;
  bool WindowVisible() const override { return isVisible(); }
  void FocusProjectGrid() override;
  int ScreenWidth() const override;
  void CloseWindow() override;
  void ShowEmptyHeader() override;
  void ShowProjectCounts(int projects, int profiles) override;
  void ShowDesktopCaption() override;
  void ShowDescriptionCounts(const std::array<int, 4>& counts) override;
  void ShowProjectSwitches() override;
  void ApplyRouteModel() override;
  void ShowOptionSwitches(const settings::ProjectSwitchControls& controls) override;
  void UpdateSwitchAvailability() override;
  void ClearActiveControl() override;
  // The switches of word 11 and 14 as the window shows them.
  settings::ProjectSwitchControls OptionSwitches() const;
  void ShowProfileConnection(const database::ProfileConnectionSummary& summary) override;

  // --- components --------------------------------------------------------------
  // Tool strip.
  QFrame* PanelTool;
  QToolButton *SBTemat, *SBEdycja, *SBKonfiguracja, *SBZestawienia, *SBPomoc;
  QLabel *LabelNr, *LabelArkusz;
  QSpinBox* NrArkusza;
  QCheckBox *CBGeoXY, *CBKonfiguracja;
  QComboBox *CmBoxConfig, *CmBoxSpadek, *CmBoxSiec;
  // Group strip.
  QFrame* PanelB2;
  QToolButton *SBPulpit, *SBSiec, *SBTrasa, *SBOdcinki, *SBObiekty, *SBGeologia, *SBPlan, *SBProfil;
  QPushButton* PanelOpen;
  QLabel *STxtZakres, *STxtObliczenia;
  QRadioButton *RBProfileAll, *RBProfileLokal;
  // Desktop.
  QFrame* PanelProjekt;
  QLabel* LabelPlik;
  QToolButton* SBBazaOut;
  QCheckBox* CBHideProjekty;
  QGroupBox* GroupBox0;
  QLabel *StatusApp, *StatusDanych;
  QPushButton* SBKopiaBazy;
  // The project grids over the project table: the numbers, and the names and
  // texts the user edits there (rows are added and removed by the buttons).
  ui::DataGrid *DBGrid11, *DBGrid1;
  QToolButton *SBDodaj, *SBUsun, *SBKopiuj;
  QLabel* LabelTytul;
  QLineEdit *DBEditOpis1, *DBEditOpis2;
  QComboBox *CmBoxZg, *CmBoxObliczenia, *CmBoxTeren, *CmBoxSp;
  QCheckBox *CB1120Sp, *CB1103, *CB1106, *CB1107;
  ui::RadioGroup *RG1401, *RGModel, *RG1104, *RGPrzekr;
  QGroupBox *GroupBox1, *GBKolizje;
  QLabel* LabelOpis;
  QLabel *LabelQuenvar, *LogoImage, *Label7, *ImageSpecial;
  QFrame* PanelNawigator;
  QLabel *DBTextNavProjekt, *LpNavProfil;
  DBNavigator *DBNavigator1, *DBNavigator2;
  QGroupBox* GBTemat;
  QLabel *LiczbaProjekty, *DBTextIDProjekt, *DBTextProjekt, *LiczbaProfili, *DBTextIDProfil, *LpProfilu;
  QToolButton* SpeedButton1;
  QLabel *LpStatusProfilu, *LpWylot, *LpPZ, *LpWL;
  QGroupBox* GBoxObiekty;
  QLabel *LpUzbr, *LpArm, *LpElem, *LpUzbr2, *LpArm2, *LpElem2;
  QGroupBox* GBoxWart;
  QLabel *LpCfgSl, *LpCfgUT, *LpCfgUS, *LpCfgOdc;
  // Not visual. Made when first asked for: building a file dialog reads the
  // file-type database and the current folder, which the start-up need not
  // wait for. The open dialog gets the folder and file preset so far.
  QFileDialog* OpenDialog();
  QFileDialog* SaveDialog();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The wheel over the main window zooms the profile view.
  void wheelEvent(QWheelEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void connectHandlers();
  void connectSheetCommands();
  void connectSwitches();
  // A switch of option word 11 or 14 changed by the user.
  void optionSwitchChanged(const char* control);
  // SBPulpit and F12: the desktop closed when it is open, else opened.
  void desktopToggle();
  // The grids put on the project table once it exists.
  void attachProjectGrids();
  // The project list, with the desktop button pressed as this window does it.
  MainFormProjectList* projectList();
  int clientHeightFor(bool desktopOpen) const;

  Application& app_;
  QtTimerFactory qtTimers_;
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<MainSheetWindows> sheets_;
  std::unique_ptr<MainDrawingFile> drawingFile_;
  bool shown_ = false;
  bool closing_ = false;
  QObject* toolTipGate_ = nullptr;
  bool toolTipsOff_ = false;
  QFileDialog* openDialog_ = nullptr;
  QFileDialog* saveDialog_ = nullptr;
  int projectsListener_ = 0;
  bool desktopRefreshPending_ = false;
  QString openDialogFolder_, openDialogFile_;
  bool openDialogPreset_ = false;
};

}  // namespace shell
