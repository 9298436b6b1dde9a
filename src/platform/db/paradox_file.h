#pragma once
// Plain file access for the Paradox layer (POSIX descriptors, positioned
// reads and writes), the rollback journal that keeps a table readable when
// the program dies in the middle of a change, and the replacement of a file
// by a complete new one.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace db::paradox {

class File {
 public:
  File() = default;
  explicit File(int fd) : fd_(fd) {}
  File(File&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  File& operator=(File&& o) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // Opens for reading (and writing unless readOnly); -1 descriptor on failure
  // with errno set.
  static File open(const std::string& path, bool readOnly);
  static File create(const std::string& path);  // truncates

  bool valid() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  std::uint64_t size() const;
  // Reads up to n bytes at the offset; returns how many were read.
  std::size_t readAt(std::uint64_t offset, void* buf, std::size_t n) const;
  // Writes everything or returns false.
  bool writeAt(std::uint64_t offset, const void* buf, std::size_t n) const;
  // The parts one after another from the offset on, as one change of the
  // file: everything or false.
  bool writeRunAt(std::uint64_t offset, std::span<const std::string_view> parts) const;
  bool truncate(std::uint64_t size) const;
  bool sync() const;
  void close();

 private:
  int fd_ = -1;
};

// A fault-injection point for tests: called before every change this layer
// makes on disk (a write, a cut, a creation, a removal, a rename), so that a
// test can stop the process at a chosen step. None in the program.
void setDiskChangeHook(void (*hook)());

// A count point for tests: called before every flush of a file to the disk
// this layer asks for. None in the program.
void setDiskSyncHook(void (*hook)());

// Removes a file; false when it could not be removed.
bool removeFile(const std::string& path);

struct FileWrite {
  std::uint64_t offset = 0;
  std::string bytes;
  // What the file holds under the whole write now, when the writer has just
  // read it: the post journal then takes it from here instead of reading it again.
  const char* present = nullptr;
  // Bytes the writer keeps (a block it holds, until the write is done),
  // written instead of `bytes` when not empty, so that they need no copy.
  std::string_view kept{};
  std::string_view data() const { return kept.empty() ? std::string_view(bytes) : kept; }
};

// The journal beside a table file.
std::string journalPath(const std::string& tablePath);

// Saves the present contents of every region the writes will cover, and the
// file's size, into the journal. Returns false when the journal cannot be
// written (nothing has been changed then).
bool writeJournal(const std::string& journal, const File& file, std::uint64_t fileSize,
                  const std::vector<FileWrite>& writes);

// The journal of single changes beside a table file.
std::string postJournalPath(const std::string& tablePath);

// The journal a table keeps open for its changes outside a batch, from its
// first change until it is closed, so that a change costs a few positioned
// writes rather than the creation and removal of a file. Before a change it
// holds the old bytes of what the change overwrites and the file's size,
// behind a checksum; once the change is in the table it is cleared again (its
// head overwritten), so a complete journal found at the next opening is a
// change the program did not finish. Several openings of one table share the
// file (each holds a shared lock on it); the last one to close removes it.
// Where another user's file keeps its name (a folder open to all and sticky),
// each change is journaled at the name of a single change's journal instead,
// in a file of the user's own made for it and removed after it.
class PostJournal {
 public:
  PostJournal() = default;
  PostJournal(const PostJournal&) = delete;
  PostJournal& operator=(const PostJournal&) = delete;
  ~PostJournal() { close(); }

  // Saves what the writes will overwrite in `file` (whose size is
  // `fileSize`), first dropping from the writes the bytes that already hold
  // their new values; writes that change nothing go altogether. False when
  // the journal cannot be written (nothing has been changed then).
  bool save(const std::string& tablePath, const File& file, std::uint64_t fileSize, std::vector<FileWrite>& writes);
  // The change is complete in the table. False when the journal could not be
  // cleared: it would undo the change at the next opening.
  bool clear();
  // Puts back what the saved change overwrote and cuts the file to its old
  // size; then the journal is cleared. False when that failed (the journal
  // then stays for the next opening).
  bool undo(const File& file);
  // Lets go of the journal; removes it when no other opening shares it and
  // it holds no unfinished change.
  void close();

 private:
  bool open(const std::string& tablePath);
  bool openAside(const std::string& tablePath);
  bool clearAside();

