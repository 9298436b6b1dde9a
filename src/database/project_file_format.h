#pragma once
// The project file: one container table ("Baza31.db" layout: `Tabela`, then
// the common block N0..N40) holding a header record, sheet records and one
// section record per working row. The same layout is the working folder's
// staging copy of every save, so the writer below always writes there and
// the save copies the result.
//
// Values travel between the working tables and the container field by field
// as db::Value: an empty field stays empty and a float keeps every bit.
//
// Reading is split in two: the open (or append) walks the records of the
// container with `TableDest` and hands each section record to one of the
// row readers here (Import*Row), which convert rows of older generations.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/main_window_state.h"
#include "database/services/drawing_output_services.h"
#include "database/services/main_header_view.h"
#include "database/services/preview_view_services.h"
#include "database/tables_config.h"
#include "database/topic_file_state.h"
#include "platform/db/dataset.h"

namespace database {

class TDM;
class TDP;

// `Tabela` of a version 3.0 file's first record (read elsewhere).
inline constexpr std::string_view kVersion30Tag = "Temat";

// Section tags.
namespace section {
inline constexpr std::string_view Projects = "1";
inline constexpr std::string_view Profiles = "2";
inline constexpr std::string_view Route = "3";
inline constexpr std::string_view RouteSecond = "3.";
inline constexpr std::string_view Objects = "4";
inline constexpr std::string_view ObjectsSecond = "4.";
inline constexpr std::string_view DrawingConfig = "5";
inline constexpr std::string_view Descriptions = "6";
inline constexpr std::string_view Sheets = "7";
}  // namespace section

// What the header writer and reader reach: the modules, the main window's
// state and topic file, the settings row and the neighbours that keep the
// header's view settings.
struct ProjectFileContext {
  TDM& dm;
  TDP& dp;
  MainWindowState& state;
  TopicFileState& topic;
  ConfigSettings& config;
  std::string programName;
  ProjectFileViewSettings& views;
  GeneratorSettingsForm& generator;
  MainHeaderView& header;
};

// The generations of the container, told by the first character of the
// header's `Tabela` (upper-cased).
enum class FileGeneration : std::uint8_t {
  Current,     // "{"
  OldLetter,   // "A".."D": old project, route and drawing-configuration rows
  OldNumeral,  // "3", "5": rebuilt project flags, old drawing-configuration rows
  Other,       // anything else: old drawing-configuration rows
};
FileGeneration GenerationOf(std::string_view tabela);
// The generation character the row readers take ("{", "A", "5", ...): the
// first character upper-cased, or '\0' for an empty tag.
char GenerationChar(std::string_view tabela);

// Points `TableDest` (closed) at a container file.
void SetContainerFile(TDM& dm, const std::string& folder, const std::string& name);

// The header record. create: a new container replaces the file (the header
// and the sheet records); otherwise the first record is edited. Unless the
// state is "Odzyskany", the settings row remembers the topic's state, folder
// and file name (a folder or name too long for its field is remembered as
// missing), and the main window shows the desktop caption.
void WriteFileHeader(ProjectFileContext& ctx, bool create, const std::string& folder, const std::string& name,
                     std::string_view state);

// The header that `TableDest` stands on into the main window and the plan
// view: current project, scale list, detail level, map filter, drawing scale.
void ReadFileHeader(ProjectFileContext& ctx);

// Header texts read back. Header fields cut long texts: a folder that fills
// the whole of N39 may have been cut and counts as missing; a state cut by
// N36 maps back to the full state it begins.
std::optional<std::string> HeaderFolder(db::Dataset& header);
std::string HeaderState(db::Dataset& header);
// The field readers the header rules use: "non-digits dropped" then parsed
// (empty -> 0).
int HeaderIndex(const db::Field& field);

// Section records of a source cursor appended to `out` in cursor order;
// project 0 takes every row, else only rows with that N0.
void ExportSection(std::vector<db::Record>& out, std::string_view tag, std::int32_t project, db::Dataset& source);
// The same for the wide tables: each row as a pair of records.
void ExportSectionWide(std::vector<db::Record>& out, std::string_view tag, std::int32_t project,
                       db::Dataset& source);
// Sections "1" to "6" of the working tables appended to the container that
// `TableDest` points at (project 0: every project). The work cursors end on
// the current project and profile.
void ExportWorkTables(ProjectFileContext& ctx, std::int32_t project);

// The sheet records: the "7" record that `TableDest` stands on added to the
// list; the list as "7" records (numbered 1, 2, ... in list order).
void ReadSheetRecords(TopicFileState& topic, db::Dataset& dest);
void WriteSheetRecords(const TopicFileState& topic, std::vector<db::Record>& out);

// Appends records to a container file through its table file in one
// rewrite (no dataset may be open over it).
void AppendContainerRecords(db::Session& session, const std::string& folder, const std::string& name,
                            const std::vector<db::Record>& records);

// --- row readers ---------------------------------------------------------
// Each appends one row to `target` from the section record that `dest`
// stands on, with N0 := project.

// What a read remembers between records; clear it at the start of a read.
struct ContainerReadMemory {
  // N17 of drawing-configuration row 11 when out of 0..6, for row 18.
  std::optional<db::Value> row11Value;
};

void ImportOldProjectRow(db::Dataset& dest, db::Dataset& target, std::int32_t project);
void ImportProjectRow(db::Dataset& dest, db::Dataset& target, std::int32_t project, char generation);
// Profile rows are copied straight; drawing-configuration rows get the
// row 11/18 carry, "HECTOMETR" mended and, under the old rules, the fields
// that older generations lacked (`config` gives W6/W7 for rows 25 and 26).
enum class ConfigRowTarget : std::uint8_t { Profiles, DrawingConfig };
void ImportConfigRow(db::Dataset& dest, db::Dataset& target, ConfigRowTarget kind, bool oldRules,
                     std::int32_t project, ContainerReadMemory& memory, const ConfigSettings& config);
void ImportDescriptionRow(db::Dataset& dest, db::Dataset& target, std::int32_t project);
// Reads the pair and leaves `dest` on its second record. A first record
// that is not followed by its second ("3." after "3") reads with an empty
// second half and `dest` stays on it, so no other record is swallowed.
// Returns false when the row was dropped (N8 and N9 both empty).
bool ImportWideRow(db::Dataset& dest, db::Dataset& target, bool oldRoute, std::int32_t project);

}  // namespace database
