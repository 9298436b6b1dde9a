#pragma once
// The table files of the running program: Paradox files on disk, found in
// their folder in any letter case. A file the program may not write is
// opened for reading only, so changes to it are refused by the engine.

#include <memory>
#include <string>

#include "platform/db/session.h"

namespace database {

class ParadoxTableFiles : public db::TableFileProvider {
 public:
  std::string resolvePath(const std::string& folder, const std::string& name) override;
  db::OpenedTableFile open(const std::string& path) override;
  std::unique_ptr<db::TableFile> create(const std::string& path, const db::TableSchema& schema) override;
  // A batch over several tables is committed at one point (see
  // db::BatchScope): without it each table would end the batch on its own.
  std::shared_ptr<db::BatchCommit> startBatchCommit() override;
};

// A session over the Paradox files on disk.
std::shared_ptr<db::Session> makeParadoxSession();

}  // namespace database
