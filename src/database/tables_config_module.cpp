/*
 * Opens the one-row settings table and exposes it as typed settings. OpenConfigFolder or
 * BindConfigFolder must come first, because OpenConfig takes the folder from configFolder_.
 * OpenConfig then brings an older table up to the current layout and makes sure a row exists.
 * After that, settings() reads and writes through DatasetConfigRow, which works on the cursor of
 * Config itself.
 */
#include "database/tables_config_module.h"

#include <set>
#include <system_error>

#include "database/tables_copy.h"
#include "database/tables_defaults.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/tables_paradox_files.h"
#include "platform/text/codepage.h"

namespace database {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRebuiltConfig = "CONFIG.NEW";

}  // namespace

db::Value DatasetConfigRow::value(std::string_view field) const {
  if (!dataset_.isOpen()) return {};
  db::Field* f = dataset_.findField(field);
  // An empty table has no row to read unless one is being edited; a closed table or an unknown
  // field also reads as empty.
  if (!f || (!dataset_.isEditing() && dataset_.isEmpty())) return {};
  return f->value();
}

void DatasetConfigRow::setValue(std::string_view field, const db::Value& value) {
  if (!dataset_.isEditing()) dataset_.edit();
  dataset_.field(field).setValue(value);
}

void DatasetConfigRow::post() {
  // With no edit pending this does nothing, so a caller may post without having changed a value.
  if (dataset_.isOpen() && dataset_.isEditing()) dataset_.post();
}

// Config uses the session, and row_ and settings_ refer to Config and row_, so the members must
// stay declared in this order.
TDMC::TDMC(std::shared_ptr<db::Session> session)
    : session_(session ? std::move(session) : makeParadoxSession()),
      Config(*session_, {}, std::string(files::Config)),
      DSConfig(Config),
      row_(Config),
      settings_(row_) {}

TDMC::~TDMC() = default;

void TDMC::OpenConfigFolder(TableCopyContext& ctx, const fs::path& dataFolder) {
  configFolder_ = configFolderOf(dataFolder);
  std::error_code ec;
  // A folder whose copy was interrupted is filled again even if its CONFIG.DB is present.
  const bool usable = fs::is_directory(configFolder_, ec) && !isCopyIncomplete(configFolder_) &&
                      findFileIgnoringCase(configFolder_, files::Config).has_value();
  if (!usable) {
    fs::create_directories(configFolder_, ec);
    CopyConfigTables(ctx, templateFolderOf(dataFolder), configFolder_);
  }
  BindConfigFolder(configFolder_);
}

void TDMC::BindConfigFolder(const fs::path& folder) {
  configFolder_ = folder;
  // An open table stays where it is; OpenConfig applies the new folder at the next opening.
  if (!Config.isOpen()) Config.setFolder(configFolder_.string());
}

void TDMC::upgradeLayoutIfOlder() {
  const std::string folder = configFolder_.string();
  std::vector<db::Record> rows;
  {
    db::Dataset probe(*session_, folder, std::string(files::Config));
    probe.open();
    std::set<std::string> present;
    for (const db::FieldDef& f : probe.schema().fields) present.insert(text::upperAscii(f.name));
    bool complete = true;
    // Only a missing field triggers the rebuild. Names are compared without regard to ASCII case,
    // and extra fields alone leave the table as it is.
    for (const FieldSpec& f : layoutFields(Layout::Config)) complete = complete && present.count(text::upperAscii(f.name));
    if (complete) return;
    for (probe.first(); !probe.eof(); probe.next()) {
      db::Record r = emptyRecord(Layout::Config);
      const FieldList& fields = layoutFields(Layout::Config);
      for (std::size_t i = 0; i < fields.size(); ++i) {
        // Fields the old table lacks keep the value from emptyRecord.
        if (db::Field* f = probe.findField(fields[i].name)) r[i] = f->value();
      }
      rows.push_back(std::move(r));
    }
  }
  // The rebuilt table is complete before it replaces the old one.
  session_->createTable(folder, kRebuiltConfig, tableSchema(Layout::Config));
  {
    db::Dataset rebuilt(*session_, folder, kRebuiltConfig);
    rebuilt.open();
    for (const db::Record& r : rows) rebuilt.appendRecord(r);
    rebuilt.close();
  }
  const fs::path oldPath = session_->resolvePath(folder, std::string(files::Config));
  fs::rename(session_->resolvePath(folder, kRebuiltConfig), oldPath);
}

void TDMC::OpenConfig() {
  if (Config.isOpen()) return;
  Config.setFolder(configFolder_.string());
  // This must run while Config is closed, since it may replace the table's file.
  upgradeLayoutIfOlder();
  Config.open();
  if (Config.isEmpty()) {
    Config.appendRecord(defaultConfigRecord());
    Config.first();
  }
}

}  // namespace database
