/*
 * Joins folder, name and extension into a path, looks for it on disk and words the outcome as a
 * hint, empty when the file is present.
 */
#include "database/symbol_file_check.h"

#include <filesystem>
#include <system_error>

#include "platform/text/file_names.h"

namespace database {

SymbolFileCheck CheckSymbolFile(std::string_view folder, std::string_view name, std::string_view extension) {
  SymbolFileCheck c;
  const std::string file = std::string(name) + std::string(extension);
  // Tested before the folder is joined, because an absolute name would replace the folder in the
  // path.
  if (!text::IsBareFileName(name) || !text::IsBareFileName(file)) {
    c.state = SymbolFileState::NotABareName;
    return c;
  }
  c.path = (std::filesystem::path(std::string(folder)) / file).string();
  std::error_code ec;
  // With ec nothing is thrown for a file system error; that, like a directory of this name, gives
  // Missing.
  c.state = std::filesystem::is_regular_file(c.path, ec) ? SymbolFileState::Present : SymbolFileState::Missing;
  return c;
}

std::string SymbolFileHint(const SymbolFileCheck& check, std::string_view name) {
  switch (check.state) {
    case SymbolFileState::Present: return {};
    case SymbolFileState::Missing: return symbol_text::FileNotFound + check.path;
    // Uses the name, since path was not set for this state.
    case SymbolFileState::NotABareName: return symbol_text::NotABareName + std::string(name);
  }
  return {};
}

}  // namespace database
