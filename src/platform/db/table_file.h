#pragma once
// A table file on disk (Paradox format). This is the boundary between the
// file half of the database layer and the dataset layer above it: the dataset
// layer keeps records in key order in memory and tells the file what changed,
// record by record, so that every post reaches the file before it returns.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/value.h"

namespace db {

class PackedRecord;
using FieldChanges = std::vector<std::pair<std::size_t, ValueView>>;

enum class FieldType : std::uint8_t {
  Alpha = 0x01,
  Date = 0x02,
  Short = 0x03,
  Long = 0x04,
  Currency = 0x05,
  Number = 0x06,
  Logical = 0x09,
  Memo = 0x0C,
  Blob = 0x0D,
  FmtMemo = 0x0E,
  Ole = 0x0F,
  Graphic = 0x10,
  Time = 0x14,
  Timestamp = 0x15,
  AutoInc = 0x16,
  BCD = 0x17,
  Bytes = 0x18,
};

struct FieldDef {
  std::string name;  // as stored in the file ("N8", "Txt1")
  FieldType type = FieldType::Long;
  int size = 4;      // bytes in the record; for Alpha the width in characters
  int decimals = 0;  // BCD only: digits after the decimal point (0..32)
};

struct TableSchema {
  std::vector<FieldDef> fields;
  int keyFieldCount = 0;  // leading fields that form the primary key; 0 = heap table
};

// What a table holds, as far as emptying it is concerned. Kept: records the
// user typed or brought, so the empty file replaces the old one only once
// the disk has it. Rebuilt: a working table the program fills again from
// the other tables every time it needs it; its empty file replaces the old
// one without waiting for the disk, since nothing in it is lost that the
// next rebuild does not make again (a process that dies still finds one
// whole file or the other).
enum class TableContents { Kept, Rebuilt };

// Opaque, stable identity of a record inside one open file.
using RowHandle = std::uint64_t;

// The one commit point of a batch over several table files (see
// TableFile::joinBatch). Files of different kinds ignore each other's.
class BatchCommit {
 public:
  virtual ~BatchCommit() = default;
  // From here on the batch holds in every file that joined it, also for
  // every later opening. False when that could not be made so.
  virtual bool commit() = 0;
  // Every file has undone the batch: what was kept for the commit goes.
  virtual void discard() = 0;
};

// Where a file may find the records it holds as the dataset layer keeps
// them, every change already in: a file that wrote a block's records itself
// can then rebuild the block's bytes rather than read them back.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // Null when the row is not known.
  virtual const PackedRecord* recordOf(RowHandle row) const = 0;
};

class TableFile {
 public:
  virtual ~TableFile() = default;

  virtual const std::string& path() const = 0;
  virtual const TableSchema& schema() const = 0;

  // Every record with its handle, in file order. Values come back as the
  // field's kind: Alpha as text (Windows-1250 decoded to UTF-8), integer types
  // as integers, Number/Currency as floats, empty fields empty.
  virtual std::vector<std::pair<RowHandle, Record>> readAll() = 0;
  // The same records handed over one at a time, so that reading a large
  // table never holds all of them decoded at once. `take` may keep what it
  // needs of the record; it is refilled for the next one.
  using RecordSink = std::function<void(RowHandle, Record&)>;
  virtual void readEach(const RecordSink& take) {
    for (auto& [handle, record] : readAll()) take(handle, record);
  }
  // The same records as the dataset store keeps them: packed, `schema()`
  // fields wide, a blank text empty as assignments make it.
  using PackedSink = std::function<void(RowHandle, PackedRecord&&)>;
  virtual void readEachPacked(const PackedSink& take);

  // Record changes; each reaches the file before the call returns.
  virtual RowHandle insert(const Record& record) = 0;
  virtual void update(RowHandle row, const Record& record) = 0;
  // The same from the packed record the dataset layer keeps, so that a
  // file may encode straight from it. The update is given the record as it
  // was (`before`) and the fields that differ from it (ascending, each
  // once): a file may then encode only those.
  virtual RowHandle insert(const PackedRecord& record);
  virtual void update(RowHandle row, const PackedRecord& before, const FieldChanges& changes);
  virtual void remove(RowHandle row) = 0;
  virtual void removeAll(TableContents contents = TableContents::Kept) = 0;
  // The source stays set until it is replaced or cleared (the file is then
  // done with it). What it gives for a row is what the file was told of it,
  // apart from a change the file is taking.
  virtual void setRecordSource(const RecordSource* source) { (void)source; }

  // The table's auto-increment counter (the last value handed out).
  virtual std::int64_t autoIncCounter() const = 0;
  virtual void setAutoIncCounter(std::int64_t value) = 0;

  // A batch of changes (bulk loads): a change may be held in memory until
  // the batch ends (the file is read through the table meanwhile), the batch
  // is undone as a whole when the program stops before endBatch(), and what
  // is kept for that is saved once per batch rather than per change.
  // Batches nest; the outermost one counts.
  // endBatch() throws EngineError when the end of the batch cannot be written
  // (the table is then as before the batch).
  virtual void beginBatch() {}
  virtual void endBatch() {}
  // A batch that several files share: it begins as beginBatch() and ends in
  // steps, so that one commit point covers all of them. prepareBatchEnd()
  // writes what the batch held back while the batch can still be undone;
  // after the commit point endBatch() clears away what was kept for undoing,
  // or undoBatch() puts the file back as it was before the batch (the file
  // then refuses changes until it is opened again). When the program stops
  // before the commit point, the next opening of any of the files undoes the
  // batch in all of them.
  virtual void joinBatch(BatchCommit& commit) {
    (void)commit;
    beginBatch();
  }
  virtual void prepareBatchEnd() {}
  virtual void undoBatch() {}

  // What lay at the names of the file's journals and was not applied when
  // the file was opened (another user's file, a link, a fifo): the file
  // opened as it stands.
  virtual const std::vector<std::string>& journalsLeftAlone() const {
    static const std::vector<std::string> none;
    return none;
  }

  // Rewrite the whole table with these records in this order (key order for a
  // keyed table) into a new file that replaces the old one only when complete.
  virtual void rewrite(const std::vector<Record>& records) = 0;
};

// Implemented by the Paradox file layer. Both throw EngineError (message
// containing "Corrupt" for a damaged file, "Open operation failed" for a file
// that cannot be opened).
std::unique_ptr<TableFile> openTableFile(const std::string& path, bool readOnly = false);
std::unique_ptr<TableFile> createTableFile(const std::string& path, const TableSchema& schema);

}  // namespace db
