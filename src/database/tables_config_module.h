#pragma once
// The configuration data module TDMC: the single-row settings table
// "CONFIG.DB" in the configuration folder, and the typed access to it.

#include <filesystem>
#include <memory>

#include "database/tables_config.h"
#include "database/tables_working.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"

namespace database {

// The settings row through a cursor: the first set puts the row into edit
// state (or inserts it when the table is empty); post stores it.
class DatasetConfigRow : public ConfigRowAccess {
 public:
  explicit DatasetConfigRow(db::Dataset& dataset) : dataset_(dataset) {}
  db::Value value(std::string_view field) const override;
  void setValue(std::string_view field, const db::Value& value) override;
  void post() override;

 private:
  db::Dataset& dataset_;
};

class TDMC {
 public:
  explicit TDMC(std::shared_ptr<db::Session> session = {});
  ~TDMC();
  TDMC(const TDMC&) = delete;
  TDMC& operator=(const TDMC&) = delete;
  db::Session& session() { return *session_; }

 private:
  std::shared_ptr<db::Session> session_;

 public:
  db::Dataset Config;
  db::DataSource DSConfig;

  // The configuration folder (data folder + "KONFIG"). When it does not
  // exist, or lacks "CONFIG.DB", or a copy into it did not finish, it is
  // created and filled from the template folder by CopyConfigTables (which
  // ends the operation with its message when it fails). Binds Config to it.
  void OpenConfigFolder(TableCopyContext& ctx, const std::filesystem::path& dataFolder);
  const std::filesystem::path& configFolder() const { return configFolder_; }
  // Binds Config (closed) to a configuration folder as it is.
  void BindConfigFolder(const std::filesystem::path& folder);

  // Opens Config. A table of an older layout is first rebuilt with every
  // field of the current one (values kept by field name); an empty table
  // gets the default row.
  void OpenConfig();

  // The typed settings over the row.
  ConfigSettings& settings() { return settings_; }

 private:
  void upgradeLayoutIfOlder();

  std::filesystem::path configFolder_;
  DatasetConfigRow row_;
  ConfigSettings settings_;
};

}  // namespace database
