#include "platform/db/paradox_table.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <type_traits>

#include "platform/db/engine_codes.h"
#include "platform/db/engine_error.h"
#include "platform/db/packed_record.h"
#include "platform/db/paradox_codec.h"
#include "platform/text/codepage.h"

namespace db {

std::unique_ptr<TableFile> openTableFile(const std::string& path, bool readOnly) {
  return paradox::ParadoxTable::open(path, readOnly);
}

std::unique_ptr<TableFile> createTableFile(const std::string& path, const TableSchema& schema) {
  return paradox::ParadoxTable::create(path, schema);
}

namespace paradox {
namespace {

// The primary index stores block numbers as signed shorts, so a keyed table
// stops there; block numbers in headers are unsigned shorts.
constexpr unsigned kMaxKeyedBlocks = 32767;
constexpr unsigned kMaxHeapBlocks = 65535;
// Blocks a batch keeps changed in memory before it writes them, and the
// changes of rows that come, go or move a batch writes at once before it
// holds their blocks too.
constexpr std::size_t kHeldBlocks = 128;
constexpr int kWrittenThrough = 64;
constexpr const char* kNotRebuilt = "a block held back could not be rebuilt";
constexpr int kIndexBlockSize = 32 * 1024;
constexpr int kMaxFieldNameLength = 25;

[[noreturn]] void tableFull(const std::string& path) {
  throw EngineError("Table is full. File: " + path);
}

std::string baseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void putBlockHeader(unsigned char* p, unsigned next, unsigned prev, int used, int recordSize) {
  putLe16(p, next);
  putLe16(p + 2, prev);
  putLe16(p + 4, static_cast<std::uint32_t>((used - 1) * recordSize) & 0xFFFFu);
}

// The bytes from the first to the last that differ; a missing byte counts
// as zero. Returns false when nothing differs.
bool changedSpan(const std::string& now, const std::string& before, std::size_t& lo, std::size_t& hi) {
  if (now.size() != before.size()) {
    const std::size_t longer = std::max(now.size(), before.size());
    std::string x = now, y = before;
    x.resize(longer, '\0');
    y.resize(longer, '\0');
    return changedSpan(x, y, lo, hi);
  }
  const std::size_t n = now.size();
  const std::string& x = now;
  const std::string& y = before;
  constexpr std::size_t kStep = 64;
  lo = 0;
  while (lo + kStep <= n && std::memcmp(x.data() + lo, y.data() + lo, kStep) == 0) lo += kStep;
  while (lo < n && x[lo] == y[lo]) ++lo;
  if (lo == n) return false;
  hi = n;
  while (hi >= lo + kStep && std::memcmp(x.data() + hi - kStep, y.data() + hi - kStep, kStep) == 0) hi -= kStep;
  while (hi > lo && x[hi - 1] == y[hi - 1]) --hi;
  return true;
}

TableSchema checkedSchema(const TableSchema& in) {
  auto invalid = [](const std::string& why) -> void { throw EngineError("Invalid table definition: " + why); };
  TableSchema s = in;
  if (s.fields.empty() || s.fields.size() > 255) invalid("field count");
  if (s.keyFieldCount < 0 || s.keyFieldCount > static_cast<int>(s.fields.size())) invalid("key field count");
  int recordSize = 0;
  std::vector<std::string> seen;
  for (auto& f : s.fields) {
    if (f.name.empty() || text::win1250Length(f.name) > kMaxFieldNameLength) invalid("field name " + f.name);
    const std::string upper = text::upperWin1250(f.name);
    if (std::find(seen.begin(), seen.end(), upper) != seen.end()) invalid("repeated field name " + f.name);
    seen.push_back(upper);
    if (!isWritableType(f.type)) invalid("field type of " + f.name);
    if ((f.type == FieldType::Alpha || f.type == FieldType::Bytes) && (f.size < 1 || f.size > 255))
      invalid("field size of " + f.name);
    if (f.type == FieldType::BCD && (f.decimals < 0 || f.decimals > 32)) invalid("decimals of " + f.name);
    if (f.type != FieldType::Alpha && f.type != FieldType::Bytes) f.size = physicalSize(f);
    if (f.type != FieldType::BCD) f.decimals = 0;
    recordSize += physicalSize(f);
  }
  if (recordSize + kBlockHeaderSize > 32 * 1024) invalid("record too large");
  return s;
}

}  // namespace

// ---------------------------------------------------------------- opening

ParadoxTable::ParadoxTable(std::string path, bool readOnly)
    : path_(std::move(path)), indexPath_(indexPathFor(path_)), readOnly_(readOnly) {}

// A batch still open here ends as it would have; when that fails the journal
// stays and the next opening undoes the batch.
ParadoxTable::~ParadoxTable() {
  if (batchDepth_ == 0) return;
  batchDepth_ = 0;
  if (sharedBatch_) {  // never committed: the next opening undoes it
    batch_.abandon();
    return;
  }
  try {
    finishBatch();
  } catch (...) {
  }
}

std::string ParadoxTable::indexPathFor(const std::string& tablePath) {
  const auto slash = tablePath.find_last_of('/');
  const auto dot = tablePath.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return tablePath + ".px";
  const std::string ext = tablePath.substr(dot + 1);
  const bool upper = !ext.empty() && std::none_of(ext.begin(), ext.end(), [](unsigned char c) { return std::islower(c); });
  return tablePath.substr(0, dot + 1) + (upper ? "PX" : "px");
}

std::unique_ptr<ParadoxTable> ParadoxTable::open(const std::string& path, bool readOnly) {
  std::unique_ptr<ParadoxTable> t(new ParadoxTable(path, readOnly));
  t->load();
  return t;
}

std::unique_ptr<ParadoxTable> ParadoxTable::create(const std::string& path, const TableSchema& schema) {
  const TableSchema s = checkedSchema(schema);
  int recordSize = 0;
  for (const auto& f : s.fields) recordSize += physicalSize(f);
  const std::string header = buildTableHeader(s, baseName(path), chooseBlockSize(recordSize));
  removeFile(journalPath(path));
  removeFile(postJournalPath(path));  // a change of the old file must not be undone in the new one
  if (!replaceFile(path, [&](const File& f) { return f.writeAt(0, header.data(), header.size()); }))
    throw EngineError(std::string(msg::OpenFailed) + ". File: " + path);
  if (s.keyFieldCount == 0) removeFile(indexPathFor(path));
  auto t = open(path, false);
  if (s.keyFieldCount > 0) t->ensureChain();  // a new keyed table comes with its index
  return t;
}

void ParadoxTable::load() {
  if (journalInUse(path_)) throw engineError(EngineFault::TableBusy, path_);
  journalsLeftAlone_.clear();
  if (!rollBackPostJournal(path_, journalsLeftAlone_) || !rollBackJournal(path_, journalsLeftAlone_) ||
      !undoStoppedBatch(path_, journalsLeftAlone_))
    throwCorruptData(path_, "an interrupted change could not be undone");
  // A colleague's journal left here is applied later by one who may spend
  // it: changes made here meanwhile would be undone then.
  for (const std::string& journal : journalsLeftAlone_)
    if (applicableLater(journal, path_)) readOnly_ = true;
  file_ = File::open(path_, readOnly_);
  if (!file_.valid()) throw EngineError(std::string(msg::OpenFailed) + ". File: " + path_);
  fileSize_ = file_.size();
  forgetImages();

  unsigned char probe[kFixedHeaderSize];
  if (file_.readAt(0, probe, sizeof probe) < sizeof probe) throwCorruptHeader(path_, "file shorter than a header");
  const std::size_t want = std::max<std::size_t>(getLe16(probe + 2), kFixedHeaderSize);
  std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(want, fileSize_)), '\0');
  head.resize(file_.readAt(0, head.data(), head.size()));
  const TableHeader h = parseTableHeader(reinterpret_cast<const unsigned char*>(head.data()), head.size(), path_);

  schema_ = h.schema;
  recordSize_ = h.recordSize;
  headerSize_ = h.headerSize;
  blockSize_ = h.blockSize;
  counters_ = h.counters;
  fixedHeader_ = head.substr(0, kFixedHeaderSize);
  headerOnDisk_ = fixedHeader_;
  perBlock_ = (blockSize_ - kBlockHeaderSize) / recordSize_;
  offsets_.clear();
  sizes_.clear();
  int at = 0;
  keySize_ = 0;
  autoIncFields_.clear();
  for (std::size_t i = 0; i < schema_.fields.size(); ++i) {
    if (schema_.fields[i].type == FieldType::AutoInc) autoIncFields_.push_back(i);
    offsets_.push_back(at);
    sizes_.push_back(physicalSize(schema_.fields[i]));
    at += sizes_.back();
    if (static_cast<int>(i) < schema_.keyFieldCount) keySize_ = at;
  }
  indexRecordSize_ = keySize_ + 6;
  indexPerBlock_ = (kIndexBlockSize - kBlockHeaderSize) / indexRecordSize_;

  const auto& c = counters_;
  if (static_cast<std::uint64_t>(headerSize_) + static_cast<std::uint64_t>(c.fileBlocks) * blockSize_ > fileSize_)
    throwCorruptData(path_, "file shorter than its blocks");
  if (static_cast<std::uint64_t>(c.numRecords) > static_cast<std::uint64_t>(c.fileBlocks) * perBlock_)
    throwCorruptData(path_, "record count beyond the file size");
  if (c.firstBlock > c.fileBlocks) throwCorruptData(path_, "first block beyond the file");
  chainLoaded_ = false;
}

// The chain read without its records, for a change made before any read.
void ParadoxTable::ensureChain() {
  if (!chainLoaded_) loadChain(nullptr);
}

