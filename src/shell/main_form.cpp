/*
 * Runs the main window from its first show to its close. FormShow gives the data modules their
 * folders, opens the configuration and starts Timer1, whose first tick finishes the start-up;
 * FormClose settles unsaved work, stores layout, position and folders, and closes the tables last.
 * In between, navigators, keys and the desktop hand their work to the object from Recompute(),
 * while autosave and the busy panel follow the shared BusyFlag. Sheets, notices and data modules
 * may be absent, so many methods check for them and do less without them.
 */
#include "shell/main_form.h"

#include <filesystem>
#include <system_error>

#include "database/drawing_config_dataset.h"
#include "database/drawing_config_loader.h"
#include "database/main_header.h"
#include "database/tables_copy.h"
#include "computation/manhole_catalog.h"
#include "database/tables_files.h"
#include "shell/sheet_commands.h"
#include "shell/table_events_binding.h"
#include "platform/db/silent_abort.h"
#include "platform/text/codepage.h"
#include "shell/application.h"
#include "shell/program_names.h"
#include "shell/run_header.h"

namespace shell {

namespace fs = std::filesystem;
using database::cfg::AutosaveMinutes;

namespace {

constexpr int kFirstTickMs = 100;
constexpr int kReminderMs = 600000;
constexpr int kHintMs = 7000;
constexpr int kCloseMs = 1000;
constexpr int kNarrowScreen = 1000;
constexpr std::size_t kLongestFolder = 100;

// Counts decoded characters, not bytes: a Polish letter of two UTF-8 bytes counts once. The loop
// ends because decodeUtf8 moves pos forward.
std::size_t characterCount(const std::string& text) {
  std::size_t n = 0, pos = 0;
  while (pos < text.size()) {
    text::decodeUtf8(text, pos);
    ++n;
  }
  return n;
}

void move(db::Dataset& table, NavigatorButton button) {
  switch (button) {
    case NavigatorButton::First: table.first(); break;
    case NavigatorButton::Prior: table.prior(); break;
    case NavigatorButton::Next: table.next(); break;
    case NavigatorButton::Last: table.last(); break;
  }
}

}  // namespace

// Keeps the remembered left edge while it can still show on a monitor, else centres on the first
// one. On a single 1920 wide monitor a 1000 wide window keeps any left from -999 to 1919; 2000
// gives (1920 - 1000) / 2 = 460.
int MainWindowLeft(int left, int windowWidth, const std::vector<MonitorSpan>& monitors) {
  if (monitors.empty()) return left;
  const MonitorSpan& first = monitors[0];
  const int centred = (first.width - windowWidth) / 2;
  if (monitors.size() == 1) return left < first.width && left > -windowWidth ? left : centred;
  const MonitorSpan& second = monitors[1];
  // With two monitors only the outer edge on the second one's side is tested. A second monitor at
  // -1280 and a 1000 wide window keep every left above -2280.
  if (second.left > first.left) return left <= second.left + second.width ? left : centred;
  if (second.left < first.left) return left > second.left - windowWidth ? left : centred;
  // Both monitors start at the same left, so there is no outer side to test and the position
  // stays.
  return left;
}

MainFormTimers::MainFormTimers(TimerFactory& timers)
    : timer1(timers.MakeTimer("Timer1")),
      autosave(timers.MakeTimer("TimerAutoZTwo")),
      hint(timers.MakeTimer("TimerHint")),
      close(timers.MakeTimer("TimerClose")),
      bkp(timers.MakeTimer("TimerBkp")) {}

// The MainFormTimers base is built before the members, so the timer references bind to objects
// that already exist. The handlers and status callbacks capture this, so the window must stay at
// its address for as long as they can be called.
MainForm::MainForm(Application& app, MainFormView& view, TimerFactory& timers)
    : MainFormTimers(timers),
      Timer1(*timer1),
      TimerAutoZTwo(*autosave),
      TimerHint(*hint),
      TimerClose(*close),
      TimerBkp(*bkp),
      app_(app),
      view_(view) {
  Timer1.OnTimer = [this] { Timer1Timer(); };
  TimerAutoZTwo.OnTimer = [this] { TimerAutoZTwoTimer(); };
  TimerHint.OnTimer = [this] { TimerHintTimer(); };
  TimerClose.OnTimer = [this] { TimerCloseTimer(); };
  TimerBkp.OnTimer = [this] { TimerBkpTimer(); };
  TimerHint.SetInterval(kHintMs);
  TimerClose.SetInterval(kCloseMs);
  TimerBkp.SetInterval(kCloseMs);
  ComputationStatus& status = app_.computationStatus;
  status.showCaption = [this](const std::string& caption) { view_.SetComputationStatus(caption); };
  status.rangeLocalChecked = [this] { return view_.RangeLocalChecked(); };
  // "bieżące" is hidden: the window only ever checks "wszystkie".
  status.checkRange = [this](bool currentProfileOnly) {
    if (!currentProfileOnly) view_.CheckRangeAll();
  };
  status.repaint = [this] { view_.Repaint(); };
  auto& f = app_.form;
  f.ElevationDecimals = 2;
  f.ElevationScale = 10000;
  f.CollapsedHeight = 55;
  f.ExpandedHeight = 480;
}



// --- helpers ---------------------------------------------------------------

database::TableCopyContext MainForm::copyContext() {
  return database::TableCopyContext{app_.boundMessages(), app_.state, *this};
}

bool MainForm::configOpen() const { return app_.dmc && app_.dmc->Config.isOpen(); }

// A plugged-in handler takes the error over completely; without one the engine's own text goes
// into a logged message box.
void MainForm::showDatabaseError(const db::EngineError& error) {
  if (ShowDatabaseError) {
    ShowDatabaseError(error);
    return;
  }
  app_.boundMessages().ShowMessageBox(app_.programTitle, error.what(), "", database::MessageLogging::Logged);
}

// Builds the caption from the topic and the current project row, for instance "a (state), 5
// projektów, bieżący: P1, grawitacyjny". Without an open, filled project table it stops after the
// state, so the count below is at least 1.
std::string MainForm::DesktopCaption() const {
  std::string caption = app_.topicFile.currentFileName + " (" + app_.topicFile.topicState + ")";
  if (!app_.dm || !app_.dm->Projekty.isOpen() || app_.dm->Projekty.isEmpty()) return caption;
  db::Dataset& p = app_.dm->Projekty;
  const int n = p.recordCount();
  if (n == 1)
    caption += ", 1 projekt";
  else if (n <= 4)
    caption += ", " + std::to_string(n) + "  projekty";
  else
    caption += ", " + std::to_string(n) + " projektów";
  const std::string id = p.field("N9").asString();
  // A single project without an identifier adds nothing; among several, the missing identifier is
  // replaced by the no-file name so that "bieżący" is followed by something.
  if (n < 2) {
    if (!id.empty()) caption += ": " + id;
  } else {
    caption += ", bieżący: " + (id.empty() ? std::string(database::kNoFileName) : id);
  }
  caption += p.field("N7").asInteger() != 0 ? ", ciśnieniowy" : ", grawitacyjny";
  return caption;
}

// --- show, activation --------------------------------------------------------

void MainForm::FormShow() {
  auto& f = app_.form;
  // FormClose reads this together with firstTickFinished_ to recognise a close during the
  // start-up.
  f.StartupInProgress = 1;
  view_.SetCaption(app_.programTitle);
  f.SheetOpenMask = 0;
  OpenDesktop();
  // A window made without the data modules (a test of the window alone)
  // has no tables to connect.
  if (!app_.dm || !app_.dmc || !app_.dmt || !app_.dp) return;

  const fs::path data = app_.folders.Data;
  auto ctx = copyContext();
  app_.dmc->OpenConfigFolder(ctx, data);
  app_.dmt->OpenSetTablesFolder(data);
  app_.dm->SetProjectTablesFolder(data);
  // Must follow the folder calls above, since the working and configuration folders are read back
  // from those modules here.
  app_.dp->SetWorkCursorsFolder(app_.dm->workingFolder(), app_.dmc->configFolder());
  // A failure is reported but does not stop the start; later uses of the configuration in this
  // function go through configOpen().
  try {
    app_.dmc->OpenConfig();
    app_.dmc->Config.first();
  } catch (const db::EngineError& error) {
    showDatabaseError(error);
  }
  try {
    db::Dataset& layout = app_.dmt->Wymiary;
    if (!layout.isOpen()) layout.open();
    layout.first();
    // The remembered left is used only when the session is to be restored and both TF13 and TF14
    // are positive; a missing setting counts as 0 and leaves the window where it is.
    if (configOpen() && app_.dmc->settings().integerOr(database::cfg::RestorePreviousSession, 0) > 0 &&
        !layout.eof() && layout.field("TF13").asInteger() > 0 && layout.field("TF14").asInteger() > 0)
      view_.PlaceFromRememberedLeft(static_cast<int>(layout.field("TF11").asInteger()));
  } catch (const db::EngineError&) {
    // The remembered window layout is a convenience; the window starts
    // centred without it.
  }
  // The rest of the start-up waits for the first tick, 100 ms later, so this call returns before
  // any of its questions are asked.
  Timer1.SetInterval(kFirstTickMs);
  Timer1.SetEnabled(true);
}

void MainForm::RefreshConfigTables() {
  if (!app_.dm) return;
  for (db::Dataset* table : {&app_.dm->CfgDwg1, &app_.dm->CfgDwg2, &app_.dm->CfgTxt})
    if (table->isOpen()) table->refresh();
}

void MainForm::OnAppDeactivate() {
  if (app_.dm) app_.dm->PostProjectTables();
  // Passes the stored argument back in, so that saving the position leaves that field unchanged;
  // FormClose writes 0 instead.
  if (configOpen()) SaveLastPosition(app_.dmc->settings().integerOr(database::cfg::LastPositionArgument, 0));
  if (app_.waitNotice) app_.waitNotice->CloseWaitNotice();
}

void MainForm::FormActivate(bool afterDialog) {
  SyncBusyPanel();
  if (app_.dm && app_.dm->Projekty.isOpen() && app_.dm->Projekty.isEditing()) app_.dm->Projekty.post();
  // After a dialog the hint line is left as it stands, neither replaced nor hidden.
  if (app_.statusHint && !afterDialog) {
    // Exactly 100 characters still pass; the warning starts at 101.
    if (characterCount(app_.topicFile.currentFolder) > kLongestFolder)
      app_.statusHint->ShowStatusHint(database::HintKind::Warning, main_text::FolderTooLong);
    else
      app_.statusHint->HideStatusHint();
  }
  if (app_.waitNotice) app_.waitNotice->CloseWaitNotice();
  view_.Repaint();
}

// --- the timers ------------------------------------------------------------

void MainForm::Timer1Timer() {
  // One timer serves two purposes: the first tick completes the start-up, the later ones, ten
  // minutes apart, remind the user while the topic has no file.
  if (!firstTickRan_) {
    runFirstTick();
    return;
  }
  if (app_.topicFile.currentPath == database::kNoFileName && app_.statusHint)
    app_.statusHint->ShowStatusHint(database::HintKind::Warning, main_text::Reminder);
}

void MainForm::runFirstTick() {
  // Set before any dialog opens. A tick that arrived while a dialog waited for its answer would
  // otherwise begin the start-up a second time.
  firstTickRan_ = true;
  Timer1.SetEnabled(false);
  // Whatever happens below, the start-up is over once this tick returns: a
  // close after it asks about unsaved work again.
  struct Finished {
    bool& flag;
    ~Finished() { flag = true; }
  } finished{firstTickFinished_};

  database::MessageService& messages = app_.boundMessages();
  if (view_.ScreenWidth() < kNarrowScreen)
    messages.ShowMessageBox(main_text::ScreenCaption, main_text::Screen1, main_text::Screen2,
                            database::MessageLogging::Logged);
  ApplyStartupSettings();
  computation::manholeCatalog();

  // The modules are used without a check because FormShow starts this timer only after finding all
  // four of them.
  database::ConfigSettings& settings = app_.dmc->settings();
  view_.SetToolTipsEnabled(settings.isOn(database::cfg::hintKind(1)));
  // The setting is in minutes and the timer in milliseconds: 5 becomes 300000. Zero, a negative or
  // a missing value turns autosave off.
  const int minutes = settings.integerOr(AutosaveMinutes, 0);
  if (minutes > 0) {
    TimerAutoZTwo.SetInterval(minutes * 60000);
    TimerAutoZTwo.SetEnabled(true);
  } else {
    TimerAutoZTwo.SetEnabled(false);
  }
  // Keeps the flag in step with the timer before SuspendAutosave first records it, since
  // ResumeAutosave restarts the timer from this flag.
  app_.form.AutosaveWasRunning = TimerAutoZTwo.Enabled() ? 1 : 0;
  app_.form.ApplicationHandlersInstalled = 1;
  Timer1.SetInterval(kReminderMs);
  Timer1.SetEnabled(true);

  // The open dialog starts at the last file, else at the open topic.
  const std::string lastFolder = settings.text(database::cfg::FileFolder);
  // The name is kept without its extension, so ".db" is added for the check and the dialog. With
  // the error code passed in, an unreachable folder counts as no file instead of throwing.
  const std::string lastName = settings.text(database::cfg::LastFileName);
  std::error_code ec;
  if (!lastName.empty() && fs::is_regular_file(fs::path(lastFolder) / (lastName + ".db"), ec))
    presetOpenDialog(lastFolder, lastName + ".db");
  else if (app_.topicFile.currentPath != database::kNoFileName)
    presetOpenDialog("", app_.topicFile.currentPath);
  else
    presetOpenDialog(app_.runFolders.Projects, "");

  // Without a file on the command line an empty project table leads to opening a file, and to a
  // new project if the table is still empty afterwards. A filled table is kept, and offerRecovery
  // looks at its state.
  if (CommandLine.empty()) {
    if (app_.dm->Projekty.isEmpty()) {
      app_.topicChanges.MarkTopicModified(false);
      app_.fileActions.OpenProjectFile("");
      if (app_.dm->Projekty.isEmpty()) app_.fileActions.NewProjectFile();
      ProjectChanged();
    } else {
      HideStartupStatus();
      view_.Repaint();
      offerRecovery();
    }
  } else if (fs::is_regular_file(fs::path(CommandLine.front()), ec)) {
    // Made absolute because a bare name such as "a.db" has an empty parent path, and
    // presetOpenDialog would then get no folder.
    const fs::path file = fs::absolute(fs::path(CommandLine.front()), ec);
    presetOpenDialog(file.parent_path().string(), file.filename().string());
    app_.fileActions.OpenProjectFile(file.string());
  }

  app_.fileActions.WriteRunHeader(false, app_.topicFile.topicState);
  // Comes after the file has been opened or created, so the sheets are restored over the topic the
  // user will work on.
  if (Sheets) Sheets->RestoreWindowLayout(true);
  SyncBusyPanel();
  view_.FocusProjectGrid();
}

// Folder "C:/P" and name "a.db" are remembered as "C:/P/a.db". With an empty folder the name is
// taken as it is, which lets a full path be passed as the name; an empty name leaves an empty
// entry.
void MainForm::presetOpenDialog(const std::string& folder, const std::string& fileName) {
  view_.PresetOpenDialog(folder, fileName);
  app_.topicFile.openDialogFileName =
      fileName.empty() || folder.empty() ? fileName : (fs::path(folder) / fileName).string();
}

// Asks only about a named topic other than "test" whose state says it was not saved or was
// interrupted. Yes saves it under a chosen name, any other answer goes to opening a file.
void MainForm::offerRecovery() {
  const std::string& state = app_.topicFile.topicState;
  const bool notSaved = state == database::topic_state::NotSaved;
  if (!notSaved && state != database::topic_state::Interrupted) return;
  if (app_.topicFile.currentFileName == "test" || app_.topicFile.currentFileName == database::kNoFileName) return;
  view_.FocusProjectGrid();
  const auto answer = app_.boundMessages().AskYesNo(main_text::RecoveryCaption,
                                                    notSaved ? main_text::NotSaved1 : main_text::Interrupted1,
                                                    notSaved ? main_text::NotSaved2 : main_text::Interrupted2);
  if (answer == database::DialogAnswer::Yes)
    app_.fileActions.SaveProjectFileAs(0);
  else
    app_.fileActions.OpenProjectFile("");
  view_.FocusProjectGrid();
}

void MainForm::TimerAutoZTwoTimer() {
  // Never in the middle of bulk work: the next period tries again.
  if (app_.state.BusyFlag) return;
  if (!app_.dm || !app_.dm->Projekty.isOpen() || !app_.dm->Profile.isOpen() || !app_.dm->Trasa.isOpen()) return;
  database::TDM& dm = *app_.dm;
  // Skips a topic that has hardly been started. One condition is enough to save: two route rows do
  // it even with a single project and profile.
  if (dm.Projekty.recordCount() <= 1 && dm.Profile.recordCount() <= 1 && dm.Trasa.recordCount() < 2) return;
  // An edit still open in the project row is posted first so that the save includes it.
  if (dm.Projekty.isEditing()) dm.Projekty.post();
  // The target is the separate autosave file in the projects folder, whichever file the topic was
  // opened from.
  app_.fileActions.SaveProjectFile((fs::path(app_.runFolders.Projects) / main_text::AutosaveFile).string(),
                                   main_text::Autosave);
}

void MainForm::TimerHintTimer() {
  // A plugged-in handler replaces the whole reaction, including stopping the timer, so it has to
  // do that itself.
  if (HintTimerExpired) {
    HintTimerExpired();
    return;
  }
  TimerHint.SetEnabled(false);
  // Returns to seven seconds in case the last hint was shown with another interval.
  TimerHint.SetInterval(kHintMs);
  if (app_.statusHint) app_.statusHint->HideStatusHint();
}

void MainForm::TimerCloseTimer() {
  // Stopped before the close is asked for: the close may wait on a question for longer than a
  // second, and a further tick would ask for it again.
  TimerClose.SetEnabled(false);
  view_.CloseWindow();
}

void MainForm::TimerBkpTimer() {
  TimerBkp.SetEnabled(false);
  view_.SetRegenerationButtonVisible(true);
  view_.Repaint();
}

void MainForm::StartClosingTimer() {
  TimerClose.SetInterval(kCloseMs);
  TimerClose.SetEnabled(true);
}

// --- autosave and busy indicator --------------------------------------------

void MainForm::SuspendAutosave() {
  // A save inside a save (save as from the current-file save) must not
  // store the stopped state as the one to come back to.
  if (autosaveSuspends_++ == 0) {
    // Only the outermost suspend records the state; an inner one would find the timer already
    // stopped and record 0.
    app_.form.AutosaveWasRunning = TimerAutoZTwo.Enabled() ? 1 : 0;
    TimerAutoZTwo.SetEnabled(false);
  }
  SyncBusyPanel();
}

// Undoes one SuspendAutosave; the timer comes back only with the outermost call. After two
// suspends, the first resume leaves the count at 1 and the timer off, the second restores the
// recorded state. An extra resume cannot take the count below zero.
void MainForm::ResumeAutosave() {
  if (autosaveSuspends_ > 0) --autosaveSuspends_;
  if (autosaveSuspends_ == 0) TimerAutoZTwo.SetEnabled(app_.form.AutosaveWasRunning != 0);
  SyncBusyPanel();
}

void MainForm::RebuildCaptions() {
  if (Sheets)
    Sheets->RefreshSheetCaptions();
  else
    RebuildDesktopCaption();
}

void MainForm::RebuildDesktopCaption() { view_.SetCaption(app_.programTitle + " - " + DesktopCaption()); }

void MainForm::CloseDataSheets() {
  if (Sheets) Sheets->CloseSheetsForAccess(0);
}

void MainForm::ReopenDataSheets() {
  // Which sheets return is read from SheetOpenMask at this moment; CloseDataSheets hands nothing
  // over.
  if (Sheets) Sheets->OpenSheetsByMask(app_.form.SheetOpenMask);
}

void MainForm::RefreshFileNameAndSwitches() {
  view_.ShowTopicPath(app_.topicFile.currentPath);
  view_.UpdateSwitchAvailability();
}

// The panel does not follow BusyFlag by itself, so code that changes the flag calls this for the
// change to be seen.
void MainForm::SyncBusyPanel() {
  view_.SetBusyPanelVisible(app_.state.BusyFlag != 0);
  view_.Repaint();
}

void MainForm::PanelOpenClick() {
  // Clearing the flag also lets autosave and the computation in OpenDesktop run again, since both
  // are held back by it.
  app_.state.BusyFlag = 0;
  view_.SetBusyPanelVisible(false);
}

// --- desktop ----------------------------------------------------------------

void MainForm::OpenDesktop() {
  auto& f = app_.form;
  f.DesktopOpen = 1;
  view_.SetDesktopOpen(true);
  view_.FocusProjectGrid();
  // The desktop shows the project as computed.
  if (!app_.state.BusyFlag) STxtObliczeniaClick();
  // The old type is saved before it is overwritten. The computation above still runs with
  // SheetType naming the sheet being left.
  f.PreviousSheetType = f.SheetType;
  f.SheetType = sheet::Desktop;
  if (Sheets) Sheets->SetMainFormShade(false);
}

// Pending edits are posted even when the desktop then stays open, which happens during termination
// and while there is no project for the sheets to show.
void MainForm::CloseDesktop() {
  if (configOpen() && app_.dmc->Config.isEditing()) app_.dmc->Config.post();
  if (app_.dm && app_.dm->Projekty.isOpen() && app_.dm->Projekty.isEditing()) app_.dm->Projekty.post();
  if (app_.state.TerminateRequested) return;
  if (!app_.dm || !app_.dm->Projekty.isOpen() || app_.dm->Projekty.isEmpty()) return;
  app_.form.DesktopOpen = 0;
  HideStartupStatus();
  view_.SetDesktopOpen(false);
  if (Sheets) {
    Sheets->RefreshSheetCaptions();
    Sheets->UpdateMainFormShade();
  }
}

void MainForm::ShowStartupStatus(const std::string& line1, const std::string& line2) {
  view_.SetStartupStatus(true, line1, line2);
  view_.Repaint();
}

void MainForm::HideStartupStatus() { view_.SetStartupStatus(false, "", ""); }

// --- navigators -------------------------------------------------------------

void MainForm::DBNavigator1Click(NavigatorButton button) {
  // An empty table has no row to move to, so neither the move nor the recomputation is attempted.
  if (!app_.dm || !app_.dm->Projekty.isOpen() || app_.dm->Projekty.isEmpty()) return;
  // The project table's data change of the move applies the project change.
  move(app_.dm->Projekty, button);
  if (MainFormRecompute* r = Recompute()) r->ProjectNavigatorClick();
}

void MainForm::ProjectChanged() {
  if (!app_.dm || !app_.dm->Projekty.isOpen() || app_.dm->Projekty.isEmpty()) return;
  if (MainFormRecompute* r = Recompute()) r->ApplyProjectChange();
  view_.SetCaption(app_.programTitle + " - " + DesktopCaption());
}

void MainForm::DBNavigator2Click(NavigatorButton button) {
  if (!app_.dm || !app_.dm->Profile.isOpen() || app_.dm->Profile.isEmpty()) return;
  move(app_.dm->Profile, button);
  if (MainFormRecompute* r = Recompute()) r->ProfileNavigatorClick();
}

// --- recomputations -----------------------------------------------------------

MainFormRecompute* MainForm::Recompute() {
  if (!recompute_ && app_.dm && app_.dp && app_.waitNotice && app_.statusHint) {
    recompute_ = std::make_unique<MainFormRecompute>(app_, *this, view_);
    if (computation_) recompute_->descriptions = &computation_->computation;
  }
  return recompute_.get();
}

void MainForm::STxtObliczeniaClick() {
  if (MainFormRecompute* r = Recompute()) r->StatusClick();
}

// Null until the table events are bound.
database::RouteUpdate* MainForm::RouteUpdate() { return tableEvents_ ? &tableEvents_->routeUpdate() : nullptr; }

void MainForm::RBProfileAllClick() {
  if (MainFormRecompute* r = Recompute()) r->RangeAllClick();
}

namespace {
TableMove tableMoveOf(NavigatorButton button) {
  switch (button) {
    case NavigatorButton::First: return TableMove::First;
    case NavigatorButton::Prior: return TableMove::Prior;
    case NavigatorButton::Next: return TableMove::Next;
    case NavigatorButton::Last: break;
  }
  // Last leaves the switch through its break, so this return also serves a value outside the enum.
  return TableMove::Last;
}
}  // namespace

void MainForm::ProfileKey(NavigatorButton button) {
  // Unlike DBNavigator2Click, the key does not touch the table here; the recomputation object
  // makes the move itself.
  if (MainFormRecompute* r = Recompute()) r->MoveProfile(tableMoveOf(button));
}

// The project change follows from the project table's data change.
void MainForm::ProjectKey(NavigatorButton button) {
  if (MainFormRecompute* r = Recompute()) r->MoveProject(tableMoveOf(button));
}

void MainForm::RefreshProjectHeader() {
  // Without a project the header is emptied, so it does not go on showing the values of one that
  // is gone.
  if (!app_.dm || !app_.dm->Projekty.isOpen() || app_.dm->Projekty.isEmpty()) {
    view_.ShowEmptyHeader();
    return;
  }
  ProjectChanged();
}

void MainForm::ClearPendingParameterChange() { app_.form.CatalogueCardsPending = 0; }

void MainForm::RefreshMainHeader() {
  if (!app_.dp || !app_.dp->ProjektyPom.isOpen()) return;
  database::MainHeaderServices services{view_, *this, *this};
  database::RefreshMainHeader(*app_.dp, app_.state, services);
}

void MainForm::ShowCurrentProfileConnection() {
  // Both sides must be ready: the profile table supplies the current row and the ProfilePom cursor
  // must be open before the connection is looked up.
  if (!app_.dp || !app_.dm || !app_.dm->Profile.isOpen() || app_.dm->Profile.isEmpty()) return;
  if (!app_.dp->ProfilePom.isOpen()) return;
  database::ShowProfileConnection(*app_.dp, app_.dm->Profile, app_.drawingConfig.optionFlags, view_);
  if (formsPlug_.showSegmentsConnection) formsPlug_.showSegmentsConnection();
}

void MainForm::RefreshTopicSummary() {
  // During bulk work the counts and the connection are left alone, but the captions below are
  // rebuilt either way.
  if (!app_.state.BusyFlag && app_.dp && app_.dp->ProjektyPom.isOpen()) {
    if (!app_.dp->ProjektyPom.isEmpty())
      view_.ShowProjectCounts(app_.dp->ProjektyPom.recordCount(), app_.dp->ProfilePom.recordCount());
    ShowCurrentProfileConnection();
  }
  RebuildCaptions();
}

void MainForm::LoadDrawingConfig() {
  // With the cursor closed the drawing configuration in memory keeps its previous values.
  if (!app_.dp || !app_.dp->CfgDwgPom.isOpen()) return;
  database::DatasetConfigCursor rows(app_.dp->CfgDwgPom);
  database::LoadDrawingConfig(rows, app_.drawingConfig);
}

// --- the work cursors around a regeneration -----------------------------------

void MainForm::CloseWorkCursors() {
  if (app_.dp) app_.dp->CloseWorkCursors();
}

void MainForm::OpenWorkCursors() {
  if (app_.dp) app_.dp->OpenWorkCursors();
}

// --- regeneration of the table files -------------------------------------------

void MainForm::SBKopiaBazyClick() {
  database::TopicFileState& topic = app_.topicFile;
  // The topic is detached from its file before its tables are replaced by the templates, so the
  // current path no longer names the user's file when the new contents arrive.
  topic.currentPath = database::kNoFileName;
  topic.currentFolder = app_.runFolders.Projects;
  topic.currentFileName = database::kNoFileName;
  // Holds the busy state until the function returns on any path; an autosave tick in that time
  // finds BusyFlag set and does nothing.
  database::BusyScope busy(app_.state);
  ShowStartupStatus(main_text::Regenerating1, main_text::Regenerating2);
  view_.SetRegenerationButtonVisible(false);
  view_.Repaint();
  // The tables and the work cursors are closed before the copy, which replaces the files they
  // read.
  app_.dm->CloseProjectTables();
  app_.dp->CloseWorkCursors();
  auto ctx = copyContext();
  database::CopyTopicTables(ctx, database::templateFolderOf(app_.folders.Data), app_.dm->workingFolder(),
                            db::Flush::No);
  if (!app_.state.TopicCopyComplete) return;
  app_.dp->OpenWorkCursors();
  app_.dm->OpenProjectTables();
  HideStartupStatus();
  view_.SetCaption(app_.programTitle + " - " + DesktopCaption());
  app_.boundMessages().ShowMessageBox(app_.programTitle, main_text::Regenerated1, main_text::Regenerated2,
                                      database::MessageLogging::Logged);
  view_.Repaint();
}

// --- close ----------------------------------------------------------------------

void MainForm::SaveLastPosition(std::int32_t d10) {
  if (!configOpen() || !app_.dm) return;
  database::ConfigSettings& settings = app_.dmc->settings();
  db::Dataset& projects = app_.dm->Projekty;
  db::Dataset& profiles = app_.dm->Profile;
  // A closed or empty table yields no value rather than 0, so a missing position cannot be taken
  // for a row numbered 0.
  auto value = [](db::Dataset& t, const char* field) -> std::optional<std::int32_t> {
    if (!t.isOpen() || t.isEmpty()) return std::nullopt;
    return static_cast<std::int32_t>(t.field(field).asInteger());
  };
  settings.setInteger(database::cfg::LastProject, value(projects, "N0"));
  settings.setInteger(database::cfg::LastCollector, value(profiles, "N1"));
  settings.setInteger(database::cfg::LastProfile, value(profiles, "N2"));
  settings.setInteger(database::cfg::LastRoute, value(profiles, "N3"));
  settings.setInteger(database::cfg::LastPositionArgument, d10);
  settings.post();
}

// Returns true when the window may close. Each refusal comes before the lock is released and
// resets BusyFlag, so the user can go on working with the topic.
bool MainForm::FormClose() {
  database::MessageService& messages = app_.boundMessages();
  auto& f = app_.form;
  // During a demonstration the window stays open with either answer; Yes only sets DemoStep to
  // 100.
  if (app_.state.DemoRunning) {
    if (messages.AskYesNo(main_text::DemoCaption, "", main_text::DemoQuestion) == database::DialogAnswer::Yes)
      app_.state.DemoStep = 100;
    app_.state.BusyFlag = 0;
    return false;
  }
  f.PreviousSheetType = f.SheetType;
  f.SheetType = sheet::Desktop;
  // Only a close while the start-up itself runs goes without a question; an
  // error during the start-up does not take the question away for the rest
  // of the run.
  if (f.StartupInProgress == 1 && !firstTickFinished_) return true;

  // Set before the last computation and the question, and taken back if the user cancels or the
  // save fails. CloseDesktop reads it further down.
  app_.state.TerminateRequested = true;
  // A pending computation of the current profile runs before the topic may
  // be saved.
  STxtObliczeniaClick();
  const bool projectsOpen = app_.dm && app_.dm->Projekty.isOpen();
  if (projectsOpen && app_.topicChanges.TopicModified()) {
    view_.Repaint();
    switch (messages.AskYesNoCancel(main_text::CloseCaption, main_text::CloseQuestion, "")) {
      case database::DialogAnswer::Yes:
        if (!app_.fileActions.SaveCurrentFile(0)) {
          // The data are not where the user asked for them: the program
          // stays open with the topic as it is, so that he may save it
          // elsewhere.
          app_.state.TerminateRequested = false;
          app_.state.BusyFlag = 0;
          return false;
        }
        // The second call is made only after the first has succeeded, and only for a topic that
        // now has a file name.
        if (app_.topicFile.currentPath != database::kNoFileName && app_.dm->Projekty.isOpen()) app_.fileActions.SaveCurrentFile(2);
        break;
      case database::DialogAnswer::No:
        // WriteRunHeader receives this state below; it is one of the two that offerRecovery asks
        // about. A Version30 topic keeps its own state.
        if (app_.topicFile.topicState != database::topic_state::Version30) app_.topicFile.topicState = database::topic_state::NotSaved;
        break;
      default:
        app_.state.TerminateRequested = false;
        app_.state.BusyFlag = 0;
        return false;
    }
  }

  // From here on the close is no longer refused.
  app_.fileActions.ReleaseLock();
  if (app_.waitNotice) app_.waitNotice->ShowWaitNotice("", main_text::EndOfWork, "");
  // No resume follows, so the timer stays off while the tables are being closed.
  SuspendAutosave();
  if (app_.dm) {
    database::BusyScope busy(app_.state);
    app_.dm->PostProjectTables();
  }
  if (Sheets) {
    try {
      // The flag is true only when the configuration is open and sheet placement is not
      // synchronised; a missing setting counts as not synchronised.
      Sheets->SaveWindowLayout(configOpen() &&
                               app_.dmc->settings().integerOr(database::cfg::SynchroniseSheetPlacement, 0) == 0);
    } catch (const db::EngineError&) {
      // The arrangement is a convenience; the program still ends.
    }
    // Closed only after the layout has been saved, since that needs the sheets still in their
    // places.
    Sheets->CloseSheetsForAccess(0);
    Sheets->CloseAuxPanels();
  }
  HideStartupStatus();
  // With TerminateRequested set this only posts pending edits and returns, so the closed sheets
  // are not touched again.
  CloseDesktop();

  if (configOpen()) {
    database::BusyScope busy(app_.state);
    SaveLastPosition(0);
    database::ConfigSettings& settings = app_.dmc->settings();
    settings.setInteger(database::cfg::MainWindowValue, view_.RangeLocalChecked() ? 1 : 0);
    const RunFolders& folders = app_.runFolders;
    // The pairs point at the strings in runFolders, which stay alive through the loop, so no
    // folder text is copied into the list.
    const std::pair<database::ConfigText, const std::string*> paths[] = {
        {database::cfg::ProjectsFolder, &folders.Projects}, {database::cfg::ArchiveFolder, &folders.Archive},
        {database::cfg::BackupFolder, &folders.Backup},     {database::cfg::MstFolder, &folders.Mst},
        {database::cfg::ScriptFolder, &folders.Script},     {database::cfg::SymbolFolder, &folders.Symbol},
        {database::cfg::TextFileFolder, &folders.TextFile}, {database::cfg::CdlFolder, &folders.Cdl}};
    for (const auto& [field, folder] : paths) {
      // Guarded folder by folder: one path too long for its field does not keep the others from
      // being stored.
      try {
        // An empty folder is skipped so that it does not erase the stored one.
        if (!folder->empty()) settings.setText(field, *folder);
      } catch (const database::ConfigValueTooLong&) {
        // Kept as it was: the folder was read from the field at start-up.
      }
    }
    settings.post();
  }
  // The cursor may move only now, because SaveLastPosition above had to read the profile the user
  // was on.
  if (app_.dm && app_.dm->Profile.isOpen()) app_.dm->Profile.first();

  if (app_.dm && app_.dm->Projekty.isOpen()) {
    // The header and the run flag are written while the project tables are still open. An engine
    // error is shown, and the closing below goes on.
    try {
      app_.fileActions.WriteRunHeader(true, app_.topicFile.topicState);
      WriteRunFlag(*app_.dm, 0, nullptr);
    } catch (const db::EngineError& error) {
      showDatabaseError(error);
    }
  }
  if (app_.dm) app_.dm->CloseProjectTables();
  if (app_.dp) app_.dp->CloseWorkCursors();
  if (app_.dmc) app_.dmc->Config.close();
  if (app_.waitNotice) app_.waitNotice->CloseWaitNotice();
  return true;
}

}  // namespace shell
