#pragma once
// Writes the template folder ("FORMAT" of a data folder): the empty topic
// tables from which the working tables are regenerated and the configuration
// tables with their default contents, each with the companion files that the
// copy lists carry.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace database {

class TemplateWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds every file in a scratch folder beside `templateFolder` and moves
// each into place only when all were written, so a failure leaves the
// folder as it was. Files of other names in the folder are kept. Throws
// TemplateWriteError naming the file that could not be written.
void writeTemplateFolder(const std::filesystem::path& templateFolder);

// The content of a validity-check file. No peer reads these files; they are
// kept so that the copy lists find every file they name.
std::string validityFileContent(const std::string& tableName);

}  // namespace database