// Walks the block chain once: the blocks, the keys of a keyed table and,
// when `take` is given, every record decoded on the way. A table opened for
// writing then gets its index written anew.
void ParadoxTable::loadChain(const BytesSink* take, bool synced) {
  const File& file = file_;
  const bool keyed = schema_.keyFieldCount > 0;
  const bool whole = keyed || take;
  const unsigned fileBlocks = counters_.fileBlocks;
  blocks_.clear();
  blocks_.resize(fileBlocks + 1);
  runs_.clear();
  rowBlock_.clear();
  rowBlock_.reserve(counters_.numRecords);
  free_.clear();
  std::vector<char> seen(fileBlocks + 1, 0);
  auto run = std::make_unique<IndexBlock>();
  std::string buf(static_cast<std::size_t>(whole ? blockSize_ : kBlockHeaderSize), '\0');
  std::uint64_t total = 0;
  for (unsigned b = counters_.firstBlock; b != 0;) {
    if (b > fileBlocks || seen[b]) throwCorruptData(path_, "block chain with a loop or a bad block number");
    seen[b] = 1;
    if (file.readAt(blockOffset(b), buf.data(), buf.size()) != buf.size())
      throwCorruptData(path_, "block beyond the end of the file");
    const auto* p = reinterpret_cast<const unsigned char*>(buf.data());
    const int used = static_cast<std::int16_t>(getLe16(p + 4)) + recordSize_;
    if (used < 0 || used % recordSize_ != 0 || used / recordSize_ > perBlock_)
      throwCorruptData(path_, "impossible record count in a block");
    const int count = used / recordSize_;
    total += static_cast<std::uint64_t>(count);
    if (total > counters_.numRecords) throwCorruptData(path_, "more records in the blocks than the header counts");
    if (count > 0) {
      auto block = std::make_unique<DataBlock>();
      block->number = b;
      block->owner = run.get();
      for (int i = 0; i < count; ++i) {
        const RowHandle h = nextHandle_++;
        block->rows.push_back(h);
        rowBlock_[h] = block.get();
        const std::size_t at = kBlockHeaderSize + static_cast<std::size_t>(i) * recordSize_;
        if (keyed) block->keys.append(buf, at, static_cast<std::size_t>(keySize_));
        if (take) (*take)(h, p + at);
      }
      run->blocks.push_back(block.get());
      run->rowCount += static_cast<std::size_t>(count);
      blocks_[b] = std::move(block);
    }
    b = getLe16(p);
  }
  if (total != counters_.numRecords) throwCorruptData(path_, "record count does not match the blocks");
  if (!run->blocks.empty()) runs_.push_back(std::move(run));

  // The free-block list; a damaged list is cut where it goes wrong, its
  // remaining blocks are simply not reused.
  std::vector<unsigned> list;
  for (unsigned f = counters_.firstFree; f != 0 && f <= fileBlocks && !seen[f];) {
    seen[f] = 1;
    list.push_back(f);
    unsigned char next[2];
    if (file.readAt(blockOffset(f), next, 2) != 2) break;
    f = getLe16(next);
  }
  free_.assign(list.rbegin(), list.rend());
  if (keyed && !readOnly_) rebuildIndexFile(synced);
  chainLoaded_ = true;
}

// ---------------------------------------------------------------- reading

std::uint64_t ParadoxTable::blockOffset(unsigned number) const {
  return static_cast<std::uint64_t>(headerSize_) + static_cast<std::uint64_t>(number - 1) * blockSize_;
}

std::vector<std::pair<RowHandle, Record>> ParadoxTable::readAll() {
  std::vector<std::pair<RowHandle, Record>> out;
  out.reserve(counters_.numRecords);
  readEach([&](RowHandle h, Record& rec) { out.emplace_back(h, rec); });
  return out;
}

void ParadoxTable::readEach(const RecordSink& take) {
  Record rec(schema_.fields.size());
  readStored([&](RowHandle h, const unsigned char* p) {
    for (std::size_t i = 0; i < rec.size(); ++i) rec[i] = decodeValue(schema_.fields[i], p + offsets_[i]);
    take(h, rec);
  });
}

// Decoded straight into the store's form: a Value and a text for every
// field of 100 000 records were most of the time of reading a route table.
//
// A large table is decoded on the processor's cores, a slice of records at
// a time, each record from its own bytes; the records reach the sink in the
// file's order all the same, and a fault stops them where it would have
// one by one.
void ParadoxTable::readEachPacked(const PackedSink& take) {
  const std::size_t width = schema_.fields.size();
  const auto decode = [&](const unsigned char* p, PackedRecordBuilder& out) {
    out.begin(width);
    for (std::size_t i = 0; i < width; ++i) decodeInto(schema_.fields[i], sizes_[i], p + offsets_[i], i, out);
    return out.finish();
  };
  // Below this many records, starting threads costs more than decoding them.
  constexpr std::uint64_t kDecodedInParallel = 4096;
  if (counters_.numRecords < kDecodedInParallel) {
    PackedRecordBuilder out;
    readStored([&](RowHandle h, const unsigned char* p) { take(h, decode(p, out)); });
    return;
  }
  constexpr std::size_t kSlice = 8192, kPiece = 256;
  WorkerPool workers(WorkerPool::helpersFor(kSlice / kPiece));
  const auto recordBytes = static_cast<std::size_t>(recordSize_);
  std::vector<RowHandle> handles;
  std::string bytes;  // the slice's records as the file holds them
  std::vector<PackedRecord> decoded;
  std::vector<std::exception_ptr> errors;  // each piece's first fault
  std::vector<std::size_t> errorAt;        // and the record it came at
  handles.reserve(kSlice);
  bytes.reserve(kSlice * recordBytes);
  bool handing = false;  // the slice is going to the sink: a fault now is the sink's or a record's
  const auto handOver = [&] {
    handing = true;
    const std::size_t n = handles.size(), pieces = (n + kPiece - 1) / kPiece;
    decoded.resize(n);
    errors.assign(pieces, nullptr);
    errorAt.assign(pieces, n);
    workers.run(pieces, [&](std::size_t piece) {
      PackedRecordBuilder out;
      for (std::size_t i = piece * kPiece; i < std::min(n, (piece + 1) * kPiece); ++i) {
        try {
          decoded[i] = decode(reinterpret_cast<const unsigned char*>(bytes.data()) + i * recordBytes, out);
        } catch (...) {
          errors[piece] = std::current_exception();
          errorAt[piece] = i;
          return;
        }
      }
    });
    for (std::size_t i = 0; i < n; ++i) {
      if (errorAt[i / kPiece] == i) std::rethrow_exception(errors[i / kPiece]);
      take(handles[i], std::move(decoded[i]));
    }
    handles.clear();
    bytes.clear();
    decoded.clear();
    handing = false;
  };
  try {
    readStored([&](RowHandle h, const unsigned char* p) {
      handles.push_back(h);
      bytes.append(reinterpret_cast<const char*>(p), recordBytes);
      if (handles.size() == kSlice) handOver();
    });
  } catch (...) {
    // The records read before a fault of the file reach the sink first.
    if (!handing) handOver();
    throw;
  }
  handOver();
}

void ParadoxTable::readStored(const BytesSink& take) {
  if (broken_) checkWritable();
  if (!chainLoaded_) {
    loadChain(&take);
    return;
  }
  writeDeferredBlocks();
  writeHeldBlocks();
  std::string buf(static_cast<std::size_t>(blockSize_), '\0');
  for (const auto& run : runs_) {
    for (const DataBlock* b : run->blocks) {
      const std::size_t n = kBlockHeaderSize + b->rows.size() * static_cast<std::size_t>(recordSize_);
      if (file_.readAt(blockOffset(b->number), buf.data(), n) != n)
        throwCorruptData(path_, "block beyond the end of the file");
      const auto* p = reinterpret_cast<const unsigned char*>(buf.data()) + kBlockHeaderSize;
      for (std::size_t slot = 0; slot < b->rows.size(); ++slot, p += recordSize_) take(b->rows[slot], p);
    }
  }
}

// ---------------------------------------------------------------- model helpers

ParadoxTable::Position ParadoxTable::positionOf(const DataBlock* b) const {
  Position pos;
  for (pos.run = 0; pos.run < runs_.size() && runs_[pos.run].get() != b->owner; ++pos.run) {
  }
  const auto& blocks = b->owner->blocks;
  pos.block = static_cast<std::size_t>(std::find(blocks.begin(), blocks.end(), b) - blocks.begin());
  return pos;
}

ParadoxTable::DataBlock* ParadoxTable::neighbour(const DataBlock* b, int step) const {
  const Position pos = positionOf(b);
  const auto& blocks = runs_[pos.run]->blocks;
  if (step > 0) {
    if (pos.block + 1 < blocks.size()) return blocks[pos.block + 1];
    return pos.run + 1 < runs_.size() ? runs_[pos.run + 1]->blocks.front() : nullptr;
  }
  if (pos.block > 0) return blocks[pos.block - 1];
  return pos.run > 0 ? runs_[pos.run - 1]->blocks.back() : nullptr;
}

