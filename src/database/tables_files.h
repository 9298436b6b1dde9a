#pragma once
// The table files of a topic and of the workstation configuration: their
// names (one spelling each, all defined here), their layouts, the companion
// files that travel with them, the two copy lists and the folder names.
// Files brought from another system may be spelled in any case; they are
// found case-insensitively.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/tables_layout.h"

namespace database {

namespace files {
// Topic tables (working folder and template folder).
inline constexpr std::string_view Projects = "Baza1.db";
inline constexpr std::string_view Profiles = "Baza2.db";
inline constexpr std::string_view Route = "Baza3.db";
inline constexpr std::string_view Objects = "Baza4.db";
inline constexpr std::string_view VerticalDescriptions = "BAZA5.DB";
inline constexpr std::string_view DrawingConfig = "Baza11.db";
inline constexpr std::string_view DescriptionConfig = "Baza12.db";
inline constexpr std::string_view Container = "Baza31.DB";
inline constexpr std::string_view Spare41 = "baza41.db";
inline constexpr std::string_view Spare42 = "baza42.db";
// Design name of the cursor that is pointed at a chosen file before use.
inline constexpr std::string_view ForeignFile = "BAZA32.DB";

// Configuration tables (configuration folder and template folder).
inline constexpr std::string_view Config = "CONFIG.DB";
inline constexpr std::string_view DrawingDefaults = "CONFIG1.DB";
inline constexpr std::string_view WindowLayout = "CONFIG4.DB";
// The description template libraries: set table and row table of each pair.
inline constexpr std::array<std::string_view, 7> TemplateSets = {
    "Config2.DB", "config21.db", "config22.db", "config23.db", "config24.db", "config25.db", "config26.db"};
inline constexpr std::array<std::string_view, 7> TemplateRows = {
    "Config3.DB", "config31.db", "config32.db", "config33.db", "config34.db", "config35.db", "config36.db"};
// The library pair that has no index or validity-check files.
inline constexpr std::size_t UnindexedTemplatePair = 4;

// Folders under the data folder.
inline constexpr std::string_view TemplateFolder = "FORMAT";
inline constexpr std::string_view WorkingFolder = "ROBOCZY";
inline constexpr std::string_view ConfigFolder = "KONFIG";
}  // namespace files

enum class Companion : std::uint8_t { Index, Validity };

// A companion file's name: the table's stem with ".px" or ".val", in the case
// of the table's extension ("BAZA5.DB" -> "BAZA5.PX").
std::string companionName(std::string_view tableFile, Companion companion);

struct TableFileSpec {
  std::string_view name;
  Layout layout;
  bool indexed;   // keyed table with a primary-index file
  bool validity;  // has a validity-check file
};

// Every table file that the template folder holds, topic tables first.
const std::vector<TableFileSpec>& topicTableFiles();
const std::vector<TableFileSpec>& configTableFiles();
const TableFileSpec* findTableFileSpec(std::string_view name);  // case-insensitive

// The slots of the two copy lists; an empty slot is skipped. Topic: 30
// slots, 22 files; configuration: 48 slots, 42 files.
const std::vector<std::string>& topicCopyList();
const std::vector<std::string>& configCopyList();

// The existing entry of `folder` whose name equals `name` ignoring case (an
// exact match wins); nullopt when there is none or the folder is unreadable.
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name);

// The folders of a data folder: templates, working tables, configuration.
std::filesystem::path templateFolderOf(const std::filesystem::path& dataFolder);
std::filesystem::path workingFolderOf(const std::filesystem::path& dataFolder);
std::filesystem::path configFolderOf(const std::filesystem::path& dataFolder);
// The working folder of this user, made when missing: the data folder's
// working folder itself when it is his own; in one of another owner (the
// administrator's for every user, a colleague's in a team's data folder) a
// folder of his own in it, named after him, so that no user's start
// replaces the working tables of another, who may be working on them.
std::filesystem::path userWorkingFolderOf(const std::filesystem::path& dataFolder);

// The path under which a table is opened: the existing file in whatever case
// it is spelled, else the canonical spelling.
std::filesystem::path tablePath(const std::filesystem::path& folder, std::string_view name);

}  // namespace database
