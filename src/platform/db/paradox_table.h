#pragma once
// The Paradox implementation of db::TableFile.
//
// The data blocks of a table form a chain (in key order for a keyed table);
// the table keeps, in memory, which records lie in which block, and the keys
// of a keyed table, so that a change reads and writes only the blocks it
// touches. Opening reads the header; the blocks are read once, by the first
// read of the records (which collects the keys in the same pass) or before
// the first change. Every change goes through a rollback journal beside the
// table (kept open while the table is) and reaches the file before the call
// returns; it writes only the bytes that change. A keyed table keeps its primary
// index (.PX) current: a root block over index blocks, each of which lists
// data blocks by their first key; the index is rebuilt whenever a table
// opened for writing reads its blocks. In a batch the journal keeps each block's bytes from
// before the batch, and the header and the index are written once, at its end.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/paradox_file.h"
#include "platform/db/paradox_header.h"
#include "platform/db/row_handle_map.h"
#include "platform/db/table_file.h"
#include "platform/db/worker_pool.h"

namespace db::paradox {

// The commit point of a batch over several Paradox tables: its record.
class SharedBatch final : public BatchCommit {
 public:
  bool commit() override { return record.commit(); }
  void discard() override { record.discard(); }
  BatchRecord record;
};

class ParadoxTable final : public TableFile {
 public:
  static std::unique_ptr<ParadoxTable> open(const std::string& path, bool readOnly);
  static std::unique_ptr<ParadoxTable> create(const std::string& path, const TableSchema& schema);
  ~ParadoxTable() override;

  const std::string& path() const override { return path_; }
  const TableSchema& schema() const override { return schema_; }
  std::vector<std::pair<RowHandle, Record>> readAll() override;
  void readEach(const RecordSink& take) override;
  void readEachPacked(const PackedSink& take) override;
  RowHandle insert(const Record& record) override;
  RowHandle insert(const PackedRecord& record) override;
  void update(RowHandle row, const Record& record) override;
  // A record that keeps its key has only the fields that changed encoded:
  // within a batch into its held block, outside one into its bytes as read
  // from the file.
  void update(RowHandle row, const PackedRecord& before, const FieldChanges& changes) override;
  void remove(RowHandle row) override;
  void removeAll(TableContents contents = TableContents::Kept) override;
  void setRecordSource(const RecordSource* source) override;
  std::int64_t autoIncCounter() const override { return counters_.autoInc; }
  void setAutoIncCounter(std::int64_t value) override;
  void rewrite(const std::vector<Record>& records) override;
  void rewrite(const std::vector<Record>& records, TableContents contents);
  void beginBatch() override;
  void endBatch() override;
  void joinBatch(BatchCommit& commit) override;
  void prepareBatchEnd() override;
  void undoBatch() override;
  const std::vector<std::string>& journalsLeftAlone() const override { return journalsLeftAlone_; }

  // The primary-index file beside a table file ("X.db" -> "X.px", "X.DB" -> "X.PX").
  static std::string indexPathFor(const std::string& tablePath);

 private:
  struct IndexBlock;
  struct DataBlock {
    unsigned number = 0;
    std::vector<RowHandle> rows;
    std::string keys;  // the encoded keys of the rows, keySize_ bytes each (keyed tables)
    IndexBlock* owner = nullptr;
    // Made by this table: its bytes past the header are its records encoded
    // from their values, then zeros, as nothing else ever entered it.
    bool encodedHere = false;
    // Changed in the running batch and not yet written: rebuilt from its
    // records when a change needs its bytes or the batch ends.
    bool deferred = false;
  };
  // A run of data blocks listed by one block of the primary index; a heap
  // table keeps all its blocks in one run.
  struct IndexBlock {
    unsigned pxNumber = 0;
    std::vector<DataBlock*> blocks;
    std::size_t rowCount = 0;  // records in all its blocks
  };
  struct Position {
    std::size_t run = 0;    // index into runs_
    std::size_t block = 0;  // index into runs_[run]->blocks
  };

  struct Encoded {
    std::string bytes;
    std::int64_t autoInc = 0;  // the counter after this record
  };
  // Writes a record's bytes (recordSize_ of them) where they go.
  using RecordWriter = std::function<void(char*)>;
  // Marks the table unusable when a change stops half-way (an exception
  // between the first change of the model and the end of the commit).
  class Change {
   public:
    explicit Change(ParadoxTable& t) : t_(t) {}
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
    ~Change() {
      if (!done_) t_.abandon();
    }
    void done() { done_ = true; }