// Finds where a key belongs: the block whose first key is the last one not
// above it, and the slot after every row with a key not above it. Returns
// true when a row with that very key exists.
bool ParadoxTable::findKey(std::string_view key, Position& pos, std::size_t& slot) const {
  const auto ks = static_cast<std::size_t>(keySize_);
  auto firstKeyLess = [&](std::string_view k, const DataBlock* b) {
    return std::memcmp(k.data(), b->keys.data(), ks) < 0;
  };
  const auto runIt = std::upper_bound(runs_.begin(), runs_.end(), key,
                                      [&](std::string_view k, const std::unique_ptr<IndexBlock>& r) {
                                        return firstKeyLess(k, r->blocks.front());
                                      });
  pos.run = runIt == runs_.begin() ? 0 : static_cast<std::size_t>(runIt - runs_.begin()) - 1;
  const auto& blocks = runs_[pos.run]->blocks;
  const auto blockIt = std::upper_bound(blocks.begin(), blocks.end(), key, firstKeyLess);
  pos.block = blockIt == blocks.begin() ? 0 : static_cast<std::size_t>(blockIt - blocks.begin()) - 1;
  const DataBlock* b = blocks[pos.block];
  std::size_t lo = 0, hi = b->rows.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (std::memcmp(b->keys.data() + mid * ks, key.data(), ks) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  slot = lo;
  return slot > 0 && std::memcmp(b->keys.data() + (slot - 1) * ks, key.data(), ks) == 0;
}

unsigned ParadoxTable::allocateBlock() {
  if (!free_.empty()) {
    const unsigned n = free_.back();
    free_.pop_back();
    return n;
  }
  const unsigned limit = schema_.keyFieldCount > 0 ? kMaxKeyedBlocks : kMaxHeapBlocks;
  if (counters_.fileBlocks >= limit) tableFull(path_);
  const unsigned n = ++counters_.fileBlocks;
  blocks_.resize(n + 1);
  return n;
}

ParadoxTable::DataBlock* ParadoxTable::insertBlockAfter(DataBlock* after) {
  const unsigned n = allocateBlock();
  auto block = std::make_unique<DataBlock>();
  block->number = n;
  block->encodedHere = true;
  if (!after) {
    if (runs_.empty()) {
      runs_.push_back(std::make_unique<IndexBlock>());
      if (schema_.keyFieldCount > 0) runs_.front()->pxNumber = allocateIndexBlock();
    }
    block->owner = runs_.front().get();
    block->owner->blocks.insert(block->owner->blocks.begin(), block.get());
  } else {
    block->owner = after->owner;
    const Position pos = positionOf(after);
    block->owner->blocks.insert(block->owner->blocks.begin() + static_cast<std::ptrdiff_t>(pos.block) + 1,
                                block.get());
  }
  DataBlock* b = block.get();
  blocks_[n] = std::move(block);
  forgetImage(n);
  if (batchDepth_ > 0 && records_) {
    b->deferred = true;
    deferred_.push_back(n);
  } else {
    HeldBlock& held = images_[n];
    held.image = takeBlockBuffer();
    std::fill(held.image.begin(), held.image.end(), '\0');
    held.fresh = true;
  }
  if (DataBlock* p = neighbour(b, -1)) relinked_.push_back(p->number);
  if (DataBlock* q = neighbour(b, +1)) relinked_.push_back(q->number);
  markRun(b->owner);
  splitRunIfFull(b->owner);
  return b;
}

void ParadoxTable::dropBlock(DataBlock* b) {
  DataBlock* prev = neighbour(b, -1);
  DataBlock* next = neighbour(b, +1);
  IndexBlock* run = b->owner;
  run->blocks.erase(std::find(run->blocks.begin(), run->blocks.end(), b));
  if (prev) relinked_.push_back(prev->number);
  if (next) relinked_.push_back(next->number);
  const unsigned n = b->number;
  // A block a batch held goes to the file as it stood before it was freed,
  // as it would have without the holding.
  if (batchDepth_ > 0) {
    const auto held = images_.find(n);
    if (held != images_.end() && !held->second.fresh) writeTouched(n, held->second);
  }
  images_.erase(n);
  lastHeld_ = nullptr;
  forgetImage(n);
  freed_.emplace_back(n, free_.empty() ? 0u : free_.back());
  free_.push_back(n);
  blocks_[n].reset();
  if (run->blocks.empty()) {
    const auto it = std::find_if(runs_.begin(), runs_.end(), [&](const auto& r) { return r.get() == run; });
    if (it != runs_.begin()) markRun((it - 1)->get());
    if (it + 1 != runs_.end()) markRun((it + 1)->get());
    if (run->pxNumber) indexFree_.push_back(run->pxNumber);
    dirtyRuns_.erase(std::remove(dirtyRuns_.begin(), dirtyRuns_.end(), run), dirtyRuns_.end());
    runs_.erase(it);
    indexDirty_ = true;
  } else {
    markRun(run);
  }
}

std::size_t ParadoxTable::slotOf(const DataBlock* b, RowHandle row) {
  return static_cast<std::size_t>(std::find(b->rows.begin(), b->rows.end(), row) - b->rows.begin());
}

ParadoxTable::HeldBlock& ParadoxTable::imageOf(DataBlock* b) {
  // The posts of a pass over the records come to one block after another.
  if (lastHeld_ && lastHeldNumber_ == b->number) return *lastHeld_;
  if (const auto it = images_.find(b->number); it != images_.end()) {
    lastHeld_ = &it->second;
    lastHeldNumber_ = b->number;
    return it->second;
  }
  std::string image;
  // The header the file holds may lag behind the chain (a link changed in a
  // batch and not yet written): a rebuilt block writes its own, and one held
  // back all of itself.
  std::size_t touched = 0;
  if (b->deferred) {
    // The file lacks the batch's updates of it: only its records know it.
    image = takeBlockBuffer();
    if (!rebuildImage(b, image)) {
      giveBackBlockBuffer(std::move(image));
      failWrite(kNotRebuilt);
    }
    b->deferred = false;
    touched = image.size();
  } else if (const auto kept = kept_.find(b->number); kept != kept_.end()) {
    image = std::move(kept->second.image);
    kept_.erase(kept);
  } else {
    image = takeBlockBuffer();
    if (rebuildImage(b, image)) touched = kBlockHeaderSize;
    else if (file_.readAt(blockOffset(b->number), image.data(), image.size()) != image.size())
      throwCorruptData(path_, "block beyond the end of the file");
  }
  return holdImage(b->number, std::move(image), touched);
}

// The block's image held for the batch's changes, its first `touched` bytes
// to be written whatever the file holds there.
ParadoxTable::HeldBlock& ParadoxTable::holdImage(unsigned number, std::string&& image, std::size_t touched) {
  HeldBlock& held = images_.emplace(number, HeldBlock{}).first->second;
  held.image = std::move(image);
  if (touched > 0) held.touch(0, touched);
  lastHeld_ = &held;
  lastHeldNumber_ = number;
  return held;
}

// The block as the file holds it, from its records' values rather than a
// read: a pass over a large table changes one block after another, and
// reading each back cost more than encoding it. False (nothing known) for a
// block the table did not make or a record the source does not know.
bool ParadoxTable::rebuildImage(const DataBlock* b, std::string& image) const {
  if (!records_ || !b->encodedHere) return false;
  std::vector<const PackedRecord*> rows;
  rows.reserve(b->rows.size());
  for (RowHandle h : b->rows) {
    const PackedRecord* r = records_->recordOf(h);
    if (!r || r->size() != schema_.fields.size()) return false;
    rows.push_back(r);
  }
  std::fill(image.begin(), image.end(), '\0');
  blockHeader(*b, reinterpret_cast<unsigned char*>(image.data()));
  auto* p = reinterpret_cast<unsigned char*>(image.data()) + kBlockHeaderSize;
  for (const PackedRecord* r : rows) {
    encodeFilled(*r, p);
    p += recordSize_;
  }
#ifndef NDEBUG
  // The rebuilt bytes are the file's, past the header that may lag behind.
  std::string onDisk(image.size(), '\0');
  if (!b->deferred && file_.readAt(blockOffset(b->number), onDisk.data(), onDisk.size()) == onDisk.size() &&
      onDisk.compare(kBlockHeaderSize, std::string::npos, image, kBlockHeaderSize, std::string::npos) != 0)
    throw std::logic_error("a rebuilt block differs from the file: " + path_);
#endif
  return true;
}

// The record's filled fields onto the zeros of its bytes.
void ParadoxTable::encodeFilled(const PackedRecord& record, unsigned char* bytes) const {
  record.forEachFilled([&](std::size_t i, const ValueView& v) {
    if (!v.isEmpty()) encodeOverZeros(schema_.fields[i], v, bytes + offsets_[i]);
  });
}

// A block the table can rebuild from its records takes a change in a batch
// as a mark alone: a topic's open fills the route table and then changes
// every block in several passes, and each pass read and wrote every block;
// now the batch writes each once, at its end.
bool ParadoxTable::canHoldBack(const DataBlock* b) const {
  if (b->deferred) return true;
  if (batchDepth_ == 0 || !records_ || !b->encodedHere || images_.count(b->number)) return false;
  for (RowHandle h : b->rows)
    if (!records_->recordOf(h)) return false;
  return true;
}

bool ParadoxTable::holdBack(DataBlock* b) {
  if (b->deferred) return true;
  if (!canHoldBack(b)) return false;
  forgetImage(b->number);
  b->deferred = true;
  deferred_.push_back(b->number);
  return true;
}

// The blocks held back, rebuilt and written in file order, no more held at
// a time than a batch holds. A batch that changed many blocks (a topic's open
// changes every block of the route table) rebuilds them on the processor's
// cores, a batch's worth at a time, the next while the last is written; the
// file gets the same bytes.
void ParadoxTable::writeDeferredBlocks() {
  if (deferred_.empty()) return;
  std::vector<unsigned> numbers = std::move(deferred_);
  deferred_.clear();
  std::sort(numbers.begin(), numbers.end());
  std::vector<DataBlock*> blocks;
  blocks.reserve(numbers.size());
  for (unsigned n : numbers) {
    DataBlock* b = n < blocks_.size() ? blocks_[n].get() : nullptr;
    if (b && b->deferred) blocks.push_back(b);
  }
  // Below this many, starting threads costs more than encoding the blocks.
  constexpr std::size_t kRebuiltInParallel = 32;
  const unsigned helpers = blocks.size() >= kRebuiltInParallel ? WorkerPool::helpersFor(kHeldBlocks) : 0;
  if (helpers == 0) {
    for (DataBlock* b : blocks) {
      imageOf(b);
      if (heldBlocks() >= kHeldBlocks) writeHeldBlocks();
    }
    return;
  }
  // The first group fills what the batch holds; each write then empties
  // it, so the groups after hold a batch's worth each.
  std::array<RebuiltGroup, 2> groups;
  WorkerPool workers(helpers);  // after the groups: gone before them, it waits for the pieces under way
  const std::size_t first = std::min(heldBlocks() < kHeldBlocks ? kHeldBlocks - heldBlocks() : 1, blocks.size());
  startRebuilding(groups[0], blocks, 0, first, workers);
  for (std::size_t at = 0, k = 0; at < blocks.size(); ++k) {
    RebuiltGroup& group = groups[k % 2];
    workers.finish();
    const std::size_t end = at + group.blocks.size();
    if (end < blocks.size())
      startRebuilding(groups[(k + 1) % 2], blocks, end, std::min(kHeldBlocks, blocks.size() - end), workers);
    takeUpRebuilt(group);
    at = end;
    if (heldBlocks() >= kHeldBlocks) writeHeldBlocks();
  }
}

void ParadoxTable::startRebuilding(RebuiltGroup& group, const std::vector<DataBlock*>& blocks, std::size_t from,
                                   std::size_t count, WorkerPool& workers) {
  group.blocks.assign(blocks.begin() + static_cast<std::ptrdiff_t>(from),
                      blocks.begin() + static_cast<std::ptrdiff_t>(from + count));
  group.images.resize(count);
  for (auto& image : group.images) image = takeBlockBuffer();
  group.rebuilt.assign(count, 0);
  group.errors.assign(count, nullptr);
  workers.start(count, [this, &group](std::size_t i) {
    try {
      group.rebuilt[i] = rebuildImage(group.blocks[i], group.images[i]) ? 1 : 0;
    } catch (...) {
      group.errors[i] = std::current_exception();
    }
  });
}

// What imageOf() does for each block of the group, in order, so that a block
// that could not be rebuilt stops the write where one by one it would have
// stopped.
void ParadoxTable::takeUpRebuilt(RebuiltGroup& group) {
  for (std::size_t i = 0; i < group.blocks.size(); ++i) {
    DataBlock* b = group.blocks[i];
    if (group.errors[i] || !group.rebuilt[i]) {
      for (std::size_t j = i; j < group.blocks.size(); ++j) giveBackBlockBuffer(std::move(group.images[j]));
      if (group.errors[i]) std::rethrow_exception(group.errors[i]);
      failWrite(kNotRebuilt);
    }
    b->deferred = false;
    const std::size_t whole = group.images[i].size();
    holdImage(b->number, std::move(group.images[i]), whole);
  }
}

// The blocks held back are written while their records can still be read.
void ParadoxTable::setRecordSource(const RecordSource* source) {
  if (source == records_) return;
  if (!deferred_.empty()) {
    try {
      Change change(*this);
      writeDeferredBlocks();
      change.done();
    } catch (...) {
      // The table is left broken: its batch is undone.
    }
  }
  records_ = source;
}

void ParadoxTable::HeldBlock::put(std::size_t at, const char* bytes, std::size_t n) {
  char* to = image.data() + at;
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  const auto sameWord = [&](std::size_t i) { return std::memcmp(to + i, bytes + i, kWord) == 0; };
  std::size_t first = 0, last = n;
  while (first + kWord <= n && sameWord(first)) first += kWord;
  while (first < n && to[first] == bytes[first]) ++first;
  if (first == n) return;
  while (last >= first + kWord && sameWord(last - kWord)) last -= kWord;
  while (to[last - 1] == bytes[last - 1]) --last;
  std::memcpy(to + first, bytes + first, last - first);
  touch(at + first, at + last);
}

// The touched bytes of a block read from the file go to the file straight
// from its image, which is kept until the write is done.
void ParadoxTable::writeTouched(unsigned number, HeldBlock& held) {
  if (held.lo >= held.hi) return;
  writing_.push_back(std::move(held.image));
  FileWrite w;
  w.offset = blockOffset(number) + held.lo;
  w.kept = std::string_view(writing_.back()).substr(held.lo, held.hi - held.lo);
  writes_.push_back(std::move(w));
}

// A batch holds and lets go of many blocks: their buffers are used again
// rather than allocated and cleared each time.
std::string ParadoxTable::takeBlockBuffer() {
  if (spareBlocks_.empty()) {
    // The block kept longest gives way.
    while (!keptOrder_.empty()) {
      const auto [n, serial] = keptOrder_.front();
      keptOrder_.pop_front();
      const auto it = kept_.find(n);
      if (it == kept_.end() || it->second.serial != serial) continue;
      std::string buffer = std::move(it->second.image);
      kept_.erase(it);
      return buffer;
    }
    return std::string(static_cast<std::size_t>(blockSize_), '\0');
  }
  std::string buffer = std::move(spareBlocks_.back());
  spareBlocks_.pop_back();
  return buffer;
}

void ParadoxTable::giveBackBlockBuffer(std::string&& buffer) {
  if (buffer.size() == static_cast<std::size_t>(blockSize_) && spareBlocks_.size() + kept_.size() < 2 * kHeldBlocks)
    spareBlocks_.push_back(std::move(buffer));
}

// A block a batch wrote, as the file now holds it, in place of a spare
// buffer: the bound on the buffers stays.
void ParadoxTable::keepImage(unsigned number, std::string&& image) {
  if (image.size() != static_cast<std::size_t>(blockSize_)) return;
  forgetImage(number);
  if (spareBlocks_.size() + kept_.size() >= 2 * kHeldBlocks) {
    if (!spareBlocks_.empty()) spareBlocks_.pop_back();
    else takeBlockBuffer();  // the oldest kept image goes
  }
  const std::uint64_t serial = ++keptSerial_;
  kept_[number] = KeptImage{std::move(image), serial};
  keptOrder_.emplace_back(number, serial);
  // Entries of images taken back or dropped since stay in the order until
  // their turn; a long run without eviction clears them out.
  if (keptOrder_.size() > 8 * kHeldBlocks) {
    std::erase_if(keptOrder_, [&](const auto& e) {
      const auto it = kept_.find(e.first);
      return it == kept_.end() || it->second.serial != e.second;
    });
  }
}

// The file's block changes other than through a held image: its kept image
// no longer holds what the file holds.
void ParadoxTable::forgetImage(unsigned number) {
  const auto it = kept_.find(number);
  if (it == kept_.end()) return;
  std::string image = std::move(it->second.image);
  kept_.erase(it);
  giveBackBlockBuffer(std::move(image));
}

// The kept images serve one batch only: outside one, changes reach the file
// by other ways than the images.
void ParadoxTable::forgetImages() {
  std::vector<std::string> images;
  images.reserve(kept_.size());
  for (auto& [n, k] : kept_) images.push_back(std::move(k.image));
  kept_.clear();
  keptOrder_.clear();
  for (auto& image : images) giveBackBlockBuffer(std::move(image));
}

// Puts a record into its place: in key order for a keyed table, after the
// last record of a heap table. A full block is split in two (or followed by
// a new block when the record goes after its last row).
void ParadoxTable::place(RowHandle handle, std::string_view key, const RecordWriter& write) {
  const bool keyed = schema_.keyFieldCount > 0;
  const auto rs = static_cast<std::size_t>(recordSize_);
  const auto ks = static_cast<std::size_t>(keySize_);
  DataBlock* target = nullptr;
  std::size_t slot = 0;
  if (runs_.empty()) {
    target = insertBlockAfter(nullptr);
  } else if (keyed) {
    Position pos;
    findKey(key, pos, slot);
    target = runs_[pos.run]->blocks[pos.block];
  } else {
    target = runs_.back()->blocks.back();
    slot = target->rows.size();
  }
  if (static_cast<int>(target->rows.size()) == perBlock_) {
    if (slot == target->rows.size()) {
      target = insertBlockAfter(target);
      slot = 0;
    } else {
      DataBlock* next = insertBlockAfter(target);
      const std::size_t keep = target->rows.size() / 2;
      const std::size_t moved = target->rows.size() - keep;
      // Blocks held back are rebuilt from the records they list.
      if (!(next->deferred && holdBack(target))) {
        HeldBlock& from = imageOf(target);
        HeldBlock& to = imageOf(next);
        std::memcpy(to.image.data() + kBlockHeaderSize, from.image.data() + kBlockHeaderSize + keep * rs, moved * rs);
        std::memset(from.image.data() + kBlockHeaderSize + keep * rs, 0, moved * rs);
        from.touch(kBlockHeaderSize + keep * rs, kBlockHeaderSize + (keep + moved) * rs);
      }
      next->rows.assign(target->rows.begin() + static_cast<std::ptrdiff_t>(keep), target->rows.end());
      next->encodedHere = target->encodedHere;  // it took the other's bytes
      target->rows.resize(keep);
      if (keyed) {
        next->keys = target->keys.substr(keep * ks);
        target->keys.resize(keep * ks);
      }
      for (RowHandle h : next->rows) rowBlock_[h] = next;
      target->owner->rowCount -= moved;
      next->owner->rowCount += moved;
      if (slot > keep) {
        target = next;
        slot -= keep;
      }
    }
  }
  if (!holdBack(target)) {
    HeldBlock& held = imageOf(target);
    char* base = held.image.data() + kBlockHeaderSize;
    const std::size_t count = target->rows.size();
    std::memmove(base + (slot + 1) * rs, base + slot * rs, (count - slot) * rs);
    write(base + slot * rs);
    held.touch(kBlockHeaderSize + slot * rs, kBlockHeaderSize + (count + 1) * rs);
  }
  target->rows.insert(target->rows.begin() + static_cast<std::ptrdiff_t>(slot), handle);
  if (keyed) target->keys.insert(slot * ks, key);
  rowBlock_[handle] = target;
  ++target->owner->rowCount;
  ++counters_.numRecords;
  markRun(target->owner);
}

void ParadoxTable::unplace(RowHandle handle) {
  DataBlock* b = rowBlock_.at(handle);
  // A block that goes is written as it stood, so it is rebuilt with the
  // record still in it; one that stays, held back, only lists one row less.
  const bool last = b->rows.size() == 1;
  if (last && b->deferred) imageOf(b);
  const bool heldBack = !last && holdBack(b);
  const auto rs = static_cast<std::size_t>(recordSize_);
  const auto ks = static_cast<std::size_t>(keySize_);
  const std::size_t slot = slotOf(b, handle);
  rowBlock_.erase(handle);
  --counters_.numRecords;
  --b->owner->rowCount;
  if (last) {
    b->rows.clear();
    b->keys.clear();
    dropBlock(b);
    return;
  }
  if (!heldBack) {
    HeldBlock& held = imageOf(b);
    char* base = held.image.data() + kBlockHeaderSize;
    const std::size_t count = b->rows.size();
    std::memmove(base + slot * rs, base + (slot + 1) * rs, (count - slot - 1) * rs);
    std::memset(base + (count - 1) * rs, 0, rs);
    held.touch(kBlockHeaderSize + slot * rs, kBlockHeaderSize + count * rs);
  }
  b->rows.erase(b->rows.begin() + static_cast<std::ptrdiff_t>(slot));
  if (schema_.keyFieldCount > 0) b->keys.erase(slot * ks, ks);
  markRun(b->owner);
}

// ---------------------------------------------------------------- changes

void ParadoxTable::checkWritable() const {
  if (broken_)
    throw EngineError(std::string(msg::OpenFailed) + ". File: " + path_ + " (a write failed; reopen the table)");
  if (readOnly_) throw EngineError(msg::ReadOnlyDataset);
}

namespace {

ValueView fieldOf(const Record& record, std::size_t i) { return record[i].view(); }
ValueView fieldOf(const PackedRecord& record, std::size_t i) { return record.view(i); }
ValueView fieldOf(const EditedRecord& record, std::size_t i) { return record.view(i); }

}  // namespace

void ParadoxTable::checkFieldCount(std::size_t fields) const {
  if (fields != schema_.fields.size())
    throw EngineError("Record does not match the fields of the table. File: " + path_);
}

template <class R>
ParadoxTable::Encoded ParadoxTable::encodeRecord(const R& record, bool assignAutoInc, std::int64_t autoInc) const {
  checkFieldCount(record.size());
  Encoded out;
  out.bytes.assign(static_cast<std::size_t>(recordSize_), '\0');
  out.autoInc = autoInc;
  auto* p = reinterpret_cast<unsigned char*>(out.bytes.data());
  // An empty field is the zero bytes the record starts from: only the
  // filled ones are encoded, in field order.
  const auto put = [&](std::size_t i, const ValueView& v) {
    if (!v.isEmpty()) encodeOverZeros(schema_.fields[i], v, p + offsets_[i]);
  };
  if constexpr (std::is_same_v<R, PackedRecord>) {
    encodeFilled(record, p);
  } else if constexpr (std::is_same_v<R, EditedRecord>) {
    // The stored record's filled fields and the changes, merged.
    auto change = record.changes.begin();
    const auto end = record.changes.end();
    record.base.forEachFilled([&](std::size_t i, const ValueView& v) {
      for (; change != end && change->first < i; ++change) put(change->first, change->second);
      if (change != end && change->first == i) put(i, (change++)->second);
      else put(i, v);
    });
    for (; change != end; ++change) put(change->first, change->second);
  } else {
    for (std::size_t i = 0; i < record.size(); ++i) put(i, fieldOf(record, i));
  }
  // Record numbers: an empty one may be handed out; the counter follows the
  // highest one stored.
  for (std::size_t i : autoIncFields_) {
    const FieldDef& f = schema_.fields[i];
    if (fieldOf(record, i).isEmpty()) {
      if (!assignAutoInc) continue;
      if (out.autoInc >= INT32_MAX) throw EngineError("Field " + f.name + ": value out of range");
      encodeValue(f, ValueView::ofInteger(++out.autoInc), p + offsets_[i]);
      continue;
    }
    const Value stored = decodeValue(f, p + offsets_[i]);
    if (stored.isInteger() && stored.asIntegerRaw() > out.autoInc) out.autoInc = stored.asIntegerRaw();
  }
  return out;
}

// Refuses, before anything changes, a change that could need more blocks
// than the file or its index can hold.
void ParadoxTable::checkRoom() const {
  const unsigned limit = schema_.keyFieldCount > 0 ? kMaxKeyedBlocks : kMaxHeapBlocks;
  if (counters_.fileBlocks + 2 > limit && free_.size() < 2) tableFull(path_);
  if (schema_.keyFieldCount > 0 && static_cast<int>(runs_.size()) + 2 > indexPerBlock_) tableFull(path_);
}

RowHandle ParadoxTable::insert(const Record& record) {
  checkWritable();
  ensureChain();
  return insertEncoded(encodeRecord(record, true, counters_.autoInc));
}

// A record whose numbers are all given is checked first and encoded only
// where it goes: into the image of its block, or not at all into a block
// held back, which its records rebuild at the batch's end. A topic's open
// inserts every record of its route table so.
RowHandle ParadoxTable::insert(const PackedRecord& record) {
  checkWritable();
  ensureChain();
  checkFieldCount(record.size());
  for (std::size_t i : autoIncFields_)
    if (record.view(i).isEmpty()) return insertEncoded(encodeRecord(record, true, counters_.autoInc));
  encoded_.resize(static_cast<std::size_t>(recordSize_));
  auto* scratch = reinterpret_cast<unsigned char*>(encoded_.data());
  record.forEachFilled([&](std::size_t i, const ValueView& v) {
    if (!encodableAsIs(schema_.fields[i], v)) checkEncodable(schema_.fields[i], v, scratch + offsets_[i]);
  });
  const auto ks = static_cast<std::size_t>(keySize_);
  insertedKey_.assign(ks, '\0');
  auto* key = reinterpret_cast<unsigned char*>(insertedKey_.data());
  for (int i = 0; i < schema_.keyFieldCount; ++i) {
    const auto f = static_cast<std::size_t>(i);
    encodeOverZeros(schema_.fields[f], record.view(f), key + offsets_[f]);
  }
  // The counter follows the highest record number stored.
  std::int64_t autoInc = counters_.autoInc;
  for (std::size_t i : autoIncFields_) {
    const ValueView v = record.view(i);
    const std::int64_t n = v.kind == ValueView::Kind::Integer ? v.integer : static_cast<std::int64_t>(v.number);
    autoInc = std::max(autoInc, n);
  }
  const auto rs = static_cast<std::size_t>(recordSize_);
  return insertPlaced(insertedKey_, autoInc, [&](char* to) {
    std::memset(to, 0, rs);
    encodeFilled(record, reinterpret_cast<unsigned char*>(to));
  });
}

ParadoxTable::RecordWriter ParadoxTable::copyOf(const Encoded& enc) {
  return [&enc](char* to) { std::memcpy(to, enc.bytes.data(), enc.bytes.size()); };
}

RowHandle ParadoxTable::insertEncoded(const Encoded& enc) {
  return insertPlaced(std::string_view(enc.bytes).substr(0, static_cast<std::size_t>(keySize_)), enc.autoInc,
                      copyOf(enc));
}

RowHandle ParadoxTable::insertPlaced(std::string_view key, std::int64_t autoInc, const RecordWriter& write) {
  if (schema_.keyFieldCount > 0 && !runs_.empty()) {
    Position pos;
    std::size_t slot = 0;
    if (findKey(key, pos, slot)) throw EngineError(msg::KeyViolation);
  }
  checkRoom();
  Change change(*this);
  const RowHandle handle = nextHandle_++;
  place(handle, key, write);
  counters_.autoInc = autoInc;
  commit();
  change.done();
  return handle;
}

void ParadoxTable::update(RowHandle row, const Record& record) {
  checkWritable();
  ensureChain();
  if (!rowBlock_.count(row)) throw EngineError(msg::RecordDeleted);
  updateEncoded(row, encodeRecord(record, false, counters_.autoInc));
}

void ParadoxTable::updateEncoded(RowHandle row, const Encoded& enc) {
  DataBlock* b = rowBlock_.at(row);
  const std::size_t slot = slotOf(b, row);
  const auto ks = static_cast<std::size_t>(keySize_);
  if (schema_.keyFieldCount > 0 && enc.bytes.compare(0, ks, b->keys, slot * ks, ks) != 0) {
    Position pos;
    std::size_t at = 0;
    if (findKey(std::string_view(enc.bytes).substr(0, ks), pos, at)) throw EngineError(msg::KeyViolation);
    checkRoom();
    Change change(*this);
    unplace(row);
    place(row, std::string_view(enc.bytes).substr(0, ks), copyOf(enc));
    counters_.autoInc = enc.autoInc;
    commit();
    change.done();
    return;
  }
  Change change(*this);
  const std::size_t at = kBlockHeaderSize + slot * static_cast<std::size_t>(recordSize_);
  if (batchDepth_ > 0) imageOf(b).put(at, enc.bytes.data(), enc.bytes.size());
  else writes_.push_back({blockOffset(b->number) + at, enc.bytes});
  counters_.autoInc = enc.autoInc;
  commit(true);
  change.done();
}

void ParadoxTable::update(RowHandle row, const PackedRecord& before, const FieldChanges& changes) {
  checkWritable();
  ensureChain();
  const auto found = rowBlock_.find(row);
  if (found == rowBlock_.end()) throw EngineError(msg::RecordDeleted);
  // A new key or record number takes the whole way. The changes come in
  // field order, so the key fields lead them and a record number is searched.
  bool whole = before.size() != schema_.fields.size() ||
               (!changes.empty() && (static_cast<int>(changes.front().first) < schema_.keyFieldCount ||
                                     changes.back().first >= schema_.fields.size()));
  for (const std::size_t i : autoIncFields_) whole = whole || changesField(changes, i);
  DataBlock* b = found->second;
  const std::size_t slot = slotOf(b, row);
  const std::size_t at = kBlockHeaderSize + slot * static_cast<std::size_t>(recordSize_);
  if (!whole && batchDepth_ == 0 && updateFieldsInFile(b, at, before, changes)) return;
  if (whole || batchDepth_ == 0) {
    updateEncoded(row, encodeRecord(EditedRecord{before, changes}, false, counters_.autoInc));
    return;
  }
  if (changes.empty()) return;
  // Checked or encoded beside the block first, so that a value the field
  // refuses leaves the record as it was. A block held back is rebuilt from
  // its records at the batch's end: its bytes now would be thrown away.
  encoded_.resize(static_cast<std::size_t>(recordSize_));
  auto* p = reinterpret_cast<unsigned char*>(encoded_.data());
  const bool heldBack = canHoldBack(b);
  for (const auto& [i, v] : changes) {
    if (!heldBack) encodeValue(schema_.fields[i], v, p + offsets_[i]);
    else if (!encodableAsIs(schema_.fields[i], v)) checkEncodable(schema_.fields[i], v, p + offsets_[i]);
  }
  Change change(*this);
  if (heldBack) {
    holdBack(b);
    commit(true);
    change.done();
    return;
  }
  HeldBlock& held = imageOf(b);
  for (const auto& c : changes)
    held.put(at + static_cast<std::size_t>(offsets_[c.first]), encoded_.data() + offsets_[c.first],
             static_cast<std::size_t>(physicalSize(schema_.fields[c.first])));
  commit(true);
  change.done();
}

// A post outside a batch that keeps the record's key: the record is read
// once, the changed fields are encoded into its bytes and the journal takes
// the old bytes from that read. This writes what encoding the whole record
// would, as long as every other field holds what `before` encodes to and the
// record numbers stay within the counter; false (nothing done) when they do
// not, which leaves the change to the whole record: a table another opening
// changed meanwhile, or bytes another program wrote another way.
bool ParadoxTable::updateFieldsInFile(const DataBlock* b, std::size_t at, const PackedRecord& before,
                                      const FieldChanges& changes) {
  const auto rs = static_cast<std::size_t>(recordSize_);
  const std::uint64_t offset = blockOffset(b->number) + at;
  recordRead_.resize(rs);
  if (file_.readAt(offset, recordRead_.data(), rs) != rs) return false;
  const auto* was = reinterpret_cast<const unsigned char*>(recordRead_.data());
  const std::size_t fields = schema_.fields.size();
  auto change = changes.begin();
  bool same = true;
  // Fields before `upTo` that `before` leaves empty and the post does not
  // change must be zero bytes.
  std::size_t next = 0;
  const auto emptyUpTo = [&](std::size_t upTo) {
    for (; same && next < upTo; ++next) {
      while (change != changes.end() && change->first < next) ++change;
      if (change != changes.end() && change->first == next) continue;
      same = encodesAs(schema_.fields[next], ValueView{}, was + offsets_[next]);
    }
  };
  before.forEachFilled([&](std::size_t i, const ValueView& v) {
    emptyUpTo(i);
    if (!same) return;
    next = i + 1;
    while (change != changes.end() && change->first < i) ++change;
    if (change != changes.end() && change->first == i) return;
    same = encodesAs(schema_.fields[i], v, was + offsets_[i]);
  });
  emptyUpTo(fields);
  for (std::size_t i : autoIncFields_) {
    if (!same) break;
    const ValueView v = before.view(i);
    same = v.isEmpty() || (v.kind == ValueView::Kind::Integer && v.integer <= counters_.autoInc);
  }
  if (!same) return false;
  std::string bytes = recordRead_;
  auto* p = reinterpret_cast<unsigned char*>(bytes.data());
  for (const auto& [i, v] : changes) encodeValue(schema_.fields[i], v, p + offsets_[i]);
  Change guard(*this);
  writes_.push_back({offset, std::move(bytes), recordRead_.data()});
  commit(true);
  guard.done();
  return true;
}

void ParadoxTable::remove(RowHandle row) {
  checkWritable();
  ensureChain();
  if (!rowBlock_.count(row)) throw EngineError(msg::RecordDeleted);
  Change change(*this);
  unplace(row);
  commit();
  change.done();
}

void ParadoxTable::removeAll(TableContents contents) { rewrite({}, contents); }

void ParadoxTable::setAutoIncCounter(std::int64_t value) {
  checkWritable();
  ensureChain();
  if (value < 0 || value > INT32_MAX) throw EngineError("Auto-increment value out of range. File: " + path_);
  Change change(*this);
  counters_.autoInc = value;
  commit();
  change.done();
}

// Writes the whole table anew beside the old file and renames it over it, so
// that the old table stays until the new one is complete.
void ParadoxTable::rewrite(const std::vector<Record>& records) { rewrite(records, TableContents::Kept); }

void ParadoxTable::rewrite(const std::vector<Record>& records, TableContents contents) {
  checkWritable();
  const bool synced = contents == TableContents::Kept;
  // The journal of a batch describes the file being replaced, so the batch
  // ends here for this table (also one shared with other tables: no batch
  // rewrites a table).
  finishBatch();
  const bool keyed = schema_.keyFieldCount > 0;
  const auto ks = static_cast<std::size_t>(keySize_);
  const auto rs = static_cast<std::size_t>(recordSize_);
  std::vector<std::string> rows;
  rows.reserve(records.size());
  std::int64_t autoInc = counters_.autoInc;
  for (const Record& r : records) {
    Encoded enc = encodeRecord(r, true, autoInc);
    autoInc = enc.autoInc;
    rows.push_back(std::move(enc.bytes));
  }
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (keyed) {
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].compare(0, ks, rows[b], 0, ks) < 0; });
    for (std::size_t i = 1; i < order.size(); ++i)
      if (rows[order[i - 1]].compare(0, ks, rows[order[i]], 0, ks) == 0) throw EngineError(msg::KeyViolation);
  }
  const std::size_t blockCount = (rows.size() + static_cast<std::size_t>(perBlock_) - 1) / static_cast<std::size_t>(perBlock_);
  if (blockCount > (keyed ? kMaxKeyedBlocks : kMaxHeapBlocks)) tableFull(path_);

  std::string header(static_cast<std::size_t>(headerSize_), '\0');
  if (file_.readAt(0, header.data(), header.size()) != header.size()) throwCorruptHeader(path_, "header unreadable");
  BlockCounters c;
  c.numRecords = static_cast<std::uint32_t>(rows.size());
  c.usedBlocks = c.fileBlocks = static_cast<unsigned>(blockCount);
  c.firstBlock = blockCount ? 1 : 0;
  c.lastBlock = static_cast<unsigned>(blockCount);
  c.autoInc = autoInc;
  patchCounters(reinterpret_cast<unsigned char*>(header.data()), c, false);

  const bool written = replaceFile(path_, [&](const File& f) {
    if (!f.writeAt(0, header.data(), header.size())) return false;
    std::string block(static_cast<std::size_t>(blockSize_), '\0');
    for (std::size_t b = 0; b < blockCount; ++b) {
      std::fill(block.begin(), block.end(), '\0');
      const std::size_t first = b * static_cast<std::size_t>(perBlock_);
      const std::size_t n = std::min(rows.size() - first, static_cast<std::size_t>(perBlock_));
      putBlockHeader(reinterpret_cast<unsigned char*>(block.data()), b + 1 < blockCount ? static_cast<unsigned>(b + 2) : 0,
                     static_cast<unsigned>(b), static_cast<int>(n), recordSize_);
      for (std::size_t i = 0; i < n; ++i)
        std::memcpy(block.data() + kBlockHeaderSize + i * rs, rows[order[first + i]].data(), rs);
      if (!f.writeAt(blockOffset(static_cast<unsigned>(b + 1)), block.data(), block.size())) return false;
    }
    return true;
  }, synced);
  if (!written) throw EngineError("Write failed. File: " + path_);
  file_.close();
  index_.close();
  try {
    load();
    // The index of the replaced file must not outlive it; it is made with
    // the table's own care.
    if (keyed && !chainLoaded_) loadChain(nullptr, synced);
  } catch (...) {
    broken_ = true;
    throw;
  }
}

