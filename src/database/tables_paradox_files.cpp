/*
 * Connects a database session to Paradox table files on disk: the session's provider turns a
 * folder and name into a path, tests write access before opening, and passes creation and batch
 * commits to the platform layer.
 */
#include "database/tables_paradox_files.h"

#include <fcntl.h>
#include <unistd.h>

#include "database/tables_files.h"
#include "platform/db/paradox_table_files.h"
#include "platform/db/table_file.h"

namespace database {

std::string ParadoxTableFiles::resolvePath(const std::string& folder, const std::string& name) {
  return tablePath(folder, name).string();
}

db::OpenedTableFile ParadoxTableFiles::open(const std::string& path) {
  // By the rights the process acts with, which are what its writes meet.
  const bool readOnly = ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
  // The access test also fails for a path that does not exist, so such a path is passed on as
  // read-only too.
  return {db::openTableFile(path, readOnly), readOnly};
}

std::unique_ptr<db::TableFile> ParadoxTableFiles::create(const std::string& path,
                                                         const db::TableSchema& schema) {
  return db::createTableFile(path, schema);
}

std::shared_ptr<db::BatchCommit> ParadoxTableFiles::startBatchCommit() {
  return db::ParadoxTableFiles().startBatchCommit();
}

std::shared_ptr<db::Session> makeParadoxSession() {
  return std::make_shared<db::Session>(std::make_shared<ParadoxTableFiles>());
}

}  // namespace database
