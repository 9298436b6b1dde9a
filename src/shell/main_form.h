#pragma once
// The logic of the main window TFormMain: its state changes, its timers, the
// completion of the start-up on the first tick, the close with its save
// question, the autosave and the regeneration of the table files. The
// widgets live in ui/main_window.*; they call the handlers here and show
// what MainFormView asks for.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "computation/file_computation.h"
#include "database/services/main_header_view.h"
#include "database/services/profile_view_range.h"
#include "database/services/project_file_window.h"
#include "database/services/save_file_dialog.h"
#include "database/services/working_tables_services.h"
#include "database/tables_working.h"
#include "platform/db/engine_error.h"
#include "shell/inert_neighbours.h"
#include "shell/main_form_recompute.h"
#include "shell/main_form_view.h"
#include "shell/project_switches.h"
#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "database/services/view_regeneration.h"
#include "platform/db/dataset.h"
#include "settings/option_controls.h"
#include "shell/shell_timers.h"
#include "database/services/route_update_services.h"
#include "shell/sheet_forms_plug.h"
#include "shell/version_check.h"

namespace shell {

class Application;
class MainFormProjectList;
class SheetCommands;
class TableEventsBinding;

// Texts of the main window.
namespace main_text {
inline constexpr const char* ScreenCaption = "Uwaga!";
inline constexpr const char* Screen1 = "Formularz główny oraz podgląd planu i profilu";
inline constexpr const char* Screen2 = "wymagają rozdzielczości ekranu min. XGA (1024x768).";
inline constexpr const char* Reminder =
    "Zalecane jest utworzenie nazwy pliku. Dane \"Bez nazwy\" nie są archiwizowane.";
inline constexpr const char* FolderTooLong = "Ścieżka katalogu nie może przekraczać 100 znaków.";
inline constexpr const char* RecoveryCaption = "Zawartość tematu!";
inline constexpr const char* NotSaved1 = "Te dane pochodzą z poprzedniej sesji.";
inline constexpr const char* NotSaved2 = "Nie zostały zapisane. Czy mają pozostać w tej formie?";
inline constexpr const char* Interrupted1 = "Sesja tego tematu została przerwana z nieustalonej przyczyny.";
inline constexpr const char* Interrupted2 = "Dane mogą być niekompletne. Czy mają pozostać w tej formie?";
inline constexpr const char* CloseCaption = "Zakończenie pracy!";
inline constexpr const char* CloseQuestion = "Czy zachować zmiany ?";
inline constexpr const char* DemoCaption = "Przerwanie prezentacji!";
inline constexpr const char* DemoQuestion = "Czy przerwać wprowadzanie danych?";
inline constexpr const char* EndOfWork = "Koniec pracy";
inline constexpr const char* Autosave = "Automatyczny zapis";
inline constexpr const char* AutosaveFile = "$$$.db";
inline constexpr const char* Regenerating1 = "Regeneracja plików";
inline constexpr const char* Regenerating2 = "Proszę czekać";
inline constexpr const char* Regenerated1 = "Otwórz plik $$$.db zawierający aktualne dane";
inline constexpr const char* Regenerated2 = "lub odszukaj odpowiednią kopię w Archiwum.";
inline constexpr const char* StartupHeading = "Konfiguracja programu";
inline constexpr const char* StartupLine = "Ustawienia startowe";
inline constexpr const char* ConnectLine = "Podłączenie bazy danych";
inline constexpr const char* OptionsLine = "Ustawienie opcji obsługi";
inline constexpr const char* StatusStartup = "Uruchomienie programu";
inline constexpr const char* DesktopOpenHint = "Zamknięcie pulpitu <F12>";
inline constexpr const char* DesktopClosedHint = "Powrót do pulpitu <F12>";
}  // namespace main_text

// "G7" (line-type scale x 100) as the generator form shows it: a whole
// number when the scale has no hundredths, else two decimals with ".".
std::string LinetypeScaleText(std::int32_t g7);

// The main window's left edge from the remembered left edge `left`: kept
// when the window stays reachable on the monitors (monitor 0 first, then
// monitor 1 when there is one), else centred on monitor 0.
struct MonitorSpan {
  int left = 0, width = 0;
};
int MainWindowLeft(int left, int windowWidth, const std::vector<MonitorSpan>& monitors);

// The buttons of the project and profile navigators.
enum class NavigatorButton : std::uint8_t { First, Prior, Next, Last };

// The timers' owner, made before the references to them.
struct MainFormTimers {
  explicit MainFormTimers(TimerFactory& timers);
  std::unique_ptr<ShellTimer> timer1, autosave, hint, close, bkp;
};

class MainForm : private MainFormTimers,
                 public database::WorkingTablesServices,
                 public database::DrawingConfigLoading,
                 public database::OptionControls,
                 public database::ProjectFileWindow,
                 public database::TopicOpenWindow,
                 public database::NetworkKindList {
 public:
  MainForm(Application& app, MainFormView& view, TimerFactory& timers);
  ~MainForm() override;
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  // --- inputs of the run -----------------------------------------------------
  // The arguments after the program's name.
  std::vector<std::string> CommandLine;
  // Today, for the version check.
  std::function<CalendarDay()> Today = LocalToday;
  // One GET of a resource of the maker's server; nullopt on any failure.
  TextFetcher FetchText = [](const std::string&, const std::string&) { return std::optional<std::string>(); };
  // Removal of the status hint when TimerHint fires (the hint's own
  // bookkeeping); by default the hint is simply hidden.
  std::function<void()> HintTimerExpired;
  // The database-error diagnostics; by default the error's text in a logged
  // message.
  std::function<void(const db::EngineError&)> ShowDatabaseError;

  // --- timers ------------------------------------------------------------------
  ShellTimer& Timer1;         // 100 ms at show, then the 10-minute reminder
  ShellTimer& TimerAutoZTwo;  // autosave every "W1" minutes
  ShellTimer& TimerHint;      // hides the status hint after 7 s
  ShellTimer& TimerClose;     // closes the window after a fatal copy failure
  ShellTimer& TimerBkp;       // never enabled; the exception handler calls it

  // --- handlers ------------------------------------------------------------------
  void FormShow();
  // `afterDialog`: the window is active again because a dialog of a command
  // went; the hint that command gave stays.
  void FormActivate(bool afterDialog = false);
  // The program comes to the front again / another program takes over
  // (handled once the first tick has run).
  void RefreshConfigTables();
  void OnAppDeactivate();
  // The close request; false cancels the close.
  bool FormClose();
  void Timer1Timer();
  void TimerAutoZTwoTimer();
  void TimerHintTimer();
  void TimerCloseTimer();
  void TimerBkpTimer();
  void SBKopiaBazyClick();
  void PanelOpenClick();
  // The navigators of the desktop: the project table, the profile table.
  void DBNavigator1Click(NavigatorButton button);
  void DBNavigator2Click(NavigatorButton button);
  // The user's project table stands on another project: the work cursors,
  // the header and the profile panel follow it.
  void ProjectChanged();

  // --- operations used by other parts -----------------------------------------
  // Nested: the autosave runs again, as it ran before the first suspend,
  // after as many resumes as suspends.
  void SuspendAutosave() override;
  void ResumeAutosave() override;
  bool MainWindowVisible() override { return view_.WindowVisible(); }
  // The captions of the main window and of every shown sheet.
  void RebuildCaptions() override;
  // The main window's own caption only.
  void RebuildDesktopCaption();
  void RefreshFileNameAndSwitches() override;
  void CloseMainWindow() override { view_.CloseWindow(); }
  void SyncBusyPanel();
  void CloseDesktop();
  void ShowStartupStatus(const std::string& line1, const std::string& line2);
  void HideStartupStatus();
  void SaveLastPosition(std::int32_t d10);
  // The caption of the desktop: program title, topic file name and state.
  std::string DesktopCaption() const;

  // --- start-up settings and recovery --------------------------------------------
  void ApplyStartupSettings();
  void CheckForNewerVersion(const std::string& runningVersion);
  void RestoreTopicState();
  void FillPlanTextColumns();
  void ResetRunSettings() override;

  // --- services to the lower libraries -------------------------------------------
  void CloseWorkCursors() override;
  void OpenWorkCursors() override;
  void StartClosingTimer() override;
  void LoadDrawingConfig() override;
  void LoadProjectOptionControls() override;
  void LoadGeologyOptionControls() override;
  void LoadSegmentOptionControls() override;
  void LoadPlanOptionControls() override;
  bool DrawingOptionsSheetVisible() override {
    return SettingsSheets && SettingsSheets->SheetVisible(database::SettingsSheet::DrawingOptions);
  }
  void UpdateOptionControlStates() override {
    if (SettingsSheets) SettingsSheets->UpdateOptionControlStates();
  }

  // The project-file layer's commands behind app.fileActions: open, new
  // topic, save, save as, autosave, lock and run header. Needs the data
  // modules.
  void BindProjectFileCommands(database::SaveFileDialog& saveDialog, database::OpenFileDialog& openDialog);

  // --- the window while a topic is opened or made anew ----------------------------
  void CloseDataSheets() override;
  void ReopenDataSheets() override;
  void OpenDesktop() override;
  void ShowStatusTexts(const std::string& line1, const std::string& line2) override {
    ShowStartupStatus(line1, line2);
  }
  void RestoreStatusTexts() override { HideStartupStatus(); }
  void EnableMainControls(bool on) override { view_.EnableMainControls(on); }
  void SetDescriptionControlsEnabled(bool on) { view_.SetDescriptionControlsEnabled(on); }
  // The program's tooltips on or off ("P1").
  void SetToolTipsEnabled(bool on) { view_.SetToolTipsEnabled(on); }
  void SetCaption(const std::string& caption) override { view_.SetCaption(caption); }
  void Repaint() override { view_.Repaint(); }
  void RefreshProjectHeader() override;
  // The sheets on their first pages, the objects sheet on its first tab and
  // group, the segments sheet's precision as the last run left it.
  void ResetSheetPages() override;
  // The route model of the project row applied to the route sheet.
  void ApplyRouteModelSwitch() override;
  void ClearPendingParameterChange() override;
  void CreateFirstProject() override;
  // --- recomputations and moves ----------------------------------------------------
  // The recomputations of the profiles and the moves that start them; null
  // until the main and the auxiliary data module exist.
  MainFormRecompute* Recompute();
  // The route update of the bound table events; null until they are bound.
  database::RouteUpdate* RouteUpdate();
  // The desktop's project list ("Dodaj", "Usuń", "Kopiuj") and its guards;
  // null until the data modules and the notices exist.
  MainFormProjectList* ProjectList();
  // STxtObliczeniaClick: the current profile recomputed unless the status
  // says "wykonane".
  void STxtObliczeniaClick();
  // F5..F8 (first, previous, next, last profile) and Ctrl+F5..Ctrl+F8 (the
  // same over the projects).
  void ProfileKey(NavigatorButton button);
  void ProjectKey(NavigatorButton button);
  // The range "wszystkie" clicked.
  void RBProfileAllClick();
  // --- the project switches of the desktop ----------------------------------------------
  // What their handlers change and call; null until the data modules and
  // the notices exist.
  ProjectSwitchContext* Switches();
  // --- the list of network kinds (CmBoxConfig) ----------------------------------------
  int ConfigItemIndex() override { return view_.NetworkKindIndex(); }
  std::string ConfigItemText() override { return view_.NetworkKindText(); }

  // Where the views' and the generator form's settings are kept until those
  // windows exist.
  database::ProjectFileViewSettings* ViewSettings = &heldViews_;
  database::GeneratorSettingsForm* Generator = &heldGenerator_;
  output::GeneratorPanelState* GeneratorPanel = &heldGenerator_;
  // What they point at before the windows exist and after they go.
  database::ProjectFileViewSettings* HeldViews() { return &heldViews_; }
  database::GeneratorSettingsForm* HeldGenerator() { return &heldGenerator_; }
  output::GeneratorPanelState* HeldGeneratorPanel() { return &heldGenerator_; }

  // The profile view's route range, and the plan view's settings panel
  // loaded from the project's option words; empty until the views exist.
  database::ProfileViewRange* ViewRange = nullptr;
  std::function<void()> LoadPlanOptions;
  // The profile view's detail level and scales shown from the project row.
  std::function<void()> ShowProfileViewSwitches;
  // The views' font and window colours of the last run, as the start-up
  // applies them.
  std::function<void()> ApplyViewStartupSettings;
  // The help overlay, when it is on, shown again for the current sheet;
  // empty without the window's overlay.
  std::function<void()> RefreshHelpOverlay;

  // The main window's sheet commands; null in a run without the window's
  // sheets (the logic tested alone).
  SheetCommands* Sheets = nullptr;
  // The settings sheets as a project change reaches them; null without the
  // window's sheets.
  database::SettingsSheets* SettingsSheets = nullptr;
  // The listings dialog, once the main window has it.
  database::ListingsForm* Listings = nullptr;

  // Where the data-entry forms plug into the table events; filled once the
  // forms exist, emptied before they go.
  SheetFormsPlug& FormsPlug() { return formsPlug_; }

  // The project header and profile panel from the work cursors.
  void RefreshMainHeader();
  void ShowCurrentProfileConnection();
  // The counts of the desktop's summary (not while bulk work holds the busy
  // flag) and the captions, after rows were added or removed.
  void RefreshTopicSummary();

 private:
  database::TableCopyContext copyContext();
  void connectTables();
  void runFirstTick();
  void applyFolders();
  void offerRecovery();
  void presetOpenDialog(const std::string& folder, const std::string& fileName);
  bool configOpen() const;
  bool unsavedWorkInWorkingTables();
  void keepWorkingTablesAside();
  void showDatabaseError(const db::EngineError& error);

  struct FileCommands;
  std::shared_ptr<FileCommands> files_;  // shared: complete only where it is made
  HeldViewSettings heldViews_;
  HeldGeneratorSettings heldGenerator_;
  // The network computation behind the file commands and the catalogue
  // cards; opening a file recomputes every profile through the main
  // window's driver. Null until the data modules and the wait notice exist.
  computation::FileComputationSet* fileComputation();
  std::unique_ptr<computation::FileComputationSet> computation_;
  std::unique_ptr<MainFormRecompute> recompute_;
  std::shared_ptr<MainFormProjectList> projectList_;  // shared: complete only where it is made
  // The project and profile table events, bound with the file commands.
  SheetFormsPlug formsPlug_;
  std::unique_ptr<TableEventsBinding> tableEvents_;
  class SwitchHost;
  std::unique_ptr<ProjectSwitchHost> switchHost_;
  std::unique_ptr<ProjectSwitchContext> switches_;
  int autosaveSuspends_ = 0;
  bool firstTickRan_ = false;
  bool firstTickFinished_ = false;

  Application& app_;
  MainFormView& view_;
};

}  // namespace shell
