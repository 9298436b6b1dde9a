#pragma once
// The session: where datasets get their table files and the rules between
// tables. It keeps one shared store per open file (all cursors over
// "Baza3.db" see the same records), resolves table names in a folder
// case-insensitively, and enforces the declared links between tables:
//   - a detail record whose link values name no master record is refused
//     with "Master record missing.";
//   - when a master record's link values change, the detail records that
//     carried the old values follow (cascade), before the post returns.
// A store lives while a dataset over it is open; closing the last one
// releases the file, so folders can be regenerated between sessions of use.

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/table_file.h"
#include "platform/db/table_store.h"

namespace db {

struct OpenedTableFile {
  std::unique_ptr<TableFile> file;
  bool readOnly = false;  // the file may only be read (changes are refused)
};

// Where table files come from: the Paradox files on disk in the program, an
// in-memory double in tests.
class TableFileProvider {
 public:
  virtual ~TableFileProvider() = default;
  // The path of table `name` in `folder`: an existing file whose name matches
  // in any letter case, else folder + "/" + name.
  virtual std::string resolvePath(const std::string& folder, const std::string& name) = 0;
  // Throws EngineError "Open operation failed" (missing file) or "Corrupt".
  virtual OpenedTableFile open(const std::string& path) = 0;
  // Creates (or replaces) an empty table file.
  virtual std::unique_ptr<TableFile> create(const std::string& path, const TableSchema& schema) = 0;
  // The commit point of a batch over several of its files; null when its
  // files end their batches one by one.
  virtual std::shared_ptr<BatchCommit> startBatchCommit() { return nullptr; }
};

// Told of a journal left alone beside a table file the session opened:
// something another user put at the journal's name, which the table was not
// changed by (it opened as it stands). The program tells the user.
class JournalsLeftAloneNotice {
 public:
  virtual ~JournalsLeftAloneNotice() = default;
  virtual void JournalLeftAlone(const std::string& journalPath) = 0;
};

// Must outlive every dataset made over it.
class Session {
 public:
  explicit Session(std::shared_ptr<TableFileProvider> files);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  TableFileProvider& files() { return *files_; }
  // Null (the default) tells nobody; the notice must outlive the session's use.
  void setJournalsLeftAloneNotice(JournalsLeftAloneNotice* notice) { journalsNotice_ = notice; }
  std::string resolvePath(const std::string& folder, const std::string& name);

  // The shared store of a table file, opened on first use.
  std::shared_ptr<TableStore> acquire(const std::string& path);
  bool isOpen(const std::string& path) const;

  // Creates an empty table (replacing a file of that name). Refused with
  // "Table is busy." while a dataset over the file is open.
  void createTable(const std::string& folder, const std::string& name, const TableSchema& schema);

  // Declares that the records of `detailName` belong to a record of
  // `masterName` with equal values in `fieldNames` ("N0;N1;N2;N3"), which
  // must be the leading key fields of the master table.
  void declareLink(const std::string& folder, const std::string& masterName, const std::string& detailName,
                   const std::string& fieldNames);
  void clearLinks();

  // A batch over every table of the session (see BatchScope). While one runs,
  // the stores it changed stay open until it ends. Its end is one commit
  // point for all the tables: when a table cannot end the batch, every table
  // is put back as it was before it (and refuses changes until reopened),
  // and the first table's EngineError is thrown.
  void beginBatch();
  void endBatch();
  bool inBatch() const { return batchDepth_ > 0; }

  // Record changes as datasets make them: key rules, links and cascade.
  RowPtr insertRow(TableStore& store, Record values);
  RowPtr insertRow(TableStore& store, PackedRecord values);
  void updateRow(TableStore& store, const RowPtr& row, Record values);
  // The same told only the fields that differ from the row (ascending, each
  // once): links are looked at only when a link field changed.
  void updateRow(TableStore& store, const RowPtr& row, const FieldChanges& changes);
  void deleteRow(TableStore& store, const RowPtr& row);
  void emptyTable(TableStore& store, TableContents contents = TableContents::Kept);

 private:
  struct Link {
    std::string masterPath, detailPath;
    std::vector<std::string> fields;
  };
  // The values of a record's link fields, found where the table keeps them.
  template <class R>
  static std::vector<Value> linkValues(const R& rec, const std::vector<std::size_t>& fields);
  void checkMasterExists(const Link& link, const std::vector<Value>& values);
  void checkMasterOf(const TableStore::LinkUse& use, const PackedRecord& record);
  const std::vector<TableStore::LinkUse>& linkUsesOf(TableStore& store) const;
  // Whether one of the fields `changed` (ascending) is a field of the link.
  static bool touches(const TableStore::LinkUse& use, const FieldChanges& changes);

  std::shared_ptr<TableFileProvider> files_;
  JournalsLeftAloneNotice* journalsNotice_ = nullptr;
  std::map<std::string, std::weak_ptr<TableStore>> stores_;
  std::vector<Link> links_;
  std::uint64_t linksSerial_;  // new with every change of links_, unique among sessions
  // The master row found last: the records of a detail table mostly come
  // in master order, and the row is there as long as no row of the master
  // came, went or moved since.
  struct MasterFound {
    std::weak_ptr<TableStore> master;
    std::uint64_t layout = 0;
    std::vector<Value> values;
  };
  MasterFound masterFound_;
  void joinBatch(const std::shared_ptr<TableStore>& store);
  void keepForBatch(TableStore& store);

  int batchDepth_ = 0;
  std::vector<std::weak_ptr<TableStore>> batched_;
  std::vector<std::shared_ptr<TableStore>> changedInBatch_;  // kept open until the batch ends
  std::shared_ptr<BatchCommit> batchCommit_;
};

// Bulk loads: every table of the session changed while the scope lives is
// changed as one batch, so a crash in the middle leaves every table as it was
// before the scope, and the load skips the per-post journal.
//   db::BatchScope batch(dm.session());
//   for (...) trasa.appendRecord(row);
//   batch.end();
// Scopes nest. end() ends the batch and throws when a table could not end
// it (every table is then put back as it was before the batch). A scope left
// without end() (by an exception, or a caller that has no one to tell)
// ends the batch quietly: what cannot be ended is put back, and nothing is
// thrown from the destructor, so a scope may be ended in an error path and
// held in a std::optional.
class BatchScope {
 public:
  explicit BatchScope(Session& session) : session_(&session) { session_->beginBatch(); }
  ~BatchScope();
  BatchScope(const BatchScope&) = delete;
  BatchScope& operator=(const BatchScope&) = delete;

  // Ends the batch now (once; later calls do nothing).
  void end();

 private:
  Session* session_;  // null once the batch has ended
};

// Splits "N0;N1;N2" into names (blanks around names ignored).
std::vector<std::string> splitFieldNames(const std::string& names);

}  // namespace db
