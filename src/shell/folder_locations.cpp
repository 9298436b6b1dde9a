/*
 * Picks working folders through a file dialog and puts the choice into force. One table ties each
 * kind to its configuration field, its sample file and, for the kinds with a button, the run's
 * folder variable. A button click looks up the entry, lets ChooseFolder change the variable in
 * place, sets the current directory and then stores the value in the configuration row.
 */
#include "shell/folder_locations.h"

#include <filesystem>
#include <system_error>

#include "database/services/status_hint.h"
#include "platform/text/codepage.h"
#include "shell/application.h"

namespace shell {

namespace fs = std::filesystem;
namespace cfg = database::cfg;

namespace {

// FolderKindEntry indexes this by kind minus one, so the rows must stay in the order of the
// enumerators: kind 4 reads row 3, Script. A null last member makes FolderButtonClick return
// without opening the dialog.
const FolderKindInfo kKinds[] = {
    {FolderKind::Projects, cfg::ProjectsFolder, "projekt.db", &RunFolders::Projects},
    {FolderKind::Archive, cfg::ArchiveFolder, "projekt.db", &RunFolders::Archive},
    {FolderKind::Backup, cfg::BackupFolder, "projekt.db", &RunFolders::Backup},
    {FolderKind::Script, cfg::ScriptFolder, "rysunek.scr", &RunFolders::Script},
    {FolderKind::Cdl, cfg::CdlFolder, "rysunek.cdl", &RunFolders::Cdl},
    {FolderKind::Mst, cfg::MstFolder, "rysunek.mst", &RunFolders::Mst},
    {FolderKind::Symbol, cfg::SymbolFolder, "blok.dwg", &RunFolders::Symbol},
    {FolderKind::TextFile, cfg::TextFileFolder, "dane.txt", &RunFolders::TextFile},
    {FolderKind::DigitalRoutes, cfg::DigitalRoutesFolder, "trasa.xyz", nullptr},
    {FolderKind::DigitalMaps, cfg::DigitalMapsFolder, "mapa.dxf", nullptr},
};

// The error_code form keeps an unreadable path from throwing; it just counts as no folder.
bool isFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(fs::path(path), ec);
}

}  // namespace

const FolderKindInfo* FolderKindEntry(int kind) {
  if (kind < 1 || kind > 10) return nullptr;
  return &kKinds[kind - 1];
}

// "/a/b/x.db" gives "/a/b", "/x.db" gives "/", and a bare file name gives an empty folder.
std::string FolderOfFile(const std::string& file) {
  const fs::path parent = fs::path(file).parent_path();
  std::string folder = parent.string();
  // "/" and "C:\" keep their separator: without it they would name another
  // folder (the current one of the drive) or none.
  if (parent == parent.root_path()) return folder;
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

void ChooseFolder(int kind, std::string& folder, FolderDialog& dialog, const std::string& dataFolder,
                  database::StatusHint* hints) {
  const FolderKindInfo* info = FolderKindEntry(kind);
  const std::string start = isFolder(folder) ? folder : dataFolder;
  // Kinds outside the table leave the dialog's file name as it was: here,
  // the folder alone.
  const std::string fileName = info ? (fs::path(start) / info->sampleFile).string() : start;
  const std::optional<std::string> confirmed = dialog.ChooseFile(start, fileName);
  if (!confirmed) return;
  const std::string chosen = FolderOfFile(*confirmed);
  // The field of the kind holds the folder (Windows-1250 characters); a
  // longer path is refused rather than stored cut.
  const std::size_t limit = info ? static_cast<std::size_t>(info->field.width()) : 255;
  // A path exactly at the limit is accepted. Counting Windows-1250 characters makes a letter such
  // as "ł" count once, though UTF-8 needs two bytes for it.
  if (text::win1250Length(chosen) > limit) {
    if (hints)
      hints->ShowStatusHint(database::HintKind::Warning, folder_text::PathTooLongPrefix + std::to_string(limit) +
                                                             folder_text::PathTooLongSuffix);
    return;
  }
  folder = chosen;
}

std::string FolderLocationCommands::FolderOf(FolderKind kind) const {
  const FolderKindInfo* info = FolderKindEntry(static_cast<int>(kind));
  return info && info->folder ? app_.runFolders.*(info->folder) : std::string();
}

std::string FolderLocationCommands::FolderButtonClick(FolderKind kind) {
  const FolderKindInfo* info = FolderKindEntry(static_cast<int>(kind));
  if (!info || !info->folder) return {};
  // A reference into the run's folders, so a confirmed choice is in force as soon as ChooseFolder
  // returns.
  std::string& folder = app_.runFolders.*(info->folder);
  ChooseFolder(static_cast<int>(kind), folder, dialog_, app_.folders.Data, app_.statusHint);
  // A projects folder removed meanwhile is an input/output error for the
  // application's handler.
  if (!app_.runFolders.Projects.empty()) fs::current_path(fs::path(app_.runFolders.Projects));
  // Reached only if the change of directory did not throw; otherwise the row is left as it was.
  if (app_.dmc && app_.dmc->Config.isOpen()) {
    database::ConfigSettings& settings = app_.dmc->settings();
    settings.setText(info->field, folder);
    settings.post();
  }
  return folder;
}

// A sheet 500 wide on a window 800 wide at 100 starts at 250. The -1 lets it overlap the bar's
// last pixel row.
PanelPlace FolderSheetPlace(int mainLeft, int mainTop, int mainWidth, int sheetWidth, int barHeight) {
  return {mainLeft + (mainWidth - sheetWidth) / 2, mainTop + barHeight - 1};
}

}  // namespace shell
