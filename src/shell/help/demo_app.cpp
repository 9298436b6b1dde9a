/*
 * Gives a demonstration access to the application's own tables and prepares the project file it
 * fills. Table calls name a DemoTable, which table() maps to a dataset of the data module. Two
 * marks per table carry state between calls: untouched_ says that nothing has been assigned to an
 * appended row yet, and appended_ keeps the row that was current before the append, so that a
 * later call can tell whether the new one was lost. Moving, posting and deleting clear both marks.
 * Preparing the file goes through the normal file commands and reports success only when the file
 * exists on disk.
 */
#include "shell/help/demo_app.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "database/project_file_system.h"
#include "database/tables_config.h"
#include "database/tables_config_module.h"
#include "database/tables_main_module.h"
#include "database/work_cursors.h"
#include "platform/db/dataset.h"
#include "platform/db/silent_abort.h"
#include "shell/application.h"

namespace shell::demo {
namespace {

// Folds only A to Z, independent of the locale; other bytes pass unchanged.
std::string lowerAscii(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

bool numberField(db::FieldType type) {
  return type == db::FieldType::Number || type == db::FieldType::Currency;
}
bool integerField(db::FieldType type) {
  return type == db::FieldType::Short || type == db::FieldType::Long || type == db::FieldType::AutoInc;
}

// Walks over the records of a table are bounded by this.
constexpr int kDeleteCap = 100000;

}  // namespace

// Needs an existing data module; HasProjectAndProfile is the call that tests for one.
db::Dataset& AppDemoTables::table(DemoTable t) {
  database::TDM& dm = *app_.dm;
  switch (t) {
    case DemoTable::Route: return dm.Trasa;
    case DemoTable::Segments: return dm.Wykopy;
    case DemoTable::Objects: return dm.Obiekty;
    case DemoTable::Boreholes: return dm.Odwierty;
    case DemoTable::Layers: return dm.Warstwy;
    case DemoTable::Project: return dm.Projekty;
  }
  return dm.Trasa;
}

bool AppDemoTables::HasProjectAndProfile() {
  if (!app_.dm) return false;
  database::TDM& dm = *app_.dm;
  return dm.Projekty.isOpen() && !dm.Projekty.isEmpty() && dm.Profile.isOpen() && !dm.Profile.isEmpty();
}

void AppDemoTables::LocateWorkProfile() { app_.dp->LocateWorkProfile(0, 0, 0); }

int AppDemoTables::RouteRecordCount() {
  app_.dp->LocateWorkProfile(0, 0, 0);
  return app_.dp->TrasaAll.recordCount();
}

void AppDemoTables::ClearRoute() {
  database::TDP& dp = *app_.dp;
  {
    database::BusyScope busy(app_.state);
    // The cap ends the loop even if a deletion leaves the table no shorter.
    for (int n = 0; n < kDeleteCap && !dp.TerenPom.isEmpty(); ++n) {
      dp.TerenPom.first();
      dp.TerenPom.deleteRecord();
    }
    // Deletes from the end until one record is left, so the first one survives: five records take
    // four deletions.
    for (int n = 0; n < kDeleteCap && dp.TrasaPom.recordCount() > 1; ++n) {
      dp.TrasaPom.last();
      dp.TrasaPom.deleteRecord();
    }
  }
  // The deletions went through the work cursors, not through this dataset, so it is refreshed.
  app_.dm->Trasa.refresh();
}

double AppDemoTables::ProfileDesignedTerrain() { return app_.dm->Profile.field("N18").asFloat(); }

int AppDemoTables::RecordCount(DemoTable t) { return table(t).recordCount(); }

// Detects an appended row that was not kept. While the dataset is still inserting, nothing is
// decided. Once it has left that state, finding the row from before the append current again means
// the new one is gone, and SilentAbort stops the caller before it edits or posts the wrong record.
// Any other current row counts as stored.
void AppDemoTables::checkAppended(DemoTable t) {
  Appended& a = appended_[static_cast<std::size_t>(t)];
  if (!a.pending) return;
  db::Dataset& ds = table(t);
  if (ds.state() == db::DatasetState::Insert) return;
  a.pending = false;
  if (ds.currentRow() == a.before) throw db::SilentAbort();
}

// Both marks are dropped on a move, so that the row left behind is not later judged as a fresh
// one.
void AppDemoTables::First(DemoTable t) {
  appended_[static_cast<std::size_t>(t)] = {};
  untouched_[static_cast<std::size_t>(t)] = false;
  table(t).first();
}

void AppDemoTables::Next(DemoTable t) {
  appended_[static_cast<std::size_t>(t)] = {};
  untouched_[static_cast<std::size_t>(t)] = false;
  table(t).next();
}

bool AppDemoTables::Eof(DemoTable t) { return table(t).eof(); }

void AppDemoTables::Append(DemoTable t) {
  db::Dataset& ds = table(t);
  bool& untouched = untouched_[static_cast<std::size_t>(t)];
  // A new row nothing was typed into is dropped, not stored empty.
  if (untouched && ds.state() == db::DatasetState::Insert) ds.cancel();
  untouched = false;
  Appended& a = appended_[static_cast<std::size_t>(t)];
  a = {};
  if (ds.isEditing()) ds.post();
  // Taken after the post above, because this is the row that checkAppended compares with if the
  // new one is given up.
  db::RowPtr before = ds.currentRow();
  ds.append();
  // The marks are set only once append() has returned; if it throws, none is left behind.
  a = {true, std::move(before)};
  untouched = true;
}

// Does not clear untouched_: opening a row is not typing, so a new row without an assignment can
// still be dropped by Append or PostPendingEdits.
void AppDemoTables::Edit(DemoTable t) {
  checkAppended(t);
  db::Dataset& ds = table(t);
  if (!ds.isEditing()) ds.edit();
}

// Unlike Append, this stores a new row even if nothing was assigned to it.
void AppDemoTables::PostIfEditing(DemoTable t) {
  checkAppended(t);
  appended_[static_cast<std::size_t>(t)] = {};
  db::Dataset& ds = table(t);
  untouched_[static_cast<std::size_t>(t)] = false;
  if (ds.isEditing()) ds.post();
}

void AppDemoTables::Assign(DemoTable t, std::string_view fieldName, std::string_view text) {
  checkAppended(t);
  db::Dataset& ds = table(t);
  untouched_[static_cast<std::size_t>(t)] = false;
  if (!ds.isEditing()) ds.edit();
  db::Field& f = ds.field(fieldName);
  if (numberField(f.type()) || integerField(f.type())) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number with a decimal point. "12.5" passes; "12,5" stops at the
    // comma and an empty text fails at once, and both then go to the field as text.
    if (ec != std::errc() || end != text.data() + text.size()) {
      f.setAsString(text);
    } else if (integerField(f.type())) {
      // The cast cuts the fraction: "12.9" stores 12.
      f.setAsInteger(static_cast<std::int64_t>(v));
    } else {
      f.setAsFloat(v);
    }
  } else {
    f.setAsString(text);
  }
}

bool AppDemoTables::FieldEmpty(DemoTable t, std::string_view fieldName) { return table(t).field(fieldName).isNull(); }

void AppDemoTables::DeleteShown(DemoTable t) {
  appended_[static_cast<std::size_t>(t)] = {};
  db::Dataset& ds = table(t);
  if (ds.isEditing()) ds.cancel();
  untouched_[static_cast<std::size_t>(t)] = false;
  // Counted once, after the cancel, so the loop is bounded whatever the deletions do to the table.
  const int count = ds.recordCount();
  for (int n = 0; n < count && !ds.isEmpty(); ++n) {
    ds.first();
    ds.deleteRecord();
  }
}

void AppDemoTables::SetEditCode(std::int32_t code) { app_.routeUpdate.EditCode = code; }

std::string AppDemoTables::RoutePointNameBefore(std::int64_t key) {
  database::TDP& dp = *app_.dp;
  dp.LocateWorkProfile(0, 0, 0);
  dp.SeekRoutePointBefore(key);
  // An empty result of the seek gives an empty name instead of a field read without a record.
  return dp.TrasaSpr.isEmpty() ? std::string() : dp.TrasaSpr.field("N11").asString();
}

// Half the maximum is used without a configuration module or with an unset field. A pending edit
// is posted first, so the speed just chosen is the one read.
int AppDemoTables::DemoSpeed() {
  if (!app_.dmc) return kSpeedMaximum / 2;
  if (app_.dmc->Config.isEditing()) app_.dmc->Config.post();
  return app_.dmc->settings().integerOr(database::cfg::DemoSpeed, kSpeedMaximum / 2);
}

void AppDemoTables::PostPendingEdits() {
  for (DemoTable t : {DemoTable::Route, DemoTable::Segments, DemoTable::Objects, DemoTable::Boreholes,
                      DemoTable::Layers, DemoTable::Project}) {
    db::Dataset& ds = table(t);
    // Copied before it is cleared, since the choice between cancel and post below depends on it.
    const bool untouched = untouched_[static_cast<std::size_t>(t)];
    untouched_[static_cast<std::size_t>(t)] = false;
    appended_[static_cast<std::size_t>(t)] = {};
    if (!ds.isEditing()) continue;
    if (untouched && ds.state() == db::DatasetState::Insert) {
      ds.cancel();
      continue;
    }
    // Caught for each table separately, so that one refusal does not keep the remaining tables
    // from being posted.
    try {
      ds.post();
    } catch (...) {
      // A value the table refuses is dropped with its record's edit; the
      // table's own handler has said why.
      if (ds.isEditing()) ds.cancel();
    }
  }
}

// Only the current name is folded, so the constant has to be in lower case to match. The folder is
// not compared.
bool AppDemoFile::IsDemoFile() { return lowerAscii(app_.topicFile.currentFileName) == text::DemoFileName; }

bool AppDemoFile::PrepareDemoFile() {
  database::TopicFileState& t = app_.topicFile;
  // The configured projects folder comes first; the run's own folder is used only when that one is
  // empty.
  std::string folder = app_.dmc ? app_.dmc->settings().text(database::cfg::ProjectsFolder) : std::string();
  if (folder.empty()) folder = app_.runFolders.Projects;
  const std::string path = database::JoinPath(folder, text::DemoFile);
  // Returns false so that a caller can report and leave in one statement; without a message
  // service it refuses silently.
  auto refuse = [&] {
    if (app_.messages)
      app_.messages->ShowMessageBox(text::NoFileCaption, text::NoFile1 + path, text::NoFile2,
                                    database::MessageLogging::Logged);
    return false;
  };
  // Checked before the user's topic gives way to a new one.
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return refuse();
  app_.fileActions.NewProjectFile();
  // Kept by the user (the save question cancelled, which leaves the topic
  // modified): nothing is typed.
  if (t.currentPath != database::kNoFileName || t.topicState != database::topic_state::New ||
      app_.topicChanges.TopicModified())
    return false;
  // The topic is named before the save, so that it no longer carries the no-file marker when
  // SaveCurrentFile runs.
  t.currentPath = path;
  t.currentFolder = folder;
  t.currentFileName = text::DemoFileName;
  app_.fileActions.SaveCurrentFile(0);
  // Both the topic's state and the disk are checked, as the save call's outcome is not taken from
  // a return value here.
  if (t.topicState != database::topic_state::Current || !std::filesystem::exists(path, ec)) {
    // The new topic stays, without a file, as after the new-topic command.
    t.currentPath = database::kNoFileName;
    t.currentFileName = database::kNoFileName;
    return refuse();
  }
  db::Dataset& projects = app_.dm->Projekty;
  // A closed or empty project table only skips the identifier; the file still counts as prepared.
  if (projects.isOpen() && !projects.isEmpty()) {
    if (!projects.isEditing()) projects.edit();
    projects.field("N9").setAsString(text::ProjectId);
    projects.post();
  }
  return true;
}

}  // namespace shell::demo
