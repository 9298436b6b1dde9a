// The first tick's start-up settings and the recovery of the last run.

#include <filesystem>
#include <system_error>

#include "database/number_text.h"
#include "database/tables_files.h"
#include "platform/db/file_at_name.h"
#include "platform/text/codepage.h"
#include "platform/db/silent_abort.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/program_names.h"
#include "shell/run_header.h"

namespace shell {

namespace fs = std::filesystem;
namespace cfg = database::cfg;

// The value is in hundredths and whole numbers lose their fraction: 200 gives "2", 250 gives
// "2.50", 205 gives "2.05". The sign is taken apart from the digits because -5 / 100 is 0 in
// integer division, so "-0.05" would otherwise lose its minus.
std::string LinetypeScaleText(std::int32_t g7) {
  if (g7 % 100 == 0) return std::to_string(g7 / 100);
  const char* sign = g7 < 0 ? "-" : "";
  const std::int32_t a = g7 < 0 ? -g7 : g7;
  const std::int32_t cents = a % 100;
  return sign + std::to_string(a / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

// Without an open configuration or a status hint the check is skipped silently; the context
// dereferences both. The call inside is qualified with shell:: because the plain name would find
// this member again.
void MainForm::CheckForNewerVersion(const std::string& runningVersion) {
  if (!configOpen() || !app_.statusHint) return;
  VersionCheckContext ctx{app_.dmc->settings(), app_.state, *app_.statusHint, app_.boundMessages(), FetchText};
  shell::CheckForNewerVersion(runningVersion, Today(), ctx);
}

// Fills app_.runFolders from the configuration, so app_.folders.Data has to be known before. The
// start-up defaults are applied first, and the folder texts are read from the settings after that.
void MainForm::applyFolders() {
  const fs::path data = app_.folders.Data;
  database::ConfigSettings& settings = app_.dmc->settings();
  const database::ConfigStartupReport report = database::applyConfigStartupDefaults(settings, data);
  for (const std::string& field : report.pathsTooLong)
    app_.boundMessages().ShowMessageBox("Uwaga!", "Ścieżka folderu jest za długa: " + field, data.string(),
                                        database::MessageLogging::Logged);
  RunFolders& f = app_.runFolders;
  // An empty stored text falls back to the default folder for that field under the data folder; a
  // stored text is used as it stands, without asking whether the folder exists.
  auto folder = [&](database::ConfigText field) {
    const std::string stored = settings.text(field);
    return stored.empty() ? database::defaultConfigFolder(field, data).string() : stored;
  };
  f.Projects = folder(cfg::ProjectsFolder);
  f.Archive = folder(cfg::ArchiveFolder);
  f.Backup = folder(cfg::BackupFolder);
  f.Mst = folder(cfg::MstFolder);
  f.Script = folder(cfg::ScriptFolder);
  f.Symbol = folder(cfg::SymbolFolder);
  f.TextFile = folder(cfg::TextFileFolder);
  f.Cdl = folder(cfg::CdlFolder);
  // The drawing folder has no configuration field here; it is a fixed subfolder of the data
  // folder.
  f.Drawing = (data / "RYSUNEK").string();
  std::error_code ec;
  // With the error code a missing projects folder does not throw: the working directory then stays
  // what it was and the start-up goes on.
  fs::current_path(fs::path(f.Projects), ec);
}

// The tables of the last run hold work that was never saved: they may be
// emptied only after the recovery question has been asked.
bool MainForm::unsavedWorkInWorkingTables() {
  if (!app_.dm->WorkingTablesComplete()) return false;
  try {
    const std::optional<RunHeader> header = ReadRunHeader(*app_.dm);
    db::Dataset projects(app_.dm->session(), app_.dm->workingFolder().string(),
                         std::string(database::files::Projects));
    // The projects are read through a local dataset in the working folder and closed again before
    // the decision, so connectTables still finds the tables unopened by this check.
    projects.open();
    const bool any = !projects.isEmpty();
    projects.close();
    if (!any) return false;
    // Project rows without a readable run header count as unsaved work: nothing tells that they
    // were saved.
    if (!header) return true;
    return header->runFlag == 1 || header->state == database::topic_state::NotSaved ||
           header->state == database::topic_state::Interrupted;
  } catch (const db::EngineError&) {
    return false;
  }
}

// Either keeps the working tables of the last run or regenerates them empty from the template
// folder. A StartMode of 2 or more keeps them without looking for unsaved work, as the right side
// of the || is then not evaluated. Engine errors are left to ApplyStartupSettings, which turns
// them into the recovery path.
void MainForm::connectTables() {
  const bool keep = app_.dmc->settings().integerOr(cfg::StartMode, 0) >= 2 || unsavedWorkInWorkingTables();
  // The completeness is asked here as well because StartMode alone can set keep; an incomplete set
  // is regenerated in that mode too.
  if (keep && app_.dm->WorkingTablesComplete()) {
    app_.dp->OpenWorkCursors();
    app_.dm->OpenProjectTables();
    return;
  }
  auto ctx = copyContext();
  app_.dm->RegenerateWorkingTables(ctx, database::templateFolderOf(app_.folders.Data), configOpen());
}

// Tables that could not be connected may still hold the last run's unsaved
// work: before the regeneration replaces them they are copied, as they are,
// into a folder of the archive folder, and the service log says where.
void MainForm::keepWorkingTablesAside() {
  const fs::path working = app_.dm->workingFolder();
  const CalendarDay day = Today();
  const std::string stem = "ROBOCZY (" + std::to_string(day.year) + "-" + std::to_string(day.month) + "-" +
                           std::to_string(day.day) + ")";
  std::error_code ec;
  // The archive folder of a data folder others may share: reached without
  // following a link at its name, and the copies are made afresh in a folder
  // made here and now, of files read without following a link.
  const db::HeldFolder archive(app_.runFolders.Archive);
  if (!archive.held()) return;
  std::string name = stem;
  // A second copy on the same day gets the name with " 2", a third " 3". symlink_status looks at
  // the name itself, so a link whose target is gone still counts as taken.
  for (int n = 2; fs::exists(fs::symlink_status(archive.at(name), ec)); ++n) name = stem + " " + std::to_string(n);
  // create_directory is false also when the folder already exists, so a folder that appeared after
  // the loop above is not written into.
  if (!fs::create_directory(archive.at(name), ec)) return;
  // Two paths to one folder: `made` goes through the held archive folder and serves the file work,
  // `target` is the plain path for the log.
  const fs::path target = fs::path(app_.runFolders.Archive) / name, made = archive.at(name);
  bool kept = false;
  for (const std::string& listed : database::topicCopyList()) {
    if (listed.empty()) continue;
    const std::optional<fs::path> source = database::findFileIgnoringCase(working, listed);
    if (!source) continue;
    // The copy stands left of the || on purpose: the other way round, the first success would stop
    // all later files from being copied.
    kept = db::CopyFileAtName(source->string(), (made / source->filename()).string()) || kept;
  }
  // With nothing copied the new folder is removed again and no log line is written.
  if (!kept) {
    fs::remove_all(made, ec);
    return;
  }
  app_.boundMessages().AppendServiceLog(main_text::Regenerating1, "Tabele robocze poprzedniej sesji zachowane w folderze:",
                                        target.string());
}

// Runs the start-up in a fixed order: reset the state, set the folders, preset the generator,
// connect the tables, restore the topic. The wait notice is optional and is tested before each
// use. The main controls are disabled near the beginning and enabled again at the end.
void MainForm::ApplyStartupSettings() {
  CheckForNewerVersion(kProgramVersion);
  view_.EnableMainControls(false);
  database::MainWindowState& state = app_.state;
  state.DemoRunning = 0;
  state.TopicCopyComplete = false;
  state.ConfigCopyComplete = false;
  app_.state.RestartAdvised = false;
  state.TerminateRequested = false;
  app_.form.ShowAutoValues = 1;
  database::TopicFileState& topic = app_.topicFile;
  topic.currentPath = database::kNoFileName;
  topic.currentFolder.clear();
  topic.currentFileName = database::kNoFileName;

  database::WaitNotice* wait = app_.waitNotice;
  if (wait) wait->ShowWaitNotice(main_text::StartupHeading, main_text::StartupLine, "");
  state.BusyFlag = 1;
  // An error below goes to the exception handler; the busy state does not
  // outlive it.
  struct ClearBusy {
    database::MainWindowState& state;
    bool armed = true;
    ~ClearBusy() {
      if (armed) state.BusyFlag = 0;
    }
  } clearBusy{state};

  // Has to come before the tables are connected: keepWorkingTablesAside needs the archive folder
  // and RestoreTopicState the projects folder set here.
  applyFolders();
  if (ApplyViewStartupSettings) ApplyViewStartupSettings();
  database::ConfigSettings& settings = app_.dmc->settings();
  database::GeneratorPresets presets;
  presets.formatVersionItem = settings.integerOr(cfg::OutputVariant, 0);
  presets.eraseAll = settings.isOn(cfg::OutputEraseAll);
  presets.worldUcs = settings.isOn(cfg::OutputWorldUcs);
  // The default of 200 hundredths becomes the text "2".
  presets.linetypeScale = LinetypeScaleText(settings.integerOr(cfg::OutputLinetypeScale, 200));
  presets.snapMode = std::to_string(settings.integerOr(cfg::OutputSnapMode, 16383));
  presets.polishVersion = settings.isOn(cfg::OutputNewerCad);
  presets.projectName = settings.isOn(cfg::OutputProjectDataUnderHeader);
  if (Generator) Generator->PresetGeneratorSettings(presets);
  database::RefreshDecimalSeparatorChar();
  state.ObjectRelocationRunning = 0;
  app_.topicChanges.MarkTopicModified(false);
  app_.form.CatalogueCardsPending = 0;

  if (wait) wait->ShowWaitNotice(std::string(database::kKeepWaitLine), main_text::ConnectLine, "");
  try {
    connectTables();
  } catch (const db::EngineError& error) {
    // Set before RestoreTopicState runs, which keeps Interrupted when it finds project and profile
    // rows instead of taking the state from the run header.
    topic.topicState = database::topic_state::Interrupted;
    showDatabaseError(error);
    view_.Repaint();
    // The copy has to be taken before SBKopiaBazyClick, while the tables are still as the last run
    // left them.
    keepWorkingTablesAside();
    SBKopiaBazyClick();
    // The rest of the start-up still counts as busy, whatever the click handler left in the flag.
    state.BusyFlag = 1;
  }

  if (wait) wait->ShowWaitNotice(std::string(database::kKeepWaitLine), main_text::OptionsLine, "");
  RestoreTopicState();
  state.BusyFlag = 0;
  if (wait) wait->CloseWaitNotice();
  view_.EnableMainControls(true);
  // RestartAdvised was cleared at the top, so it is set here only if a step of this start-up set
  // it; StartupInProgress then stays as it is.
  if (!app_.state.RestartAdvised) app_.form.StartupInProgress = 0;
}

// Rebuilds the topic's number, state and path from the run header, checks the path against the
// disk, then places the cursors and refreshes the main window. Without open, non-empty project and
// profile tables the topic starts empty in the projects folder.
void MainForm::RestoreTopicState() {
  database::MainWindowState& state = app_.state;
  database::TopicFileState& topic = app_.topicFile;
  database::TDM& dm = *app_.dm;
  state.BusyFlag = 1;
  if (dm.Projekty.isOpen() && dm.Profile.isOpen() && !dm.Projekty.isEmpty() && !dm.Profile.isEmpty()) {
    const std::optional<RunHeader> header = ReadRunHeader(dm);
    const RunHeader h = header.value_or(RunHeader{0, 1, "", "", ""});
    app_.topicFile.currentProjectNumber = h.project > 0 ? h.project : 1;
    // An Interrupted left by a failed connection wins, then a run flag of 1, and last the state
    // stored in the header.
    if (topic.topicState != database::topic_state::Interrupted) topic.topicState = h.runFlag == 1 ? database::topic_state::Interrupted : h.state;
    // With an empty state the name is taken as it is; otherwise folder "/a" and name "x" give
    // "/a/x.db".
    topic.currentPath = h.state.empty() ? h.name : (fs::path(h.folder) / (h.name + ".db")).string();
    topic.currentFolder = fs::path(topic.currentPath).parent_path().string();
  } else {
    topic.currentPath.clear();
    topic.currentFolder = app_.runFolders.Projects;
    topic.topicState = kEmptyTopicState;
  }
  std::error_code ec;
  const bool exists = topic.currentPath != database::kNoFileName && !topic.currentPath.empty() && fs::is_regular_file(topic.currentPath, ec);
  // A path whose file is gone is dropped for kNoFileName, while the topic state found above stays.
  // kNoFileName itself is a marker and is not looked up on the disk.
  if (topic.currentPath.empty() || (topic.currentPath != database::kNoFileName && !exists)) {
    topic.currentPath = database::kNoFileName;
    topic.currentFolder = app_.runFolders.Projects;
  }
  if (exists) {
    const fs::perms p = fs::status(topic.currentPath, ec).permissions();
    // A file its owner may not write makes the topic read-only, in place of any state chosen
    // above, Interrupted included.
    if ((p & fs::perms::owner_write) == fs::perms::none) topic.topicState = database::topic_state::ReadOnly;
  }
  topic.currentFileName = topic.currentPath == database::kNoFileName ? std::string(database::kNoFileName) : fs::path(topic.currentPath).stem().string();
  view_.ShowTopicPath(topic.currentPath);

  app_.dp->LocateProject(app_.topicFile.currentProjectNumber);
  LoadDrawingConfig();
  ResetRunSettings();
  state.BusyFlag = 0;

  if (!dm.Projekty.isEmpty()) {
    app_.dp->LocateWorkProject(0);
    // The number is read back from the row the cursor stands on, so it names an existing project
    // even if the header's number did not.
    app_.topicFile.currentProjectNumber = static_cast<std::int32_t>(dm.Projekty.field("N0").asInteger());
  }
  RefreshMainHeader();
  app_.dp->LocateWorkProfile(0, 0, 0);
  ShowCurrentProfileConnection();
  view_.SetCaption(app_.programTitle + " - " + DesktopCaption());

  db::Dataset& defaults = app_.dp->CfgDwgAdm;
  try {
    if (!defaults.isOpen()) defaults.open();
    // The filter is taken off so that the probe below sees the table's own second row and not that
    // of some selection.
    defaults.setFiltered(false);
    defaults.first();
    // The second row is the probe, as FillPlanTextColumns also leaves the first one alone. An
    // empty N35 there means the plan columns were not filled yet; a table with fewer than two rows
    // is at its end and is skipped.
    defaults.next();
    if (!defaults.eof() && defaults.field("N35").asString().empty()) FillPlanTextColumns();
  } catch (const db::EngineError&) {
    // Without the defaults table there is nothing to complete.
  }
}

// Fills the plan columns for kinds 1 to 4: N35 from N11, N36 from N33, N23 from N19 and N24 from
// N20. The question is asked only if the hint setting is 1; otherwise the columns are overwritten
// without asking. After a refusal N35 stays empty, so RestoreTopicState comes back here at its
// next run.
void MainForm::FillPlanTextColumns() {
  database::ConfigSettings& settings = app_.dmc->settings();
  if (settings.integerOr(cfg::hintKind(4), 0) == 1 &&
      app_.boundMessages().AskYesNo("Zmiana konfiguracji!",
                                    "Czy zastąpić bieżące ustawienia: TEKSTY PLANU wartościami domyślnymi?",
                                    "") != database::DialogAnswer::Yes)
    return;
  db::Dataset& rows = app_.dp->CfgDwgAdm;
  for (int kind = 1; kind <= 4; ++kind) {
    app_.dp->SetDefaultsKind(kind);
    rows.first();
    rows.next();
    // At most 28 rows of a kind are written, starting with the second; a shorter table ends the
    // loop earlier.
    for (int i = 0; i < 28 && !rows.eof(); ++i, rows.next()) {
      rows.edit();
      std::string text = rows.field("N11").asString();
      // The first four characters give way to "Plan": "ProfRura" becomes "PlanRura", while a text
      // of four characters or fewer stays. The cut is made in Windows-1250, where a character is
      // one byte; in UTF-8 it could split a Polish letter.
      if (text::win1250Length(text) > 4) text = "Plan" + text::fromWin1250(text::toWin1250(text).substr(4));
      rows.field("N35").setAsString(text);
      rows.field("N36").setValue(rows.field("N33").value());
      rows.field("N23").setValue(rows.field("N19").value());
      rows.field("N24").setValue(rows.field("N20").value());
      rows.post();
    }
  }
}

// Without an open configuration the stored value is left alone and only the view's ranges and the
// sheet pages are reset.
void MainForm::ResetRunSettings() {
  if (configOpen()) {
    database::ConfigSettings& settings = app_.dmc->settings();
    settings.post();
    settings.setInteger(cfg::MainWindowValue, 0);
    settings.post();
  }
  view_.CheckRangeAll();
  ResetSheetPages();
}

void MainForm::ResetSheetPages() {
  // The precision is the screen's only: the levels of a new run show as the
  // last run left them.
  const bool threeDecimals =
      configOpen() && app_.dmc->settings().integerOr(cfg::SegmentLevelsThreeDecimals, 0) != 0;
  app_.form.ElevationDecimals = threeDecimals ? 3 : 2;
  // The scale goes up tenfold with the third decimal, so both fields have to change together.
  app_.form.ElevationScale = threeDecimals ? 100000 : 10000;
  SheetFormsPlug& plug = FormsPlug();
  if (plug.sheets)
    for (database::SheetForm f : {database::SheetForm::Network, database::SheetForm::Route,
                                  database::SheetForm::Segments, database::SheetForm::Geology})
      plug.sheets->SelectPage(f, 0);
  // The objects' pages have a hook of their own, tested apart from plug.sheets, since either may
  // be unset.
  if (plug.resetObjectsPages) plug.resetObjectsPages();
}

}  // namespace shell
