#pragma once
// The demonstration's tables and file over the application object: the
// user's tables of the main data module (the same cursors the sheets show,
// so that their events and the route update run as after a manual entry),
// the work cursors for the route points, and the new-topic and save
// commands for the "demo" file.

#include <array>

#include "platform/db/dataset.h"

#include "shell/help/demo_engine.h"

namespace shell {

class Application;

namespace demo {

class AppDemoTables : public DemoTables {
 public:
  explicit AppDemoTables(Application& app) : app_(app) {}

  bool HasProjectAndProfile() override;
  void LocateWorkProfile() override;
  int RouteRecordCount() override;
  void ClearRoute() override;
  double ProfileDesignedTerrain() override;
  int RecordCount(DemoTable table) override;
  void First(DemoTable table) override;
  void Next(DemoTable table) override;
  bool Eof(DemoTable table) override;
  void Append(DemoTable table) override;
  void Edit(DemoTable table) override;
  void PostIfEditing(DemoTable table) override;
  void Assign(DemoTable table, std::string_view field, std::string_view text) override;
  bool FieldEmpty(DemoTable table, std::string_view field) override;
  void DeleteShown(DemoTable table) override;
  void SetEditCode(std::int32_t code) override;
  std::string RoutePointNameBefore(std::int64_t key) override;
  int DemoSpeed() override;
  void PostPendingEdits() override;

 private:
  db::Dataset& table(DemoTable t);
  // The record the step appended and types into was dropped by someone
  // else (Esc cancels every pending insert): the step ends rather than
  // type the rest into the record before it.
  void checkAppended(DemoTable t);
  Application& app_;
  // A record appended and not typed into yet, per table.
  std::array<bool, 6> untouched_{};
  // A record appended and not yet stored, with the record a cancel returns
  // to, per table.
  struct Appended {
    bool pending = false;
    db::RowPtr before;
  };
  std::array<Appended, 6> appended_{};
};

class AppDemoFile : public DemoFile {
 public:
  explicit AppDemoFile(Application& app) : app_(app) {}
  bool IsDemoFile() override;
  bool PrepareDemoFile() override;

 private:
  Application& app_;
};

}  // namespace demo
}  // namespace shell
