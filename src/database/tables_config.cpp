/*
 * Maps typed settings onto the fields of one configuration row and fills in their defaults at
 * start. ConfigSettings turns a ConfigInt or ConfigText into a field name and passes values
 * through ConfigRowAccess, so the same layer works on a table cursor or on the in-memory
 * ConfigRecord. ConfigRecord finds a field by its position in the Config layout.
 * applyConfigStartupDefaults works only through ConfigSettings, and its changes are stored by the
 * single post at its end.
 */
#include "database/tables_config.h"

#include <system_error>

#include "database/tables_layout.h"
#include "platform/text/codepage.h"

namespace database {
namespace {

constexpr int kTxtWidth = 50;
constexpr int kPathWidth = 255;
constexpr int kLastPathWidth = 225;

constexpr std::int32_t kDefaultLinetypeScale = 200;
constexpr std::int32_t kDefaultSnapMode = 16383;

// A name outside the layout is a programming error and throws, so it can't be mistaken for an
// empty field.
std::size_t positionOf(std::string_view field) {
  const std::optional<int> pos = fieldPosition(Layout::Config, field);
  if (!pos) throw std::logic_error("CONFIG.DB has no field " + std::string(field));
  return static_cast<std::size_t>(*pos);
}

// The error_code overload makes a path that can't be examined count as missing instead of
// throwing.
bool isExistingFolder(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(path), ec);
}

}  // namespace

int ConfigText::width() const {
  if (kind == Kind::Txt) return kTxtWidth;
  return number == 10 ? kLastPathWidth : kPathWidth;
}

ConfigValueTooLong::ConfigValueTooLong(std::string field, std::size_t width)
    : std::runtime_error("value wider than " + std::to_string(width) + " characters for " + field),
      field_(std::move(field)) {}

ConfigRecord::ConfigRecord() : record_(layoutFields(Layout::Config).size()) {}

ConfigRecord::ConfigRecord(db::Record record) : record_(std::move(record)) {
  // A shorter record gains empty values and a longer one loses its tail, so every position from
  // positionOf stays in range.
  record_.resize(layoutFields(Layout::Config).size());
}

db::Value ConfigRecord::value(std::string_view field) const { return record_[positionOf(field)]; }

void ConfigRecord::setValue(std::string_view field, const db::Value& value) {
  record_[positionOf(field)] = value;
}

std::optional<std::int32_t> ConfigSettings::integer(ConfigInt field) const {
  const db::Value v = row_.value(field.name());
  if (v.isInteger()) return static_cast<std::int32_t>(v.asIntegerRaw());
  if (v.isNumber()) return static_cast<std::int32_t>(v.asNumberRaw());
  // Any other kind of value, text included, counts as no value.
  return std::nullopt;
}

std::int32_t ConfigSettings::integerOr(ConfigInt field, std::int32_t whenEmpty) const {
  return integer(field).value_or(whenEmpty);
}

void ConfigSettings::setInteger(ConfigInt field, std::optional<std::int32_t> value) {
  row_.setValue(field.name(), value ? db::Value::integer(*value) : db::Value());
}

std::string ConfigSettings::text(ConfigText field) const {
  const db::Value v = row_.value(field.name());
  return v.isText() ? v.asTextRaw() : std::string();
}

void ConfigSettings::setText(ConfigText field, const std::string& value) {
  const auto width = static_cast<std::size_t>(field.width());
  // The limit counts Windows-1250 characters, not the bytes of the string, and is checked before
  // the row is touched.
  if (text::win1250Length(value) > width) throw ConfigValueTooLong(field.name(), width);
  row_.setValue(field.name(), value.empty() ? db::Value() : db::Value::text(value));
}

// Paths 4, 5 and 10 share one folder. Paths 8 and 9 have no default and give an empty path; a Txt
// field throws.
std::filesystem::path defaultConfigFolder(ConfigText field, const std::filesystem::path& dataFolder) {
  if (field.kind != ConfigText::Kind::Path) throw std::logic_error("not a folder field");
  switch (field.number) {
    case 1: return dataFolder / "PROJEKTY";
    case 2: return dataFolder / "PROJEKTY" / "ARCHIWUM";
    case 3: return dataFolder / "PROJEKTY" / "BACKUP";
    case 4:
    case 5:
    case 10: return dataFolder / "RYSUNEK";
    case 6: return dataFolder / "RYSUNEK" / "BLOKI";
    case 7: return dataFolder / "DANE";
    default: return {};
  }
}

ConfigStartupReport applyConfigStartupDefaults(ConfigSettings& settings,
                                               const std::filesystem::path& dataFolder) {
  ConfigStartupReport report;
  if (!settings.integer(cfg::OutputVariant)) settings.setInteger(cfg::OutputVariant, 0);
  if (!settings.integer(cfg::OutputEraseAll)) settings.setInteger(cfg::OutputEraseAll, 1);
  if (!settings.integer(cfg::OutputWorldUcs)) settings.setInteger(cfg::OutputWorldUcs, 1);
  // Here a stored 0 is replaced as well as an empty field: 0 becomes 200, while 150 stays. The
  // three fields above keep a stored 0.
  if (settings.integerOr(cfg::OutputLinetypeScale, 0) == 0) {
    settings.setInteger(cfg::OutputLinetypeScale, kDefaultLinetypeScale);
  }
  if (!settings.integer(cfg::OutputSnapMode)) settings.setInteger(cfg::OutputSnapMode, kDefaultSnapMode);
  // Reset at every start, whatever it held.
  settings.setInteger(cfg::LastPositionArgument, 0);

  // The folders are made before the stored paths are checked, so a setting that already names a
  // missing default folder is kept once that folder has been created.
  std::vector<std::filesystem::path> toCreate = {
      dataFolder / "PROJEKTY", dataFolder / "RYSUNEK", dataFolder / kInstructionsFolder};
  for (const ConfigText& f : {cfg::ProjectsFolder, cfg::ArchiveFolder, cfg::BackupFolder,
                              cfg::SymbolFolder, cfg::TextFileFolder}) {
    toCreate.push_back(defaultConfigFolder(f, dataFolder));
  }
  for (const std::filesystem::path& folder : toCreate) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories also returns false for a folder that already exists, so success is judged
    // by the error and a second look. A failure is recorded and the remaining folders are still
    // tried.
    if (ec || !std::filesystem::is_directory(folder, ec)) report.foldersNotCreated.push_back(folder);
  }

  for (const ConfigText& f : {cfg::ProjectsFolder, cfg::ArchiveFolder, cfg::BackupFolder, cfg::MstFolder,
                              cfg::ScriptFolder, cfg::SymbolFolder, cfg::TextFileFolder, cfg::CdlFolder}) {
    if (isExistingFolder(settings.text(f))) continue;
    const std::string fallback = defaultConfigFolder(f, dataFolder).string();
    try {
      // The width decides per field: with a data folder of 220 characters, adding "/RYSUNEK" gives
      // 228, which fits the 255 of Path4 but not the 225 of Path10.
      settings.setText(f, fallback);
    } catch (const ConfigValueTooLong&) {
      // A data folder this deep cannot be stored; the field is left empty so
      // that the next start tries again, and the caller says why.
      settings.setText(f, "");
      report.pathsTooLong.push_back(f.name());
    }
  }
  settings.post();
  return report;
}

}  // namespace database
