#pragma once
// Table files held in memory: the provider that tests use in place of the
// Paradox files, and a way to make a write fail on purpose (the n-th write
// from now throws), to show that an interrupted post leaves the file and the
// datasets in agreement.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/db/session.h"

namespace db {

// Thrown by an injected failure.
class InjectedWriteFailure : public std::runtime_error {
 public:
  InjectedWriteFailure() : std::runtime_error("injected write failure") {}
};

struct MemoryTableData {
  TableSchema schema;
  std::map<RowHandle, Record> rows;  // file order = handle order
  RowHandle nextHandle = 1;
  std::int64_t autoIncCounter = 0;
  bool readOnly = false;
  int writes = 0;  // records written since creation (insert, update, remove, counter)
};

class MemoryTableFiles : public TableFileProvider {
 public:
  std::string resolvePath(const std::string& folder, const std::string& name) override;
  OpenedTableFile open(const std::string& path) override;
  std::unique_ptr<TableFile> create(const std::string& path, const TableSchema& schema) override;

  // The file's content as the file layer holds it (null when absent).
  std::shared_ptr<MemoryTableData> data(const std::string& path) const;
  void remove(const std::string& path) { files_.erase(path); }
  // The n-th write from now (1 = the next one) on any file throws
  // InjectedWriteFailure; 0 disarms.
  void failOnWrite(int n) { failCountdown_ = n; }
  int totalWrites() const { return totalWrites_; }

  // Called by the files before every write.
  void beforeWrite();

 private:
  std::map<std::string, std::shared_ptr<MemoryTableData>> files_;
  int failCountdown_ = 0;
  int totalWrites_ = 0;
};

}  // namespace db