   private:
    ParadoxTable& t_;
    bool done_ = false;
  };

  ParadoxTable(std::string path, bool readOnly);
  void load();
  // Each stored record's bytes as the read passes them.
  using BytesSink = std::function<void(RowHandle, const unsigned char*)>;
  void loadChain(const BytesSink* take, bool synced = true);
  void readStored(const BytesSink& take);
  void ensureChain();

  // Records and blocks.
  std::uint64_t blockOffset(unsigned number) const;
  std::string takeBlockBuffer();
  void giveBackBlockBuffer(std::string&& buffer);
  void keepImage(unsigned number, std::string&& image);
  void forgetImage(unsigned number);
  void forgetImages();
  void checkFieldCount(std::size_t fields) const;
  template <class R>
  Encoded encodeRecord(const R& record, bool assignAutoInc, std::int64_t autoInc) const;
  RowHandle insertEncoded(const Encoded& enc);
  static RecordWriter copyOf(const Encoded& enc);
  RowHandle insertPlaced(std::string_view key, std::int64_t autoInc, const RecordWriter& write);
  bool updateFieldsInFile(const DataBlock* b, std::size_t at, const PackedRecord& before, const FieldChanges& changes);
  void updateEncoded(RowHandle row, const Encoded& enc);
  Position positionOf(const DataBlock* b) const;
  DataBlock* neighbour(const DataBlock* b, int step) const;
  bool findKey(std::string_view key, Position& pos, std::size_t& slot) const;
  // The place of a record among the rows of its block.
  static std::size_t slotOf(const DataBlock* b, RowHandle row);
  // A block a change holds in memory: its image and the bytes the change
  // touched, which alone may differ from the file (nothing else of the
  // block is kept to find them). A block new in the change is written whole.
  struct HeldBlock {
    std::string image;
    bool fresh = false;
    std::size_t lo = SIZE_MAX, hi = 0;
    void touch(std::size_t from, std::size_t to) {
      lo = std::min(lo, from);
      hi = std::max(hi, to);
    }
    // Puts n bytes at `at`, touching only from the first that differs to the last.
    void put(std::size_t at, const char* bytes, std::size_t n);
  };
  HeldBlock& imageOf(DataBlock* b);
  HeldBlock& holdImage(unsigned number, std::string&& image, std::size_t touched);
  // Blocks changed in memory, relinked or freed that the batch has yet to write.
  std::size_t heldBlocks() const { return images_.size() + relinked_.size() + freed_.size(); }
  bool rebuildImage(const DataBlock* b, std::string& image) const;
  void encodeFilled(const PackedRecord& record, unsigned char* bytes) const;
  bool canHoldBack(const DataBlock* b) const;
  bool holdBack(DataBlock* b);
  void writeDeferredBlocks();
  // Blocks held back, rebuilt by workers: each one's image, or why not.
  struct RebuiltGroup {
    std::vector<DataBlock*> blocks;
    std::vector<std::string> images;
    std::vector<char> rebuilt;
    std::vector<std::exception_ptr> errors;
  };
  void startRebuilding(RebuiltGroup& group, const std::vector<DataBlock*>& blocks, std::size_t from,
                       std::size_t count, WorkerPool& workers);
  void takeUpRebuilt(RebuiltGroup& group);
  void writeTouched(unsigned number, HeldBlock& held);
  void place(RowHandle handle, std::string_view key, const RecordWriter& write);
  void unplace(RowHandle handle);
  DataBlock* insertBlockAfter(DataBlock* after);
  void dropBlock(DataBlock* b);
  unsigned allocateBlock();
  void blockHeader(const DataBlock& b, unsigned char* out) const;
  void checkRoom() const;

  // Primary index.
  // synced: the new index replaces the old one only once the disk has it.
  void rebuildIndexFile(bool synced);
  std::string indexBlockImage(std::size_t run) const;
  std::string indexRootImage() const;
  BlockCounters indexCounters() const;
  std::uint64_t indexOffset(unsigned number) const;
  void splitRunIfFull(IndexBlock* run);
  void markRun(IndexBlock* run);
  unsigned allocateIndexBlock();
  void writeIndexChanges();

