#pragma once
// A data folder on disk as the running program has it: the template folder
// written by our writer, the configuration folder filled from it, the
// working tables regenerated, and the four data modules over one session of
// Paradox files, bound the way the application binds them. The topic starts
// empty; helpers add projects, profiles and route records through the
// user's tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/config_sets.h"
#include "database/data_modules.h"
#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/services/config_set_services.h"
#include "database/services/topic_changes.h"
#include "database/services/working_tables_services.h"
#include "database/tables_files.h"
#include "database/tables_paradox_files.h"
#include "database/tables_template_writer.h"
#include "database/tables_working.h"
#include "support/message_recorder.h"
#include "test_tables_folder.h"

namespace file_topic {

namespace fs = std::filesystem;

inline db::Value num(double v) { return db::Value::number(v); }
inline db::Value integer(std::int64_t v) { return db::Value::integer(v); }
inline db::Value txt(const char* s) { return db::Value::text(s); }

struct CursorServices : database::WorkingTablesServices {
  database::TDP* dp = nullptr;
  int closingTimers = 0;
  void ResetRunSettings() override {}
  void CloseWorkCursors() override { dp->CloseWorkCursors(); }
  void OpenWorkCursors() override { dp->OpenWorkCursors(); }
  void StartClosingTimer() override { ++closingTimers; }
};

// The Paradox files on disk, counting how often each file was opened: every
// opening reads the file's records.
// With refuseNextCommit the next batch over several tables cannot record
// its end, as a disk that takes no more refuses it.
struct CountingTableFiles : database::ParadoxTableFiles {
  std::map<std::string, int> openings;  // by file name
  bool refuseNextCommit = false;
  db::OpenedTableFile open(const std::string& path) override {
    ++openings[fs::path(path).filename().string()];
    return ParadoxTableFiles::open(path);
  }
  std::shared_ptr<db::BatchCommit> startBatchCommit() override {
    struct Refused : db::BatchCommit {
      bool commit() override { return false; }
      void discard() override {}
    };
    if (!std::exchange(refuseNextCommit, false)) return ParadoxTableFiles::startBatchCommit();
    return std::make_shared<Refused>();
  }
};

struct Kinds : database::NetworkKindList {
  int item = -1;
  int ConfigItemIndex() override { return item; }
  std::string ConfigItemText() override {
    static const char* names[] = {"Kanalizacja", "Wodociąg", "Sieć cieplna", "Sieć gazowa"};
    return item >= 0 && item < 4 ? names[item] : "";
  }
};

// Records what the route computation was asked, with the work profile's
// label and the point name on which TrasaPom stood.
struct Computation : database::NewRouteComputation {
  database::TDP* dp = nullptr;
  std::vector<std::string> calls;
  void RefreshRecordDescriptions(std::int32_t lastNodeKey) override {
    calls.push_back("descriptions " + dp->TrasaPom.field("N11").asString() + " " + std::to_string(lastNodeKey));
  }
  void ComputeComparisonLevel() override { calls.push_back("level " + dp->WorkProfileLabel()); }
  void RecomputeProfile(int code) override {
    calls.push_back("profile " + dp->WorkProfileLabel() + " " + std::to_string(code));
  }
};

struct Changes : database::TopicChanges {
  bool modified = false;
  int resets = 0;
  bool TopicModified() override { return modified; }
  void MarkTopicModified(bool m) override { modified = m; }
  void ResetRestorePoints() override { ++resets; }
};

class FileTopic : public ::testing::Test {
 protected:
  void SetUp() override {
    data = database::testing::makeTestFolder("file_topic");
    database::writeTemplateFolder(database::templateFolderOf(data));
    services.dp = &dp;
    computation.dp = &dp;
    dmc.OpenConfigFolder(copyCtx, data);
    dmc.OpenConfig();
    dmt.OpenSetTablesFolder(data);
    dmt.bind(&state, &ui);
    dm.bind(&state);
    dm.SetProjectTablesFolder(data);
    dp.bind(database::UserView{dm.Projekty, dm.Profile}, ui);
    dp.SetWorkCursorsFolder(dm.workingFolder(), dmc.configFolder());
    dm.RegenerateWorkingTables(copyCtx, database::templateFolderOf(data), true);
  }
  void TearDown() override {
    dp.CloseWorkCursors();
    dm.CloseProjectTables();
    dmt.Zestaw.close();
    dmt.Dane.close();
    dmc.Config.close();
    fs::remove_all(data);
  }

