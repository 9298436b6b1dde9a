/*
 * Settles which folder holds the program's data and prepares the folders beneath it. The data
 * folder is the program's own unless a location file there names another existing one.
 * CheckDataFolder makes that choice and then requires the table folder inside it;
 * CreateRestorePointFolders works on the folder so found.
 */
#include "shell/startup.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/db/file_at_name.h"
#include "platform/text/codepage.h"
#include "shell/program_names.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

bool isDirectory(const std::string& path) {
  // With the error code a missing or unreadable path counts as no directory instead of throwing.
  std::error_code ec;
  return fs::is_directory(fs::path(path), ec);
}

// The root "/" becomes an empty string, which JoinPath still turns into a correct "/name".
std::string withoutTrailingSeparators(std::string folder) {
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

// The first line of the file, without its line end; nothing when the file
// cannot be read. A line that is no valid UTF-8 was written on the other
// system and is read as Windows-1250.
std::string firstLineOf(const std::string& path) {
  constexpr std::size_t kLongestRead = 64 * 1024;
  const std::optional<std::string> content = db::ReadWholeFileAtName(path, kLongestRead);
  if (!content) return "";
  // Without a line feed, find gives npos and the whole content is the line.
  std::string line = content->substr(0, content->find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::size_t pos = 0;
  while (pos < line.size())
    if (text::decodeUtf8(line, pos) == U'\uFFFD') return text::fromWin1250(line);
  return line;
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  out += '/';
  out += name;
  return out;
}

std::string ProgramFolderOf(std::string_view executablePath) {
  const auto slash = executablePath.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return withoutTrailingSeparators(std::string(executablePath.substr(0, slash)));
}

std::string FindDataFolder(const std::string& programFolder, StartupMessages& messages) {
  const std::string locationFile = JoinPath(programFolder, kLocationFileName);
  std::error_code ec;
  // Having no location file is normal and gives no warning.
  if (!fs::exists(fs::path(locationFile), ec) || fs::is_directory(fs::path(locationFile), ec))
    return programFolder;
  const std::string line = firstLineOf(locationFile);
  std::string named = line;
  // A relative name counts from the program folder, not the working directory: "dane" beside
  // "/opt/app" gives "/opt/app/dane".
  if (!named.empty() && named.front() != '/') named = JoinPath(programFolder, named);
  if (!line.empty() && isDirectory(named.empty() ? "/" : named))
    return withoutTrailingSeparators(named);
  // An empty first line also ends here; the start goes on with the program folder.
  messages.ShowWarning(kFolderMissingCaption, kFolderMissingPrefix + line);
  return programFolder;
}

bool CheckDataFolder(const std::string& programFolder, std::string& dataFolder,
                     StartupMessages& messages) {
  // The caller's dataFolder is overwritten even when the check then fails.
  dataFolder = FindDataFolder(programFolder, messages);
  if (isDirectory(JoinPath(dataFolder, kTableFolderName))) return true;
  messages.ShowPlainMessage(kNoTableFolderText, kNoTableFolderCaption);
  return false;
}

StartupFolders CreateRestorePointFolders(const std::string& dataFolder) {
  StartupFolders folders;
  folders.Data = dataFolder;
  folders.Template = JoinPath(dataFolder, TemplateFolderName());
  for (std::size_t i = 0; i < folders.RestorePoints.size(); ++i) {
    std::string& slot = folders.RestorePoints[i];
    // Folder numbers start at 1, so element 0 gets the base name with "1".
    slot = JoinPath(dataFolder, RestorePointFolderBase() + std::to_string(i + 1));
    std::error_code ec;
    // Only the last level is created, so the data folder must exist. A failure is not reported,
    // and the path stays in the result either way.
    if (!isDirectory(slot)) fs::create_directory(fs::path(slot), ec);
  }
  return folders;
}

}  // namespace shell