// ---------------------------------------------------------------- committing

void ParadoxTable::markRun(IndexBlock* run) {
  if (schema_.keyFieldCount == 0) return;
  indexDirty_ = true;
  if (std::find(dirtyRuns_.begin(), dirtyRuns_.end(), run) == dirtyRuns_.end()) dirtyRuns_.push_back(run);
}

void ParadoxTable::blockHeader(const DataBlock& b, unsigned char* out) const {
  const DataBlock* next = neighbour(&b, +1);
  const DataBlock* prev = neighbour(&b, -1);
  putBlockHeader(out, next ? next->number : 0, prev ? prev->number : 0, static_cast<int>(b.rows.size()), recordSize_);
}

// A block read from the file is written from the first byte its changes
// touched to the last (every byte that differs from the file lies between;
// others there hold what the file holds); a new block is written whole.
void ParadoxTable::collectBlockWrites() {
  for (auto& [n, held] : images_) {
    if (!blocks_[n]) continue;
    char head[kBlockHeaderSize];
    blockHeader(*blocks_[n], reinterpret_cast<unsigned char*>(head));
    held.put(0, head, kBlockHeaderSize);
    if (batchDepth_ > 0) {
      // Written straight from the image, which then holds what the file
      // holds: kept for the next change of the block, it spares reading it.
      const std::size_t lo = held.fresh ? 0 : held.lo, hi = held.fresh ? held.image.size() : held.hi;
      if (lo < hi) {
        FileWrite w;
        w.offset = blockOffset(n) + lo;
        w.kept = std::string_view(held.image).substr(lo, hi - lo);
        writes_.push_back(std::move(w));
      }
      written_.emplace_back(n, std::move(held.image));
      continue;
    }
    if (held.fresh) writes_.push_back({blockOffset(n), std::move(held.image)});
    else writeTouched(n, held);
  }
  for (unsigned n : relinked_) {
    // A block held back is written whole, its links with it.
    if (!blocks_[n] || images_.count(n) || blocks_[n]->deferred) continue;
    forgetImage(n);
    std::string head(kBlockHeaderSize, '\0');
    blockHeader(*blocks_[n], reinterpret_cast<unsigned char*>(head.data()));
    writes_.push_back({blockOffset(n), std::move(head)});
  }
  for (const auto& [n, next] : freed_) {
    if (blocks_[n]) continue;
    forgetImage(n);
    std::string head(kBlockHeaderSize, '\0');
    putBlockHeader(reinterpret_cast<unsigned char*>(head.data()), next, 0, 0, recordSize_);
    writes_.push_back({blockOffset(n), std::move(head)});
  }
  for (auto& [n, held] : images_) giveBackBlockBuffer(std::move(held.image));
  images_.clear();
  lastHeld_ = nullptr;
  relinked_.clear();
  freed_.clear();
}

