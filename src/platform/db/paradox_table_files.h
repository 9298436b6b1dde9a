#pragma once
// The table files of the program: Paradox files in folders on disk, found by
// name in any letter case. A file the program may not write is opened for
// reading only; its datasets then refuse changes with "Cannot modify a
// read-only dataset".

#include "platform/db/session.h"

namespace db {

class ParadoxTableFiles : public TableFileProvider {
 public:
  std::string resolvePath(const std::string& folder, const std::string& name) override;
  OpenedTableFile open(const std::string& path) override;
  std::unique_ptr<TableFile> create(const std::string& path, const TableSchema& schema) override;
  std::shared_ptr<BatchCommit> startBatchCommit() override;
};

}  // namespace db