  File journal_;
  std::string path_;
  File aside_;  // the single change's journal, while a change is saved there
  std::string asidePath_;
  std::string entries_;  // the last journal written, kept to undo it; both buffers are reused
  std::string before_;   // the old bytes of one write
  bool pending_ = false;  // a change saved and not yet cleared
};

// The journals found beside a table that the program did not apply: what
// lies at a journal's name is the program's journal only when it is a
// regular file of one name, reached without a link, whose owner could have
// written the table itself. Anything else (another user's file or link, a
// fifo, a folder) is left where it is, and the table opens as it stands.
using JournalsLeftAlone = std::vector<std::string>;

// Whether the journal at `journal`, left alone beside the table at
// `tablePath` because this user could neither remove nor empty it, is one
// that another opening may still apply: a regular file whose owner could
// have written the table.
bool applicableLater(const std::string& journal, const std::string& tablePath);

// Undoes the change a post journal left complete beside the table (the
// program stopped in the middle of it) and removes the journal, unless
// another live opening of the table keeps it. False when a complete journal
// could not be applied.
bool rollBackPostJournal(const std::string& tablePath, JournalsLeftAlone& leftAlone);

// When a complete journal lies beside the table (the program stopped in the
// middle of a change), puts the saved regions back and cuts the file to its
// old size, so the table is as it was before that change. A journal that was
// itself cut short is dropped: the table was not touched yet. A batch's
// journal is put back up to its last whole entry (an entry cut short was
// written before its region was). Returns false when a complete journal could
// not be applied.
bool rollBackJournal(const std::string& tablePath, JournalsLeftAlone& leftAlone);

// The journal of a batch of changes. It holds the file's size when the
// batch began and the old bytes of every region (the header, each block) the
// batch overwrites, saved the first time the batch touches that region, each
// entry with its own checksum; it stays beside the table until the batch ends.
// rollBackJournal() puts those regions back and cuts off what the batch
// appended. While the batch runs the journal is locked: another opening of
// the table sees it in use and leaves it alone.
//
// A batch over several tables shares one BatchRecord: each table's journal
// names it, and the record's removal is the one commit point of them all.
// Until then the next opening of any of the tables undoes the batch in every
// table the record lists; once the record is gone their journals are only
// cleared away.
class BatchRecord {
 public:
  BatchRecord() = default;
  BatchRecord(const BatchRecord&) = delete;
  BatchRecord& operator=(const BatchRecord&) = delete;
  ~BatchRecord();  // a record not committed stays: the batch is undone at the next opening

  // Lists the table before its journal is written; the record is made
  // beside the first table that joins. False when it cannot be written.
  bool join(const std::string& tablePath);
  bool started() const { return file_.valid(); }
  const std::string& path() const { return path_; }
  std::uint64_t id() const { return id_; }
  // The commit point. False when the record could not be removed.
  bool commit();
  // The batch has been undone in every table: the record goes.
  void discard();

 private:
  File file_;
  std::string path_;
  std::uint64_t id_ = 0;
  std::uint64_t length_ = 0;
};

// The record of a batch whose first table is `tablePath`.
std::string batchRecordPath(const std::string& tablePath);

// Whether this layer can make its file at `path` beside the table at
// `tablePath`: nothing stands there, or something this user may remove, or
// (for a journal or a batch's record, `journal`) a colleague's file it
// writes in place (one this user may write, whose owner could have written
// the table). False for another user's file that the folder does not let
// this user remove.
bool mayWriteBeside(const std::string& path, const std::string& tablePath, bool journal);

class BatchJournal {
 public:
  BatchJournal() = default;
  BatchJournal(const BatchJournal&) = delete;
  BatchJournal& operator=(const BatchJournal&) = delete;

  bool active() const { return journal_.valid(); }
  // Starts the journal of `tablePath`, whose header takes `headerSize` bytes
  // followed by blocks of `blockSize`, as a part of the batch of `record`
  // when one is given. False when it cannot be written.
  bool start(const std::string& tablePath, std::uint64_t fileSize, std::uint64_t headerSize,
             std::uint64_t blockSize, BatchRecord* record = nullptr);
  // Saves what the writes will overwrite and no earlier write of the batch
  // did; call before the writes. False when the journal cannot be written.
  bool save(const File& file, const std::vector<FileWrite>& writes);
  // The batch is complete in the table: the journal goes.
  void finish();
  // The table as it was before the batch (this table only, whatever record
  // its journal names); false when that failed (the journal then stays for
  // the next opening).
  bool rollBack();
  // Lets go of the journal and leaves it for the next opening.
  void abandon() { close(); }

 private:
  void close();

  std::string tablePath_;
  File journal_;
  std::uint64_t length_ = 0;  // bytes written to the journal
  std::uint64_t oldSize_ = 0, headerSize_ = 0, blockSize_ = 0;
  std::vector<bool> saved_;  // by region: 0 the header, n block n
};

// A record beside the table of a batch that no longer runs and was never
// committed (the program stopped before any table of it kept a journal, or
// while the batch was being undone): the batch is undone in every table that
// still has its journal, and the record goes. False when that failed.
bool undoStoppedBatch(const std::string& tablePath, JournalsLeftAlone& leftAlone);

// True while a batch of another opening of the table holds its journal.
bool journalInUse(const std::string& tablePath);

// What replaceFile does where the folder does not let `path` be replaced
// (another user's file in a sticky folder): fail, or let `fill` write the
// file in place, for a file made again whenever it is opened for writing
// (an index), which a stop half-way therefore does not spoil.
enum class WhereNotReplaceable { Fail, WriteInPlace };

// Lets `fill` write a new file beside `path`, flushes it to the disk (unless
// `synced` is false: a file the program can make again) and renames it over
// `path`. Returns false (leaving `path` as it was) when `fill` or any step
// fails.
bool replaceFile(const std::string& path, const std::function<bool(const File&)>& fill, bool synced = true,
                 WhereNotReplaceable whereNot = WhereNotReplaceable::Fail);

}  // namespace db::paradox