// The writes are done (or given up): the buffers they came from are used again.
void ParadoxTable::releaseWrites() {
  for (auto& w : writes_) giveBackBlockBuffer(std::move(w.bytes));
  writes_.clear();
  for (auto& image : writing_) giveBackBlockBuffer(std::move(image));
  writing_.clear();
  for (auto& [n, image] : written_) {
    if (broken_) giveBackBlockBuffer(std::move(image));
    else keepImage(n, std::move(image));
  }
  written_.clear();
}

// The counters of the header as the blocks stand: asked only where the header
// is written, since counting the blocks of every run costs more than a post
// that keeps its record in place.
void ParadoxTable::patchHeader() {
  unsigned used = 0;
  for (const auto& r : runs_) used += static_cast<unsigned>(r->blocks.size());
  counters_.usedBlocks = used;
  counters_.firstBlock = runs_.empty() ? 0 : runs_.front()->blocks.front()->number;
  counters_.lastBlock = runs_.empty() ? 0 : runs_.back()->blocks.back()->number;
  counters_.firstFree = free_.empty() ? 0 : free_.back();
  patchCounters(reinterpret_cast<unsigned char*>(fixedHeader_.data()), counters_, false);
}

void ParadoxTable::commit(bool holdBlocks) {
  if (batchDepth_ == 0 && !kept_.empty()) forgetImages();
  if (batchDepth_ > 0) {
    // A batch keeps the blocks it changed in memory, a bounded number of
    // them, so that a block that takes many changes is written once: a kill
    // in between is undone from the journal whatever reached the file. Rows
    // that come, go or move are written at once in a short batch.
    startBatchJournal();
    const bool hold = holdBlocks || ++batchChanges_ > kWrittenThrough;
    if (hold && heldBlocks() < kHeldBlocks) return;
    writeHeldBlocks();
    return;
  }
  collectBlockWrites();
  patchHeader();
  if (fixedHeader_ != headerOnDisk_) writes_.push_back({0, fixedHeader_});

  // The journal drops what would not change; a post that changes nothing
  // writes nothing.
  if (!postJournal_.save(path_, file_, fileSize_, writes_)) failWrite("the journal could not be written");
  const std::uint64_t sizeBefore = fileSize_;
  for (const auto& w : writes_) {
    const std::string_view bytes = w.data();
    if (!file_.writeAt(w.offset, bytes.data(), bytes.size())) {
      fileSize_ = sizeBefore;
      postJournal_.undo(file_);
      failWrite("the table could not be written");
    }
    fileSize_ = std::max<std::uint64_t>(fileSize_, w.offset + bytes.size());
  }
  if (!postJournal_.clear()) {
    fileSize_ = sizeBefore;
    postJournal_.undo(file_);
    failWrite("the journal could not be cleared");
  }
  headerOnDisk_ = fixedHeader_;
  releaseWrites();
  if (indexDirty_) writeIndexChanges();
}