  // Writing.
  void checkWritable() const;
  // holdBlocks: the change only rewrote records in their places, which a
  // batch may keep in memory for a while.
  void commit(bool holdBlocks = false);
  void patchHeader();
  void collectBlockWrites();
  void releaseWrites();
  void startBatchJournal();
  void writeHeldBlocks();
  void dropHeldBlocks();
  void writeBatch();
  void finishBatch();
  void abandon();
  [[noreturn]] void failWrite(const std::string& what);

  std::string path_;
  std::string indexPath_;
  bool readOnly_ = false;
  bool broken_ = false;
  JournalsLeftAlone journalsLeftAlone_;  // by the last opening
  // The block chain (and with it the keys and the index) is read on first
  // need: by the first read of the records, in the same pass that decodes
  // them, or before the first change.
  bool chainLoaded_ = false;
  int batchDepth_ = 0;
  int batchChanges_ = 0;  // changes of the running batch that moved rows
  PostJournal postJournal_;  // open from the first change outside a batch until the table closes
  BatchJournal batch_;  // open from the first change of a batch to its end
  BatchRecord* sharedBatch_ = nullptr;  // the record of a batch over several tables
  bool batchPrepared_ = false;          // header and index written, the journal kept
  bool batchFailed_ = false;            // a change of the batch stopped half-way
  File file_;
  File index_;
  std::uint64_t fileSize_ = 0;
  TableSchema schema_;
  std::vector<int> offsets_;
  std::vector<int> sizes_;  // physicalSize of each field
  int recordSize_ = 0;
  int headerSize_ = 0;
  int blockSize_ = 0;
  int perBlock_ = 0;
  int keySize_ = 0;
  std::vector<std::size_t> autoIncFields_;
  std::string fixedHeader_;
  std::string headerOnDisk_;  // fixedHeader_ as the file holds it
  BlockCounters counters_;

  std::vector<std::unique_ptr<IndexBlock>> runs_;
  std::vector<std::unique_ptr<DataBlock>> blocks_;  // by block number; null for free blocks
  std::vector<unsigned> free_;                      // free-block list, back = first on disk
  RowHandleMap<DataBlock*> rowBlock_;
  const RecordSource* records_ = nullptr;
  std::vector<unsigned> deferred_;  // blocks marked deferred (a number may stay after its block was written)
  RowHandle nextHandle_ = 1;

  std::string indexFixedHeader_;
  int indexRecordSize_ = 0;
  int indexHeaderSize_ = 0;
  int indexPerBlock_ = 0;
  unsigned indexFileBlocks_ = 0;
  std::uint64_t indexFileSize_ = 0;
  std::unordered_map<unsigned, std::string> indexOnDisk_;  // used part of each index block as written
  std::vector<unsigned> indexFree_;
  std::vector<IndexBlock*> dirtyRuns_;
  bool indexDirty_ = false;

  // The change in progress: new block images, blocks whose links changed,
  // freed blocks with their successor in the free list, and direct writes.
  std::unordered_map<unsigned, HeldBlock> images_;
  HeldBlock* lastHeld_ = nullptr;  // the image imageOf() found last, while images_ keeps it
  unsigned lastHeldNumber_ = 0;
  std::vector<unsigned> relinked_;
  std::vector<std::pair<unsigned, unsigned>> freed_;
  std::vector<FileWrite> writes_;
  std::vector<std::string> writing_;  // images the writes point into, kept until they are done
  std::string encoded_;  // fields of a record checked or encoded where they lie in it, by a post within a batch or an insert
  std::string insertedKey_;  // the key of a record being inserted, encoded
  std::string recordRead_;  // a record as the file holds it, read by a post outside a batch
  std::vector<std::string> spareBlocks_;  // block buffers let go, for the next blocks held
  // Blocks a batch wrote, as the file holds them, until a change takes one
  // up again or its buffer is needed (the oldest first); with the spare
  // buffers at most 2 * the blocks a batch holds.
  struct KeptImage {
    std::string image;
    std::uint64_t serial = 0;
  };
  std::unordered_map<unsigned, KeptImage> kept_;
  std::deque<std::pair<unsigned, std::uint64_t>> keptOrder_;
  std::uint64_t keptSerial_ = 0;
  std::vector<std::pair<unsigned, std::string>> written_;  // images a batch's writes point into, kept once they are done
};

}  // namespace db::paradox
