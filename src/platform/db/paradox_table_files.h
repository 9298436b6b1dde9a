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

// The first name beside the table at `tablePath` where the table layer
// makes a file of its own (the journal of a batch or of a single change, the
// record of a batch, a table or index rebuilt under another name; a post
// journal's name taken is passed by for the single change's) and cannot: another user's file stands
// there that the folder does not let this user remove (and, at a journal's
// or record's name, no colleague's journal it writes in place). Empty when
// none.
std::string TakenNameBeside(const std::string& tablePath);

}  // namespace db