void ParadoxTable::beginBatch() {
  if (batchDepth_++ == 0) batchChanges_ = 0;
}

void ParadoxTable::endBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  sharedBatch_ = nullptr;
  if (batchPrepared_) {
    batchPrepared_ = false;
    batch_.finish();
    return;
  }
  finishBatch();
}

void ParadoxTable::joinBatch(BatchCommit& commit) {
  if (batchDepth_ == 0) {
    auto* shared = dynamic_cast<SharedBatch*>(&commit);
    sharedBatch_ = shared ? &shared->record : nullptr;
    batchFailed_ = false;
  }
  beginBatch();
}

// The batch's header and index go to the file; the journal stays until the
// batch's commit point has passed.
void ParadoxTable::prepareBatchEnd() {
  if (batchFailed_) throw EngineError("Write failed. File: " + path_ + " (a change of the batch stopped half-way)");
  if (!batch_.active() || batchPrepared_) return;
  writeDeferredBlocks();
  collectBlockWrites();
  patchHeader();
  writes_.push_back({0, fixedHeader_});
  writeBatch();
  forgetImages();
  headerOnDisk_ = fixedHeader_;
  if (indexDirty_) writeIndexChanges();
  batchPrepared_ = true;
}

// The records held in memory no longer match the file, so the table refuses
// changes until it is opened again.
void ParadoxTable::undoBatch() {
  batchDepth_ = 0;
  sharedBatch_ = nullptr;
  batchPrepared_ = false;
  batchFailed_ = false;
  dropHeldBlocks();
  if (!batch_.active()) return;
  broken_ = true;
  if (!batch_.rollBack()) throw EngineError("Write failed. File: " + path_ + " (the batch could not be undone)");
}

