/*
 * Turns a folder and a table name into a path, opens or creates the table file there, and picks
 * out names beside a table that cannot be written. The path is tried as given first and by a
 * folder scan second. Opening probes the file for writing and falls back to read-only when the
 * probe fails.
 */
#include "platform/db/paradox_table_files.h"

#include <filesystem>
#include <unistd.h>

#include "platform/db/file_at_name.h"
#include "platform/db/paradox_table.h"
#include "platform/db/value_compare.h"

namespace db {
namespace {

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return (std::filesystem::path(folder) / name).string();
}

// Whether the table at `path` (something is there) can be opened for
// writing: only a regular file of one name, reached without a link.
bool writable(const std::string& path) {
  const int fd = OpenFileAtName(path, AtName::Keep);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

std::string ParadoxTableFiles::resolvePath(const std::string& folder, const std::string& name) {
  const std::string exact = joined(folder, name);
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  // A folder that cannot be listed sets ec, which ends the scan without a throw; the exact path is
  // then returned, as it is for a table yet to be created.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (sameName(it->path().filename().string(), name)) return joined(folder, it->path().filename().string());
  return exact;
}

OpenedTableFile ParadoxTableFiles::open(const std::string& path) {
  // A missing file is not counted as read-only, so openTableFile gets to deal with it.
  const bool readOnly = std::filesystem::exists(path) && !writable(path);
  return {openTableFile(path, readOnly), readOnly};
}

std::unique_ptr<TableFile> ParadoxTableFiles::create(const std::string& path, const TableSchema& schema) {
  return createTableFile(path, schema);
}

std::shared_ptr<BatchCommit> ParadoxTableFiles::startBatchCommit() {
  return std::make_shared<paradox::SharedBatch>();
}

std::string TakenNameBeside(const std::string& tablePath) {
  using namespace paradox;
  const std::pair<std::string, bool> names[] = {
      {journalPath(tablePath), true},
      {batchRecordPath(tablePath), true},
      {tablePath + ".new", false},
      {ParadoxTable::indexPathFor(tablePath) + ".new", false},
  };
  // The order of the list decides which name is reported when several are taken.
  for (const auto& [path, journal] : names)
    if (!mayWriteBeside(path, tablePath, journal)) return path;
  return {};
}

}  // namespace db
