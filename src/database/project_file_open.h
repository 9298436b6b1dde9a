#pragma once
// Opening a project file into the working tables, appending the projects of
// another file to the open topic, and starting a new, empty topic. Opening
// regenerates the working tables and reads every section of the container
// (or of a version 3.0 file) into them; appending adds the file's projects
// after the topic's own. Both end with the diagnostic pass, positioning, the
// lock file and the run header in the working folder.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "database/drawing_config.h"
#include "database/project_file_diagnostics.h"
#include "database/project_file_save.h"
#include "database/services/drawing_output_services.h"
#include "database/services/open_file_services.h"
#include "database/services/preview_view_services.h"
#include "database/services/view_regeneration.h"
#include "database/tables_working.h"
#include "platform/db/session.h"

namespace database {

// The description rows already read, per project and kind (N1), by their
// keyword (N9). Only what was read is held: no list is sized from a number
// in the file.
class RepeatedDescriptions {
 public:
  void clear() { seen_.clear(); }
  // True when the text is already there for that project index and kind;
  // otherwise it is added and the result is false.
  bool IsRepeatedDescription(std::int32_t projectIndex, std::int32_t kind, const std::string& text);

 private:
  std::map<std::pair<std::int32_t, std::int32_t>, std::set<std::string>> seen_;
};

struct OpenFileContext {
  ProjectFileCommands& commands;
  OpenFileDialog& openDialog;
  TopicOpenWindow& window;
  TableCopyContext& copy;  // regeneration of the working tables
  std::filesystem::path templateFolder;
  DrawingConfig& drawingConfig;
  ViewsAfterTopicChange& views;
  ViewRegeneration& regeneration;
  PreviewStoreLayers& previews;
  NetworkStructureAnalysis& analysis;
  FileDiagnosticsContext& diagnostics;
  RepeatedDescriptions repeated{};
};

// The open (offset 0) and append (offset > 0: the topic's projects) command.
// `preset` takes the file named in the open dialog without showing it.
void OpenProjectFile(OpenFileContext& ctx, std::int32_t offset, bool preset);

// The `Tabela` of the file's first record; "Temat" gives "3.0" and leaves
// Table32 open on the file, anything else leaves TableDest open on it.
// Throws FileOpenFailure when the file cannot be read as either.
std::string ProbeFileVersion(OpenFileContext& ctx, const std::string& path);

// The read proper (the file open on TableDest or Table32).
// With `keepBatch` the read's batch is left running in it for the caller to
// end.
void LoadProjectFile(OpenFileContext& ctx, std::string_view message, const std::string& version,
                     std::int32_t offset, std::optional<db::BatchScope>* keepBatch = nullptr);
// A current-format container open on TableDest into the working tables.
void ReadProjectFile(OpenFileContext& ctx, const std::string& version, std::int32_t offset);

// Bit 0x1 of each project's N4 from whether it has description rows of kind
// 0 (its other bits stay), from project position `from`; with `analysis`
// the network structure of each such project is analysed too.
void UpdateProjectDescriptionFlags(OpenFileContext& ctx, bool analysis, std::int32_t from);

// Diagnostics, positioning, lock and run header after a read.
// `readBatch`, the read's batch when it still runs, ends after the
// diagnostics.
void FinishFileOpen(OpenFileContext& ctx, std::int32_t offset, const std::string& version,
                    std::optional<db::BatchScope>* readBatch = nullptr);

// "Nowy temat".
void NewProjectFile(OpenFileContext& ctx);

// The profile remembered by the current project (N3: a profile's N4)
// becomes the current profile of the user's tables.
void RestoreCurrentProfile(TDM& dm, TDP& dp);

// A file that cannot be read at all: nothing of the topic was touched.
struct FileOpenFailure {
  bool engineError;  // the engine could not open it (missing, damaged)
};

namespace open_text {
inline constexpr const char* OpenTitle = "Otwarcie tematu";
inline constexpr const char* AppendTitle = "Dołączenie tematu";
inline constexpr const char* Reading = "Odczyt pliku";
inline constexpr const char* Importing = "Import pliku";
inline constexpr const char* Unreadable = "Niemożliwe odczytanie pliku";
inline constexpr const char* CannotOpen = "Niemożliwe otwarcie pliku";
inline constexpr const char* ExternalError = "Błąd zewnętrzny!";
inline constexpr const char* BadFormatOrMissing = "Błędny format lub brak pliku z danymi.";
inline constexpr const char* BadFormat = "Błędny format pliku z danymi.";
inline constexpr const char* RepeatedRows =
    "Usunięto powtórzone wartości konfiguracyjne - plik należy zapisać i otworzyć ponownie.";
inline constexpr const char* LongFolder = "Ten plik należy zapisać w katalogu nie przekraczającym 50 znaków.";
}  // namespace open_text

}  // namespace database