// The writes of one change in a batch: the journal saves the regions they
// touch for the first time in the batch, then they go to the file.
void ParadoxTable::writeBatch() {
  startBatchJournal();
  if (!batch_.save(file_, writes_)) failWrite("the journal could not be written");
  // In file order, each run of writes that lie side by side as one write:
  // the blocks of a batch mostly do, and a block seldom starts on a page of
  // the system's cache, so a write of each left every page between two
  // blocks to two writes (the end of a topic's open took a quarter longer).
  // Writes that overlap keep their order. A run stops at a few hundred KB:
  // writes of several MB at times stalled for half a second here.
  constexpr std::uint64_t kLongestRun = 256 * 1024;
  std::vector<std::size_t> order(writes_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return writes_[a].offset < writes_[b].offset; });
  for (std::size_t k = 1; k < order.size(); ++k) {
    const FileWrite& last = writes_[order[k - 1]];
    if (writes_[order[k]].offset < last.offset + last.data().size()) {
      std::iota(order.begin(), order.end(), std::size_t{0});
      break;
    }
  }
  std::vector<std::string_view> run;
  for (std::size_t k = 0; k < order.size();) {
    const std::uint64_t from = writes_[order[k]].offset;
    std::uint64_t end = from;
    run.clear();
    for (; k < order.size() && writes_[order[k]].offset == end && (run.empty() || end - from < kLongestRun); ++k) {
      run.push_back(writes_[order[k]].data());
      end += run.back().size();
    }
    const bool written = run.size() == 1 ? file_.writeAt(from, run.front().data(), run.front().size())
                                         : file_.writeRunAt(from, run);
    if (!written) failWrite("the table could not be written");
    fileSize_ = std::max<std::uint64_t>(fileSize_, end);
  }
  releaseWrites();
}

void ParadoxTable::startBatchJournal() {
  if (!batch_.active() && !batch_.start(path_, fileSize_, static_cast<std::uint64_t>(headerSize_),
                                        static_cast<std::uint64_t>(blockSize_), sharedBatch_))
    failWrite("the journal could not be written");
}

void ParadoxTable::writeHeldBlocks() {
  if (images_.empty() && relinked_.empty() && freed_.empty()) return;
  collectBlockWrites();
  writeBatch();
}

void ParadoxTable::dropHeldBlocks() {
  for (unsigned n : deferred_)
    if (n < blocks_.size() && blocks_[n]) blocks_[n]->deferred = false;
  deferred_.clear();
  images_.clear();
  lastHeld_ = nullptr;
  relinked_.clear();
  freed_.clear();
  releaseWrites();
  forgetImages();
}

