/*
 * Keeps table files in a map from path to shared content, and hands out file objects that read and
 * change that content directly. Objects opened on one path share the same rows, handles and
 * counter, so a change through one shows in the others. Each changing call first reports to the
 * provider, which may throw, and only then touches the data.
 */
#include "platform/db/memory_table_file.h"

#include "platform/db/engine_codes.h"
#include "platform/db/value_compare.h"

namespace db {
namespace {

class MemoryTableFile : public TableFile {
 public:
  MemoryTableFile(MemoryTableFiles& owner, std::string path, std::shared_ptr<MemoryTableData> data)
      : owner_(owner), path_(std::move(path)), data_(std::move(data)) {}

  const std::string& path() const override { return path_; }
  const TableSchema& schema() const override { return data_->schema; }

  std::vector<std::pair<RowHandle, Record>> readAll() override {
    return {data_->rows.begin(), data_->rows.end()};
  }
  RowHandle insert(const Record& record) override {
    write();
    // Taken after write(), so a write that throws uses up no handle.
    const RowHandle h = data_->nextHandle++;
    data_->rows[h] = record;
    return h;
  }
  void update(RowHandle row, const Record& record) override {
    write();
    auto it = data_->rows.find(row);
    if (it == data_->rows.end()) throw engineError(EngineFault::RecordDeleted);
    it->second = record;
  }
  void remove(RowHandle row) override {
    write();
    if (data_->rows.erase(row) == 0) throw engineError(EngineFault::RecordDeleted);
  }
  void removeAll(TableContents) override {
    write();
    data_->rows.clear();
  }
  std::int64_t autoIncCounter() const override { return data_->autoIncCounter; }
  void setAutoIncCounter(std::int64_t value) override {
    write();
    data_->autoIncCounter = value;
  }
  void rewrite(const std::vector<Record>& records) override {
    write();
    data_->rows.clear();
    // Handles continue from nextHandle, so those given out before the rewrite find no row
    // afterwards.
    for (const auto& r : records) data_->rows[data_->nextHandle++] = r;
  }

 private:
  // Must come before the change itself: when beforeWrite throws, the content and its own count
  // stay as they were.
  void write() {
    owner_.beforeWrite();
    ++data_->writes;
  }
  MemoryTableFiles& owner_;
  std::string path_;
  std::shared_ptr<MemoryTableData> data_;
};

std::string fileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string MemoryTableFiles::resolvePath(const std::string& folder, const std::string& name) {
  // Returns the path as stored, since open() looks it up by exact spelling.
  for (const auto& [path, d] : files_)
    if (folderOf(path) == folder && sameName(fileNameOf(path), name)) return path;
  return folder + "/" + name;
}

OpenedTableFile MemoryTableFiles::open(const std::string& path) {
  auto it = files_.find(path);
  if (it == files_.end()) throw engineError(EngineFault::OpenFailed, path);
  return {std::make_unique<MemoryTableFile>(*this, path, it->second), it->second->readOnly};
}

std::unique_ptr<TableFile> MemoryTableFiles::create(const std::string& path, const TableSchema& schema) {
  auto d = std::make_shared<MemoryTableData>();
  d->schema = schema;
  // An existing entry is replaced; file objects already open on it keep the old content alive
  // through their shared pointer.
  files_[path] = d;
  return std::make_unique<MemoryTableFile>(*this, path, d);
}

std::shared_ptr<MemoryTableData> MemoryTableFiles::data(const std::string& path) const {
  auto it = files_.find(path);
  return it == files_.end() ? nullptr : it->second;
}

void MemoryTableFiles::beforeWrite() {
  ++totalWrites_;
  // After failOnWrite(3) two writes pass and the third throws, leaving the countdown at 0, which
  // disarms it. The failed write still counts in totalWrites_.
  if (failCountdown_ > 0 && --failCountdown_ == 0) throw InjectedWriteFailure();
}

}  // namespace db
