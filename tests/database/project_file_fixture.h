#pragma once
// A topic on disk for the project-file tests: the working and configuration
// tables as Paradox files in a folder of their own, the main, configuration
// and auxiliary modules over them (one session), the topic file state and
// recorders for every neighbour the file layer calls.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/project_file_format.h"
#include "database/tables_config_module.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/tables_main_module.h"
#include "database/work_cursors.h"
#include "support/main_header_recorder.h"
#include "support/message_recorder.h"
#include "support/neighbour_services_recorder.h"
#include "test_tables_folder.h"

namespace project_file_test {

namespace fs = std::filesystem;

inline db::Value num(double v) { return db::Value::number(v); }
inline db::Value txt(const std::string& s) { return db::Value::text(s); }
inline db::Value integer(std::int64_t v) { return db::Value::integer(v); }

struct DiskTopic {
  fs::path data;
  database::MainWindowState state;
  std::unique_ptr<database::TDM> dm;
  std::unique_ptr<database::TDMC> dmc;
  std::unique_ptr<database::TDP> dp;
  database::TopicFileState topic;
  support::MessageRecorder messages;
  support::NeighbourServicesRecorder neighbours;
  support::MainHeaderRecorder header{state};

  explicit DiskTopic(const std::string& stem = "project_file") : data(database::testing::makeTestFolder(stem)) {
    dm = std::make_unique<database::TDM>();
    db::Session& s = dm->session();
    for (const database::TableFileSpec& spec : database::topicTableFiles()) {
      fs::create_directories(database::workingFolderOf(data));
      s.createTable(database::workingFolderOf(data).string(), std::string(spec.name),
                    database::tableSchema(spec.layout, spec.indexed));
    }
    for (const database::TableFileSpec& spec : database::configTableFiles()) {
      fs::create_directories(database::configFolderOf(data));
      s.createTable(database::configFolderOf(data).string(), std::string(spec.name),
                    database::tableSchema(spec.layout, spec.indexed));
    }
    dm->bind(&state);
    dm->SetProjectTablesFolder(data);
    dm->OpenProjectTables();
    dmc = std::make_unique<database::TDMC>(dm->sharedSession());
    dmc->BindConfigFolder(database::configFolderOf(data));
    dmc->OpenConfig();
    dp = std::make_unique<database::TDP>(dm->sharedSession());
    dp->bind(database::UserView{dm->Projekty, dm->Profile}, messages);
    dp->SetWorkCursorsFolder(working(), database::configFolderOf(data));
    dp->OpenWorkCursors();
    topic.currentFolder = (data / "PROJEKTY").string();
  }
  ~DiskTopic() {
    dp->CloseWorkCursors();
    dm->CloseProjectTables();
    dm->TableDest.close();
    dmc->Config.close();
    dp.reset();
    dmc.reset();
    dm.reset();
    fs::remove_all(data);
  }

  fs::path working() const { return database::workingFolderOf(data); }

  database::ProjectFileContext context() {
    return database::ProjectFileContext{*dm, *dp, state, topic, dmc->settings(), "Profile sieci",
                                        neighbours, neighbours, header};
  }

  // Rows by position (N0, N1, ...); a shorter list leaves the rest empty.
  void add(db::Dataset& table, db::Record values) { table.appendRecord(values); }

  // Every stored record of a working table, in key order.
  std::vector<db::Record> rows(std::string_view file) {
    db::Dataset ds(dm->session(), working().string(), std::string(file));
    ds.open();
    std::vector<db::Record> out;
    for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.currentRecord());
    ds.close();
    return out;
  }
  // The container's records in file order.
  std::vector<db::Record> containerRows(const fs::path& folder, const std::string& name) {
    db::Dataset ds(dm->session(), folder.string(), name);
    ds.open();
    std::vector<db::Record> out;
    for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.currentRecord());
    ds.close();
    return out;
  }
};

}  // namespace project_file_test