// The header and the index as the batch left them; then the journal goes.
// A table left broken inside the batch goes back to where the batch began.
void ParadoxTable::finishBatch() {
  if (!batch_.active()) return;
  if (broken_) {
    dropHeldBlocks();
    batch_.rollBack();
    return;
  }
  writeDeferredBlocks();
  collectBlockWrites();
  patchHeader();
  writes_.push_back({0, fixedHeader_});
  writeBatch();
  forgetImages();
  headerOnDisk_ = fixedHeader_;
  if (indexDirty_) writeIndexChanges();
  batch_.finish();
}

void ParadoxTable::abandon() {
  broken_ = true;
  if (batchDepth_ > 0) batchFailed_ = true;
  dropHeldBlocks();
}

void ParadoxTable::failWrite(const std::string& what) {
  broken_ = true;
  if (batchDepth_ > 0) batchFailed_ = true;
  releaseWrites();
  forgetImages();
  if (batch_.active()) batch_.rollBack();
  throw EngineError("Write failed. File: " + path_ + " (" + what + ")");
}

// ---------------------------------------------------------------- primary index

unsigned ParadoxTable::allocateIndexBlock() {
  if (!indexFree_.empty()) {
    const unsigned n = indexFree_.back();
    indexFree_.pop_back();
    return n;
  }
  return ++indexFileBlocks_;
}

void ParadoxTable::splitRunIfFull(IndexBlock* run) {
  if (static_cast<int>(run->blocks.size()) <= indexPerBlock_) return;
  const auto it = std::find_if(runs_.begin(), runs_.end(), [&](const auto& r) { return r.get() == run; });
  auto fresh = std::make_unique<IndexBlock>();
  fresh->pxNumber = allocateIndexBlock();
  const std::size_t keep = run->blocks.size() / 2;
  fresh->blocks.assign(run->blocks.begin() + static_cast<std::ptrdiff_t>(keep), run->blocks.end());
  run->blocks.resize(keep);
  run->rowCount = 0;
  for (DataBlock* b : run->blocks) run->rowCount += b->rows.size();
  for (DataBlock* b : fresh->blocks) {
    b->owner = fresh.get();
    fresh->rowCount += b->rows.size();
  }
  IndexBlock* added = fresh.get();
  const auto pos = runs_.insert(it + 1, std::move(fresh));
  markRun(run);
  markRun(added);
  if (pos + 1 != runs_.end()) markRun((pos + 1)->get());
}

std::string ParadoxTable::indexBlockImage(std::size_t r) const {
  const IndexBlock& run = *runs_[r];
  const auto ks = static_cast<std::size_t>(keySize_);
  std::string image(kBlockHeaderSize + run.blocks.size() * static_cast<std::size_t>(indexRecordSize_), '\0');
  auto* p = reinterpret_cast<unsigned char*>(image.data());
  putBlockHeader(p, r + 1 < runs_.size() ? runs_[r + 1]->pxNumber : 0, r > 0 ? runs_[r - 1]->pxNumber : 1,
                 static_cast<int>(run.blocks.size()), indexRecordSize_);
  unsigned char* e = p + kBlockHeaderSize;
  for (const DataBlock* b : run.blocks) {
    std::memcpy(e, b->keys.data(), ks);
    encodeShort(static_cast<std::int16_t>(b->number), e + ks);
    encodeShort(static_cast<std::int16_t>(b->rows.size()), e + ks + 2);
    encodeShort(0, e + ks + 4);
    e += indexRecordSize_;
  }
  return image;
}

std::string ParadoxTable::indexRootImage() const {
  const auto ks = static_cast<std::size_t>(keySize_);
  std::string image(kBlockHeaderSize + runs_.size() * static_cast<std::size_t>(indexRecordSize_), '\0');
  auto* p = reinterpret_cast<unsigned char*>(image.data());
  putBlockHeader(p, runs_.empty() ? 0 : runs_.front()->pxNumber, 0, static_cast<int>(runs_.size()), indexRecordSize_);
  unsigned char* e = p + kBlockHeaderSize;
  for (const auto& run : runs_) {
    const std::size_t rows = run->rowCount;
    std::memcpy(e, run->blocks.front()->keys.data(), ks);
    encodeShort(static_cast<std::int16_t>(run->pxNumber), e + ks);
    encodeShort(static_cast<std::int16_t>(std::min<std::size_t>(rows, 32767)), e + ks + 2);
    encodeShort(0, e + ks + 4);
    e += indexRecordSize_;
  }
  return image;
}

BlockCounters ParadoxTable::indexCounters() const {
  BlockCounters c;
  std::uint32_t entries = static_cast<std::uint32_t>(runs_.size());
  for (const auto& r : runs_) entries += static_cast<std::uint32_t>(r->blocks.size());
  c.numRecords = entries;
  c.usedBlocks = runs_.empty() ? 0 : static_cast<unsigned>(runs_.size()) + 1;
  c.fileBlocks = indexFileBlocks_;
  c.firstBlock = runs_.empty() ? 0 : 1;
  c.lastBlock = runs_.empty() ? 0 : runs_.back()->pxNumber;
  c.indexRoot = 1;
  c.indexLevels = 2;
  return c;
}

std::uint64_t ParadoxTable::indexOffset(unsigned number) const {
  return static_cast<std::uint64_t>(indexHeaderSize_) + static_cast<std::uint64_t>(number - 1) * kIndexBlockSize;
}

// The index is derived from the table: it is written anew, in full, each
// time the table is opened for writing or rewritten, which also repairs an
// index left behind by another program or an interrupted change.
void ParadoxTable::rebuildIndexFile(bool synced) {
  std::vector<DataBlock*> all;
  for (const auto& r : runs_)
    for (DataBlock* b : r->blocks) all.push_back(b);
  runs_.clear();
  indexFree_.clear();
  dirtyRuns_.clear();
  indexFileBlocks_ = 1;  // the root
  const std::size_t fill = std::max<std::size_t>(1, static_cast<std::size_t>(indexPerBlock_) * 3 / 4);
  for (std::size_t i = 0; i < all.size(); i += fill) {
    auto run = std::make_unique<IndexBlock>();
    run->pxNumber = ++indexFileBlocks_;
    for (std::size_t j = i; j < std::min(all.size(), i + fill); ++j) {
      all[j]->owner = run.get();
      run->blocks.push_back(all[j]);
      run->rowCount += all[j]->rows.size();
    }
    runs_.push_back(std::move(run));
  }
  indexFixedHeader_ = buildIndexHeader(schema_, baseName(path_), kIndexBlockSize);
  indexHeaderSize_ = static_cast<int>(indexFixedHeader_.size());
  std::string header = indexFixedHeader_;
  patchCounters(reinterpret_cast<unsigned char*>(header.data()), indexCounters(), true);
  indexFixedHeader_.resize(kFixedHeaderSize);
  // Another member's index in a folder a team shares with the sticky bit
  // cannot be replaced; it is written for other readers and made again at
  // every opening for writing, as here, so it is written in place.
  const bool written = replaceFile(indexPath_, [&](const File& f) {
    if (!f.writeAt(0, header.data(), header.size())) return false;
    indexOnDisk_.clear();
    auto put = [&](unsigned number, std::string image) {
      indexOnDisk_[number] = image;
      image.resize(kIndexBlockSize, '\0');
      return f.writeAt(indexOffset(number), image.data(), image.size());
    };
    if (!put(1, indexRootImage())) return false;
    for (std::size_t r = 0; r < runs_.size(); ++r)
      if (!put(runs_[r]->pxNumber, indexBlockImage(r))) return false;
    return true;
  }, synced, WhereNotReplaceable::WriteInPlace);
  indexFileSize_ = indexOffset(indexFileBlocks_ + 1);
  if (!written) throw EngineError("Write failed. File: " + indexPath_);
  index_ = File::open(indexPath_, false);
  if (!index_.valid()) throw EngineError(std::string(msg::OpenFailed) + ". File: " + indexPath_);
  indexDirty_ = false;
}

// Writes the index blocks a change touched, each only from its first
// changed byte to its last (the file's blocks are remembered as written);
// a block new at the end of the file is written whole.
void ParadoxTable::writeIndexChanges() {
  bool ok = true;
  auto put = [&](unsigned number, std::string image) {
    const std::uint64_t at = indexOffset(number);
    std::string& onDisk = indexOnDisk_[number];
    if (at + kIndexBlockSize > indexFileSize_) {
      onDisk = image;
      image.resize(kIndexBlockSize, '\0');
      indexFileSize_ = at + kIndexBlockSize;
      ok = ok && index_.writeAt(at, image.data(), image.size());
      return;
    }
    std::size_t lo = 0, hi = 0;
    if (!changedSpan(image, onDisk, lo, hi)) return;
    image.resize(std::max(image.size(), onDisk.size()), '\0');
    ok = ok && index_.writeAt(at + lo, image.data() + lo, hi - lo);
    onDisk = std::move(image);
  };
  for (IndexBlock* run : dirtyRuns_) {
    const auto it = std::find_if(runs_.begin(), runs_.end(), [&](const auto& r) { return r.get() == run; });
    if (it != runs_.end()) put(run->pxNumber, indexBlockImage(static_cast<std::size_t>(it - runs_.begin())));
  }
  put(1, indexRootImage());
  patchCounters(reinterpret_cast<unsigned char*>(indexFixedHeader_.data()), indexCounters(), true);
  ok = ok && index_.writeAt(0, indexFixedHeader_.data(), indexFixedHeader_.size());
  dirtyRuns_.clear();
  indexDirty_ = false;
  if (!ok) failWrite("the primary index could not be written");
}

}  // namespace paradox
}  // namespace db