  // --- topic helpers (through the user's tables) ---------------------------
  void addProject(int p, const char* id, double networkKind = 0) {
    dm.Projekty.append();
    dm.Projekty.field("N0").setAsInteger(p);
    dm.Projekty.field("N8").setAsFloat(networkKind);
    dm.Projekty.field("N9").setAsString(id);
    dm.Projekty.post();
  }
  void addProfile(int p, int c, int pr, int r, const char* id = "") {
    dm.Profile.append();
    const int key[] = {p, c, pr, r};
    for (int i = 0; i < 4; ++i) dm.Profile.field(i).setAsInteger(key[i]);
    dm.Profile.field("N9").setAsString(id);
    dm.Profile.post();
  }
  // A route record of profile (p, c, pr, r): the first one of a profile is
  // the route's start (N4 = N5 = 0).
  void addRoute(int p, int c, int pr, int r, const char* kind, double mb, const char* name, bool first = false) {
    db::Dataset& t = dp.TrasaAll;
    t.append();
    const int key[] = {p, c, pr, r};
    for (int i = 0; i < 4; ++i) t.field(i).setAsInteger(key[i]);
    t.field("N4").setAsInteger(first ? 0 : 1);
    t.field("N5").setAsInteger(first ? 0 : 1);
    t.field("N6").setAsInteger(static_cast<std::int64_t>(mb * 100 + 0.5));
    t.field("N8").setAsFloat(mb);
    t.field("N9").setAsString(kind);
    t.field("N11").setAsString(name);
    t.post();
  }
  void addObject(int p, int c, int pr, int r, const char* kind, double mb, const char* name) {
    db::Dataset& o = dp.ObiektyPom;
    o.append();
    const int key[] = {p, c, pr, r};
    for (int i = 0; i < 4; ++i) o.field(i).setAsInteger(key[i]);
    o.field("N4").setAsInteger(1);
    o.field("N5").setAsInteger(1);
    o.field("N6").setAsInteger(static_cast<std::int64_t>(mb * 100 + 0.5));
    o.field("N8").setAsFloat(mb);
    o.field("N9").setAsString(kind);
    o.field("N11").setAsString(name);
    o.post();
  }

  // Every stored record of a working table, as a fresh cursor sees it.
  std::vector<db::Record> rows(std::string_view table) {
    db::Dataset ds(*session, dm.workingFolder().string(), std::string(table));
    ds.open();
    std::vector<db::Record> out;
    for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.currentRecord());
    return out;
  }
  // One field of those records, as text.
  std::vector<std::string> column(std::string_view table, std::string_view field) {
    db::Dataset ds(*session, dm.workingFolder().string(), std::string(table));
    ds.open();
    std::vector<std::string> out;
    for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.field(field).asString());
    return out;
  }

  fs::path data;
  std::shared_ptr<CountingTableFiles> tableFiles = std::make_shared<CountingTableFiles>();
  std::shared_ptr<db::Session> session = std::make_shared<db::Session>(tableFiles);
  database::MainWindowState state;
  support::MessageRecorder ui;
  CursorServices services;
  database::TableCopyContext copyCtx{ui, state, services};
  database::TDM dm{session};
  database::TDMT dmt{session};
  database::TDMC dmc{session};
  database::TDP dp{session};
  database::DrawingConfig drawingConfig;
  Kinds kinds;
  Computation computation;
  Changes changes;
  database::ConfigSetContext sets{dm, dp, dmt, state, drawingConfig, ui, kinds, computation};
};

}  // namespace file_topic
