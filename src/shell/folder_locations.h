#pragma once
// The file-locations sheet without its widgets: which folder each button
// sets, how a folder is chosen through the save dialog, and what a button
// click stores. A folder chosen here is in force at once (the run's folder
// variable) and at the next start (its field of "CONFIG.DB").

#include <optional>
#include <string>

#include "database/tables_config.h"
#include "shell/main_form_state.h"
#include "shell/notice_rules.h"

namespace database {
class StatusHint;
}

namespace shell {

class Application;

namespace folder_text {
inline constexpr const char* PathTooLongPrefix = "Długość ścieżki dostępu jest ograniczona do ";
inline constexpr const char* PathTooLongSuffix = " znaków";
}  // namespace folder_text

// The kinds the folder dialog knows, 1..10.
enum class FolderKind : int {
  Projects = 1,
  Archive = 2,
  Backup = 3,
  Script = 4,
  Cdl = 5,
  Mst = 6,
  Symbol = 7,
  TextFile = 8,
  DigitalRoutes = 9,
  DigitalMaps = 10,
};

struct FolderKindInfo {
  FolderKind kind;
  database::ConfigText field;
  // The sample file the dialog offers in the folder.
  const char* sampleFile;
  // The run's folder variable; null for the kinds no button sets.
  std::string RunFolders::*folder;
};

// The entry of a kind; null outside 1..10.
const FolderKindInfo* FolderKindEntry(int kind);

// The save dialog the folder is picked with: it opens in `folder` with
// `fileName` (a full path) preset and gives the confirmed file's full path,
// nullopt when cancelled.
class FolderDialog {
 public:
  virtual ~FolderDialog() = default;
  virtual std::optional<std::string> ChooseFile(const std::string& folder, const std::string& fileName) = 0;
};

// The folder of a confirmed file: no trailing separator, except for the
// root.
std::string FolderOfFile(const std::string& file);

// Picks a folder of `kind` into `folder`. The dialog starts in `folder` when
// it exists, else in the data folder. Unchanged when the user cancels, or
// when the folder is longer than the kind's field can hold (255 characters;
// the CDL field 225), which the warning hint says.
void ChooseFolder(int kind, std::string& folder, FolderDialog& dialog, const std::string& dataFolder,
                  database::StatusHint* hints);

// The sheet's button commands.
class FolderLocationCommands {
 public:
  FolderLocationCommands(Application& app, FolderDialog& dialog) : app_(app), dialog_(dialog) {}

  // A working button: the folder chosen for its kind, the projects folder
  // made the current directory, the kind's field written with the folder
  // variable and posted (also after a cancel, with the unchanged value).
  // Returns the folder variable's value, the new tooltip of the button's
  // text.
  std::string FolderButtonClick(FolderKind kind);

  // The folder variable of a kind, as the sheet's tooltips show it.
  std::string FolderOf(FolderKind kind) const;

 private:
  Application& app_;
  FolderDialog& dialog_;
};

// The sheet's place: centred on the main window, just under its bar.
PanelPlace FolderSheetPlace(int mainLeft, int mainTop, int mainWidth, int sheetWidth, int barHeight);

}  // namespace shell
