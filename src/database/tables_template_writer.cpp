#include "database/tables_template_writer.h"

#include <optional>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "database/tables_defaults.h"
#include "database/tables_files.h"
#include "database/tables_working.h"
#include "platform/db/file_at_name.h"
#include "platform/db/engine_error.h"
#include "platform/db/table_file.h"

namespace database {
namespace {

namespace fs = std::filesystem;

std::vector<db::Record> seedRecords(const TableFileSpec& spec) {
  if (spec.name == files::Config) return {defaultConfigRecord()};
  if (spec.name == files::DrawingDefaults) return defaultDrawingRows();
  if (spec.name == files::WindowLayout) return {defaultWindowLayoutRecord()};
  for (std::size_t i = 0; i < files::TemplateSets.size(); ++i) {
    if (spec.name == files::TemplateSets[i]) return defaultTemplateSets(i);
    if (spec.name == files::TemplateRows[i]) return defaultTemplateRows(i);
  }
  return {};  // topic tables start empty
}

// The index file the file layer wrote beside the table gets the spelling
// that the copy lists use.
void nameIndexFile(const fs::path& folder, const TableFileSpec& spec) {
  const std::string wanted = companionName(spec.name, Companion::Index);
  const std::optional<fs::path> found = findFileIgnoringCase(folder, wanted);
  if (!found) throw TemplateWriteError("index file not written: " + (folder / wanted).string());
  if (found->filename() != wanted) fs::rename(*found, folder / wanted);
}

void writeTextFile(const fs::path& path, const std::string& content) {
  const int fd = db::OpenFileAtName(path.string(), db::AtName::Truncate, 0644);
  bool ok = fd >= 0 && ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (!ok) throw TemplateWriteError("cannot write " + path.string());
}

void writeTable(const fs::path& folder, const TableFileSpec& spec, std::vector<std::string>& written) {
  const fs::path path = folder / std::string(spec.name);
  {
    std::unique_ptr<db::TableFile> file =
        db::createTableFile(path.string(), tableSchema(spec.layout, spec.indexed));
    const std::vector<db::Record> records = seedRecords(spec);
    if (!records.empty()) file->rewrite(records);
  }
  written.emplace_back(spec.name);
  if (spec.indexed) {
    nameIndexFile(folder, spec);
    written.push_back(companionName(spec.name, Companion::Index));
  }
  if (spec.validity) {
    const std::string name = companionName(spec.name, Companion::Validity);
    writeTextFile(folder / name, validityFileContent(std::string(spec.name)));
    written.push_back(name);
  }
}

// Removes every entry of `folder` named `name` in any letter case.
void removeAnyCase(const fs::path& folder, const std::string& name) {
  while (std::optional<fs::path> old = findFileIgnoringCase(folder, name)) {
    // A link put at the name (the data folder may be shared) is removed; the
    // file it points to keeps its mode.
    if (fs::is_regular_file(fs::symlink_status(*old)))
      fs::permissions(*old, fs::perms::owner_read | fs::perms::owner_write,
                      fs::perm_options::add | fs::perm_options::nofollow);
    fs::remove(*old);
  }
}

}  // namespace

std::string validityFileContent(const std::string& tableName) {
  return "Validity checks of " + tableName + ": none\r\n";
}

void writeTemplateFolder(const fs::path& templateFolder) {
  std::error_code ec;
  fs::create_directories(templateFolder, ec);
  // Reached without following a link at its name and held while the tables
  // move in: a link or a file another user of the data folder put there is
  // refused, never written through.
  const db::HeldFolder held(templateFolder.string());
  if (!held.held()) {
    if (const std::optional<std::string> line = NotAFolderLine(templateFolder)) throw TemplateWriteError(*line);
    throw TemplateWriteError("cannot create the folder " + templateFolder.string());
  }
  const fs::path folder = held.at();
  const fs::path scratch = templateFolder.parent_path() /
                           (templateFolder.filename().string() + ".tmp" + std::to_string(::getpid()));
  fs::remove_all(scratch, ec);
  // Made here and now, not one found at the name: the tables are written
  // only into a folder of this run's own.
  ec.clear();
  if (!fs::create_directory(scratch, ec) || ec)
    throw TemplateWriteError("cannot create the folder " + scratch.string());

  std::vector<std::string> written;
  try {
    for (const auto* list : {&topicTableFiles(), &configTableFiles()}) {
      for (const TableFileSpec& spec : *list) writeTable(scratch, spec, written);
    }
  } catch (const db::EngineError& e) {
    fs::remove_all(scratch, ec);
    throw TemplateWriteError(std::string("cannot write a template table: ") + e.what());
  } catch (const fs::filesystem_error& e) {
    fs::remove_all(scratch, ec);
    throw TemplateWriteError(e.what());
  } catch (...) {
    fs::remove_all(scratch, ec);
    throw;
  }

  try {
    for (const std::string& name : written) {
      removeAnyCase(folder, name);
      fs::rename(scratch / name, folder / name);
    }
  } catch (const fs::filesystem_error& e) {
    fs::remove_all(scratch, ec);
    throw TemplateWriteError(e.what());
  }
  fs::remove_all(scratch, ec);
}

}  // namespace database
