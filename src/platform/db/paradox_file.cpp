#include "platform/db/paradox_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/db/file_at_name.h"
#include "platform/db/paradox_codec.h"

namespace db::paradox {
namespace {

void (*diskChangeHook)() = nullptr;
void (*diskSyncHook)() = nullptr;

void beforeDiskChange() {
  if (diskChangeHook) diskChangeHook();
}

constexpr char kJournalMagic[8] = {'P', 'X', 'J', 'O', 'U', 'R', 'N', '1'};
constexpr char kBatchMagic[8] = {'P', 'X', 'B', 'A', 'T', 'C', 'H', '1'};

void putLe64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>(v >> (8 * i));
}

bool readLe64(const std::string& in, std::size_t& pos, std::uint64_t& v) {
  if (pos > in.size() || in.size() - pos < 8) return false;
  v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[pos + static_cast<std::size_t>(i)]);
  pos += 8;
  return true;
}

std::uint64_t fnv1a(const char* p, std::size_t n) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < n; ++i) {
    h ^= static_cast<unsigned char>(p[i]);
    h *= 1099511628211ull;
  }
  return h;
}

std::uint64_t fnv1a(const std::string& s) { return fnv1a(s.data(), s.size()); }

bool readWhole(const File& f, std::string& out) {
  out.assign(static_cast<std::size_t>(f.size()), '\0');
  return f.readAt(0, out.data(), out.size()) == out.size();
}

// The journal at `path` kept for the table at `tablePath`, open for reading
// when the program may apply it: a regular file of one name, reached without
// a link, whose owner could have written the table itself. Anything else
// there (another user's file or link, a fifo, a folder) is no journal of
// the table: it is left alone and its name noted in `leftAlone`. Nothing is
// noted where there is nothing, nor where the table itself is missing.
File openJournal(const std::string& path, const std::string& tablePath, JournalsLeftAlone& leftAlone) {
  File j(OpenFileAtName(path, AtName::Read));
  const int error = errno;
  struct stat journal {}, table {};
  // The table reached as its opening reaches it: a link there is judged by
  // the file it names.
  if (::stat(tablePath.c_str(), &table) != 0) return File();
  if (j.valid() ? ::fstat(j.fd(), &journal) == 0 && UserCouldWrite(journal.st_uid, table) : error == ENOENT)
    return j;
  if (std::find(leftAlone.begin(), leftAlone.end(), path) == leftAlone.end()) leftAlone.push_back(path);
  return File();
}

bool readJournal(const std::string& path, const std::string& tablePath, std::string& out,
                 JournalsLeftAlone& leftAlone) {
  const File j = openJournal(path, tablePath, leftAlone);
  return j.valid() && readWhole(j, out);
}

void leaveAlone(JournalsLeftAlone& leftAlone, const std::string& path) {
  if (std::find(leftAlone.begin(), leftAlone.end(), path) == leftAlone.end()) leftAlone.push_back(path);
}

// A journal is applied at most once: afterwards it goes, or where its
// folder does not let it go (a sticky folder shared by a team, the journal a
// colleague's) it is emptied in place, which leaves nothing to apply. One
// that could be neither removed nor emptied is not applied at all: applied
// at every opening, it would undo again what was done since.
bool maySpend(const std::string& path) {
  if (MayRemoveAtName(path)) return true;
  return File(OpenFileAtName(path, AtName::Update)).valid();
}

bool spendJournal(const std::string& path) {
  if (removeFile(path) || errno == ENOENT) return true;
  const File j(OpenFileAtName(path, AtName::Update));
  return j.valid() && j.truncate(0) && j.sync();
}

// A colleague's journal at `path` that this user may write, beside a table
// its owner could have written: what it holds he could have put into the
// table itself.
File colleaguesJournal(const std::string& path, const std::string& tablePath) {
  File theirs(OpenFileAtName(path, AtName::Update));
  struct stat journal {}, table {};
  if (theirs.valid() && ::fstat(theirs.fd(), &journal) == 0 && ::stat(tablePath.c_str(), &table) == 0 &&
      UserCouldWrite(journal.st_uid, table))
    return theirs;
  return File();
}

// The file to write a journal of the table at `tablePath` in: made anew as
// the user's own where nothing or another user's removable file is there.
// Where the folder does not let a colleague's journal be removed (a sticky
// group folder), that journal is written in place. Anyone else's file there
// is refused (EPERM).
File openJournalToWrite(const std::string& path, const std::string& tablePath, mode_t mode) {
  File own(OpenFileAtName(path, AtName::Own, mode));
  if (own.valid() || errno != EPERM) return own;
  File theirs = colleaguesJournal(path, tablePath);
  if (!theirs.valid()) errno = EPERM;
  return theirs;
}

constexpr char kSharedBatchMagic[8] = {'P', 'X', 'B', 'A', 'T', 'C', 'H', '2'};
constexpr char kRecordMagic[8] = {'P', 'X', 'B', 'R', 'E', 'C', 'D', '1'};

bool hasMagic(const std::string& data, const char (&magic)[8]) {
  return data.size() >= sizeof magic && std::memcmp(data.data(), magic, sizeof magic) == 0;
}

void putText(std::string& out, const std::string& text) {
  putLe64(out, text.size());
  out += text;
}

bool readText(const std::string& in, std::size_t& pos, std::string& text) {
  std::uint64_t n = 0;
  if (!readLe64(in, pos, n) || in.size() - pos < n) return false;
  text = in.substr(pos, static_cast<std::size_t>(n));
  pos += static_cast<std::size_t>(n);
  return true;
}

// The head of a batch's journal: the file's size before the batch and, for a
// batch over several tables, the record it belongs to. Not whole when it was
// cut short (nothing was written to the table yet then).
struct BatchHead {
  bool whole = false;
  bool shared = false;
  std::uint64_t oldSize = 0, id = 0;
  std::string record;
  std::size_t entries = 0;  // where the saved regions begin
};

BatchHead parseBatchHead(const std::string& data) {
  BatchHead h;
  std::size_t pos = sizeof kBatchMagic;
  std::uint64_t check = 0;
  h.shared = hasMagic(data, kSharedBatchMagic);
  if (!readLe64(data, pos, h.oldSize)) return h;
  if (h.shared && (!readLe64(data, pos, h.id) || !readText(data, pos, h.record))) return h;
  const std::size_t end = pos;
  if (!readLe64(data, pos, check) || check != fnv1a(data.data(), end)) return h;
  h.whole = true;
  h.entries = pos;
  return h;
}

// Puts back the saved regions of a batch's journal up to the first entry that
// is not whole (an entry cut short was written before its region was) and
// cuts off what the batch appended.
bool undoBatchEntries(const std::string& tablePath, const std::string& data, const BatchHead& head) {
  struct Entry {
    std::uint64_t offset, size;
    std::size_t at;
  };
  std::vector<Entry> entries;
  std::size_t pos = head.entries;
  std::uint64_t check = 0;
  for (;;) {
    const std::size_t start = pos;
    Entry e{};
    if (!readLe64(data, pos, e.offset) || !readLe64(data, pos, e.size) || data.size() - pos < e.size) break;
    e.at = pos;
    pos += static_cast<std::size_t>(e.size);
    if (!readLe64(data, pos, check) || check != fnv1a(data.data() + start, pos - 8 - start)) break;
    entries.push_back(e);
  }
  File f = File::open(tablePath, false);
  if (!f.valid()) return false;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (!f.writeAt(it->offset, data.data() + it->at, static_cast<std::size_t>(it->size))) return false;
  return f.truncate(head.oldSize) && f.sync();
}

// Undoes the batch in one table when its journal is a whole journal of the
// batch `id` of `record`; the journal then goes.
bool undoMember(const std::string& tablePath, const std::string& record, std::uint64_t id,
                JournalsLeftAlone& leftAlone) {
  std::string data;
  if (!readJournal(journalPath(tablePath), tablePath, data, leftAlone) || !hasMagic(data, kSharedBatchMagic))
    return true;
  const BatchHead head = parseBatchHead(data);
  if (!head.whole || head.id != id || head.record != record) return true;
  if (!maySpend(journalPath(tablePath))) {
    leaveAlone(leftAlone, journalPath(tablePath));
    return true;
  }
  if (!undoBatchEntries(tablePath, data, head)) return false;
  spendJournal(journalPath(tablePath));
  return true;
}

// The record of a batch over several tables: its id and the tables it lists.
struct RecordContents {
  bool exists = false, whole = false;
  std::uint64_t id = 0;
  std::vector<std::string> tables;
};

RecordContents readRecord(const File& file) {
  RecordContents r;
  std::string data;
  if (!file.valid() || !readWhole(file, data) || data.empty()) return r;
  r.exists = true;
  std::size_t pos = sizeof kRecordMagic;
  std::uint64_t check = 0;
  if (!hasMagic(data, kRecordMagic) || !readLe64(data, pos, r.id) || !readLe64(data, pos, check) ||
      check != fnv1a(data.data(), pos - 8))
    return r;
  r.whole = true;
  for (;;) {
    const std::size_t start = pos;
    std::string table;
    if (!readText(data, pos, table) || !readLe64(data, pos, check) || check != fnv1a(data.data() + start, pos - 8 - start))
      break;
    r.tables.push_back(std::move(table));
  }
  return r;
}

// A journal of a batch over several tables. Its record gone (or holding
// another batch), the batch was committed and the journal is only cleared
// away; otherwise the batch is undone in every table the record lists and
// then the record goes. A record that cannot be read leaves each table to
// undo its own part. Another user's file at the record's name is not the
// record: ours was removed, so the batch was committed.
bool rollBackSharedBatch(const std::string& tablePath, const std::string& data, const BatchHead& head,
                         JournalsLeftAlone& leftAlone) {
  const std::string journal = journalPath(tablePath);
  const RecordContents record = readRecord(openJournal(head.record, tablePath, leftAlone));
  if (!record.exists || (record.whole && record.id != head.id)) {
    spendJournal(journal);
    return true;
  }
  if (!record.whole) {
    if (!maySpend(journal)) {
      leaveAlone(leftAlone, journal);
      return true;
    }
    if (!undoBatchEntries(tablePath, data, head)) return false;
    spendJournal(journal);
    return true;
  }
  // A table whose journal was left alone keeps the record for the one who
  // may spend that journal.
  const std::size_t aloneBefore = leftAlone.size();
  bool ok = undoMember(tablePath, head.record, head.id, leftAlone);
  const bool own = ok;
  for (const std::string& table : record.tables)
    if (table != tablePath) ok = undoMember(table, head.record, head.id, leftAlone) && ok;
  if (ok && leftAlone.size() == aloneBefore) removeFile(head.record);
  return own;
}

// A journal of one change: magic, old file size, entry count, entries
// (offset, length, old bytes), then a checksum of all that. It is read from
// its start, so that bytes left behind it by a longer earlier journal in the
// same file do not count; a journal without a matching checksum was cut
// short while being written (or cleared) and the table was not touched.
struct ChangeEntry {
  std::uint64_t offset = 0, size = 0;
  std::size_t at = 0;  // where its bytes lie in the journal
};

bool parseChangeJournal(const std::string& data, std::uint64_t& oldSize, std::vector<ChangeEntry>& entries) {
  entries.clear();
  if (!hasMagic(data, kJournalMagic)) return false;
  std::size_t pos = sizeof kJournalMagic;
  std::uint64_t count = 0, check = 0;
  if (!readLe64(data, pos, oldSize) || !readLe64(data, pos, count)) return false;
  for (std::uint64_t i = 0; i < count; ++i) {
    ChangeEntry e;
    if (!readLe64(data, pos, e.offset) || !readLe64(data, pos, e.size) || data.size() - pos < e.size) return false;
    e.at = pos;
    pos += static_cast<std::size_t>(e.size);
    entries.push_back(e);
  }
  const std::size_t end = pos;
  return readLe64(data, pos, check) && check == fnv1a(data.data(), end);
}

// Later writes may cover earlier ones: they are undone last-first.
bool applyChangeJournal(const File& f, const std::string& data, std::uint64_t oldSize,
                        const std::vector<ChangeEntry>& entries) {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (!f.writeAt(it->offset, data.data() + it->at, static_cast<std::size_t>(it->size))) return false;
  return f.truncate(oldSize);
}

bool sameFile(const File& f, const std::string& path) {
  struct stat a {}, b {};
  return ::fstat(f.fd(), &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

File& File::operator=(File&& o) noexcept {
  if (this != &o) {
    close();
    fd_ = o.fd_;
    o.fd_ = -1;
  }
  return *this;
}

File::~File() { close(); }

void File::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// A table may be in a folder that other users share (a save's emergency
// copy beside the project file, a topic opened to be read): a link put at
// its name is neither written through nor read through, a fifo there is not
// waited on, and a file with a second name (perhaps another user's hard link
// to a file of someone else) is not written in place.
File File::open(const std::string& path, bool readOnly) {
  return File(readOnly ? ReadFileAtName(path) : OpenFileAtName(path, AtName::Update));
}

// Made here and now, never a file found at the name: one that another user
// put there would keep what is written into it, and a table built in it
// would be renamed into place as his file. It takes what the creation mask
// leaves of 0666, as every other file the program makes: in a folder a team
// shares the group goes on with a table one member made.
File File::create(const std::string& path) {
  beforeDiskChange();
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return File();
  return File(CreateFileAtName(path, 0666, true));
}

std::uint64_t File::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

std::size_t File::readAt(std::uint64_t offset, void* buf, std::size_t n) const {
  std::size_t done = 0;
  auto* p = static_cast<char*>(buf);
  while (done < n) {
    const ssize_t r = ::pread(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += static_cast<std::size_t>(r);
  }
  return done;
}

bool File::writeAt(std::uint64_t offset, const void* buf, std::size_t n) const {
  beforeDiskChange();
  std::size_t done = 0;
  const auto* p = static_cast<const char*>(buf);
  while (done < n) {
    const ssize_t r = ::pwrite(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += static_cast<std::size_t>(r);
  }
  return true;
}

bool File::writeRunAt(std::uint64_t offset, std::span<const std::string_view> parts) const {
  beforeDiskChange();
  std::vector<iovec> iov;
  iov.reserve(parts.size());
  for (const std::string_view part : parts)
    if (!part.empty()) iov.push_back({const_cast<char*>(part.data()), part.size()});
  std::size_t first = 0;
  while (first < iov.size()) {
    const int count = static_cast<int>(std::min<std::size_t>(iov.size() - first, IOV_MAX));
    const ssize_t r = ::pwritev(fd_, iov.data() + first, count, static_cast<off_t>(offset));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    offset += static_cast<std::uint64_t>(r);
    // Past the parts written whole, into the one written in part.
    for (auto left = static_cast<std::size_t>(r); left > 0;) {
      iovec& v = iov[first];
      if (left < v.iov_len) {
        v.iov_base = static_cast<char*>(v.iov_base) + left;
        v.iov_len -= left;
        left = 0;
      } else {
        left -= v.iov_len;
        ++first;
      }
    }
  }
  return true;
}

bool File::truncate(std::uint64_t size) const {
  beforeDiskChange();
  return ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

bool File::sync() const {
  if (diskSyncHook) diskSyncHook();
  return ::fsync(fd_) == 0;
}

void setDiskChangeHook(void (*hook)()) { diskChangeHook = hook; }

void setDiskSyncHook(void (*hook)()) { diskSyncHook = hook; }

bool removeFile(const std::string& path) {
  beforeDiskChange();
  return ::unlink(path.c_str()) == 0;
}

std::string journalPath(const std::string& tablePath) { return tablePath + ".jrn"; }

// Layout: magic, old file size, entry count, entries (offset, length, old
// bytes), then a checksum of all that: a journal without a matching checksum
// was cut short while being written.
bool writeJournal(const std::string& journal, const File& file, std::uint64_t fileSize,
                  const std::vector<FileWrite>& writes) {
  std::string out(kJournalMagic, sizeof kJournalMagic);
  putLe64(out, fileSize);
  putLe64(out, writes.size());
  for (const auto& w : writes) {
    std::uint64_t keep = 0;
    if (w.offset < fileSize) keep = std::min<std::uint64_t>(w.data().size(), fileSize - w.offset);
    putLe64(out, w.offset);
    putLe64(out, keep);
    const std::size_t at = out.size();
    out.resize(at + keep);
    if (file.readAt(w.offset, out.data() + at, keep) != keep) return false;
  }
  putLe64(out, fnv1a(out));
  File j = File::create(journal);
  return j.valid() && j.writeAt(0, out.data(), out.size());
}

bool rollBackJournal(const std::string& tablePath, JournalsLeftAlone& leftAlone) {
  const std::string journal = journalPath(tablePath);
  std::string data;
  if (!readJournal(journal, tablePath, data, leftAlone)) return true;  // no journal of ours: nothing to undo
  if (hasMagic(data, kBatchMagic) || hasMagic(data, kSharedBatchMagic)) {
    const BatchHead head = parseBatchHead(data);
    if (head.whole && head.shared) return rollBackSharedBatch(tablePath, data, head, leftAlone);
    if (head.whole && !maySpend(journal)) {
      leaveAlone(leftAlone, journal);
      return true;
    }
    if (head.whole && !undoBatchEntries(tablePath, data, head)) return false;
    spendJournal(journal);
    return true;
  }
  std::uint64_t oldSize = 0;
  std::vector<ChangeEntry> entries;
  if (parseChangeJournal(data, oldSize, entries)) {
    if (!maySpend(journal)) {
      leaveAlone(leftAlone, journal);
      return true;
    }
    File f = File::open(tablePath, false);
    if (!f.valid() || !applyChangeJournal(f, data, oldSize, entries) || !f.sync()) return false;
  }
  spendJournal(journal);
  return true;
}

std::string postJournalPath(const std::string& tablePath) { return tablePath + ".jrp"; }

// Another opening may be removing the file between its creation here and the
// lock, so the lock is taken on the file that still bears the name.
bool PostJournal::open(const std::string& tablePath) {
  path_ = postJournalPath(tablePath);
  for (int attempt = 0; attempt < 8; ++attempt) {
    beforeDiskChange();
    File f = openJournalToWrite(path_, tablePath, 0666);
    if (!f.valid()) return false;
    // A file system without locks only loses the sharing between openings.
    while (::flock(f.fd(), LOCK_SH) != 0 && errno == EINTR) {
    }
    if (sameFile(f, path_)) {
      journal_ = std::move(f);
      return true;
    }
  }
  return false;
}

bool PostJournal::save(const std::string& tablePath, const File& file, std::uint64_t fileSize,
                       std::vector<FileWrite>& writes) {
  // Overlapping writes keep their bytes: a later one may put back what an
  // earlier one changed.
  bool disjoint = true;
  for (std::size_t i = 0; i < writes.size() && disjoint; ++i)
    for (std::size_t k = i + 1; k < writes.size() && disjoint; ++k)
      disjoint = writes[i].offset + writes[i].data().size() <= writes[k].offset ||
                 writes[k].offset + writes[k].data().size() <= writes[i].offset;
  entries_.assign(kJournalMagic, sizeof kJournalMagic);
  putLe64(entries_, fileSize);
  putLe64(entries_, 0);  // the entry count, set below
  std::uint64_t count = 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    FileWrite& w = writes[i];
    std::size_t old = 0;  // bytes of the write that lie inside the file now
    const std::string_view bytes = w.data();
    if (w.offset < fileSize) old = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), fileSize - w.offset));
    const char* was = w.present;
    if (!was) {
      before_.resize(old);
      if (file.readAt(w.offset, before_.data(), old) != old) return false;
      was = before_.data();
    }
    // Only the bytes from the first to the last that change are written.
    std::size_t lo = 0, hi = bytes.size();
    if (disjoint) {
      constexpr std::size_t kStep = 64;
      const char* now = bytes.data();
      while (lo + kStep <= old && std::memcmp(now + lo, was + lo, kStep) == 0) lo += kStep;
      while (lo < old && now[lo] == was[lo]) ++lo;
      if (hi == old) {
        while (hi >= lo + kStep && std::memcmp(now + hi - kStep, was + hi - kStep, kStep) == 0) hi -= kStep;
        while (hi > lo && now[hi - 1] == was[hi - 1]) --hi;
      }
      if (lo == hi) continue;
    }
    const std::size_t saved = std::min(hi, old) - std::min(lo, old);
    putLe64(entries_, w.offset + lo);
    putLe64(entries_, saved);
    entries_.append(was + std::min(lo, old), saved);
    w.present = nullptr;  // no longer under the write once it is cut
    if (lo > 0 || hi < bytes.size()) {
      w.offset += lo;
      if (!w.kept.empty()) {
        w.kept = w.kept.substr(lo, hi - lo);
      } else {
        w.bytes.erase(hi);
        w.bytes.erase(0, lo);
      }
    }
    ++count;
    if (kept != i) writes[kept] = std::move(w);
    ++kept;
  }
  writes.resize(kept);
  if (writes.empty()) return true;
  for (int i = 0; i < 8; ++i) entries_[sizeof kJournalMagic + 8 + static_cast<std::size_t>(i)] = static_cast<char>(count >> (8 * i));
  putLe64(entries_, fnv1a(entries_));
  if (!journal_.valid() && !open(tablePath) && (errno != EPERM || !openAside(tablePath))) return false;
  if (!(journal_.valid() ? journal_ : aside_).writeAt(0, entries_.data(), entries_.size())) {
    if (aside_.valid()) clearAside();
    return false;
  }
  pending_ = true;
  return true;
}

// The single change's journal is the one rollBackJournal() applies; it is
// held locked while the change is under way, as a batch holds its journal.
bool PostJournal::openAside(const std::string& tablePath) {
  asidePath_ = journalPath(tablePath);
  if (journalInUse(tablePath)) return false;
  beforeDiskChange();
  aside_ = openJournalToWrite(asidePath_, tablePath, 0666);
  if (aside_.valid() && ::flock(aside_.fd(), LOCK_EX | LOCK_NB) == 0 && aside_.truncate(0)) return true;
  aside_.close();
  return false;
}

bool PostJournal::clearAside() {
  if (!removeFile(asidePath_) && !aside_.truncate(0)) return false;
  aside_.close();
  return true;
}

bool PostJournal::clear() {
  if (!pending_) return true;
  static const char blank[sizeof kJournalMagic] = {};
  if (aside_.valid() ? !clearAside() : !journal_.writeAt(0, blank, sizeof blank)) return false;
  pending_ = false;
  return true;
}

bool PostJournal::undo(const File& file) {
  if (!pending_) return true;
  std::uint64_t oldSize = 0;
  std::vector<ChangeEntry> entries;
  if (!parseChangeJournal(entries_, oldSize, entries)) return false;
  return applyChangeJournal(file, entries_, oldSize, entries) && clear();
}

void PostJournal::close() {
  aside_.close();  // only while a change is unfinished: it stays for the next opening
  if (!journal_.valid()) return;
  // The exclusive lock is had only when no other opening holds the journal.
  if (!pending_ && ::flock(journal_.fd(), LOCK_EX | LOCK_NB) == 0 && sameFile(journal_, path_)) removeFile(path_);
  journal_.close();
  pending_ = false;
}

bool applicableLater(const std::string& journal, const std::string& tablePath) {
  struct stat j {}, table {};
  return ::lstat(journal.c_str(), &j) == 0 && S_ISREG(j.st_mode) && j.st_size > 0 &&
         ::stat(tablePath.c_str(), &table) == 0 && UserCouldWrite(j.st_uid, table);
}

bool rollBackPostJournal(const std::string& tablePath, JournalsLeftAlone& leftAlone) {
  const std::string path = postJournalPath(tablePath);
  File j = openJournal(path, tablePath, leftAlone);
  if (!j.valid()) return true;
  if (::flock(j.fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return true;  // in use by a live opening
  std::string data(static_cast<std::size_t>(j.size()), '\0');
  data.resize(j.readAt(0, data.data(), data.size()));
  std::uint64_t oldSize = 0;
  std::vector<ChangeEntry> entries;
  if (parseChangeJournal(data, oldSize, entries)) {
    if (!maySpend(path)) {
      leaveAlone(leftAlone, path);
      return true;
    }
    File f = File::open(tablePath, false);
    if (!f.valid() || !applyChangeJournal(f, data, oldSize, entries) || !f.sync()) return false;
  }
  if (sameFile(j, path)) spendJournal(path);
  return true;
}

std::string batchRecordPath(const std::string& tablePath) { return tablePath + ".jrb"; }

bool mayWriteBeside(const std::string& path, const std::string& tablePath, bool journal) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return MayRemoveAtName(path) || (journal && colleaguesJournal(path, tablePath).valid());
}

BatchRecord::~BatchRecord() { file_.close(); }

bool BatchRecord::join(const std::string& tablePath) {
  if (!file_.valid()) {
    path_ = batchRecordPath(tablePath);
    std::random_device random;
    id_ = (static_cast<std::uint64_t>(random()) << 32) ^ random() ^ static_cast<std::uint64_t>(::getpid());
    file_ = File::create(path_);
    // A colleague's record the folder keeps (a sticky group folder) is
    // written in place, as his journals are.
    if (!file_.valid() && errno == EPERM) {
      file_ = colleaguesJournal(path_, tablePath);
      if (file_.valid() && !file_.truncate(0)) file_.close();
    }
    // Held while the batch runs, so that an opening of its first table does
    // not take the record for one left by a batch that was stopped.
    if (file_.valid()) ::flock(file_.fd(), LOCK_EX | LOCK_NB);
    std::string head(kRecordMagic, sizeof kRecordMagic);
    putLe64(head, id_);
    putLe64(head, fnv1a(head));
    if (!file_.valid() || !file_.writeAt(0, head.data(), head.size())) {
      discard();
      return false;
    }
    length_ = head.size();
  }
  std::string entry;
  putText(entry, tablePath);
  putLe64(entry, fnv1a(entry));
  if (!file_.writeAt(length_, entry.data(), entry.size())) return false;
  length_ += entry.size();
  return true;
}

// A record the folder does not let go (a colleague's) is emptied instead:
// an empty record is no record.
bool BatchRecord::commit() {
  if (!file_.valid()) return true;
  const bool removed = removeFile(path_) || (file_.truncate(0) && file_.sync());
  if (removed) file_.close();
  return removed;
}

void BatchRecord::discard() {
  if (!path_.empty()) removeFile(path_);
  file_.close();
}

bool BatchJournal::start(const std::string& tablePath, std::uint64_t fileSize, std::uint64_t headerSize,
                         std::uint64_t blockSize, BatchRecord* record) {
  close();
  if (record && !record->join(tablePath)) return false;
  tablePath_ = tablePath;
  oldSize_ = fileSize;
  headerSize_ = headerSize;
  blockSize_ = blockSize;
  saved_.clear();
  journal_ = openJournalToWrite(journalPath(tablePath), tablePath, 0666);
  // A file system without locks only loses the guard against a second opening.
  const bool taken = journal_.valid() && ::flock(journal_.fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (!journal_.valid() || taken || !journal_.truncate(0)) {
    journal_.close();
    return false;
  }
  std::string head(record ? kSharedBatchMagic : kBatchMagic, sizeof kBatchMagic);
  putLe64(head, oldSize_);
  if (record) {
    putLe64(head, record->id());
    putText(head, record->path());
  }
  putLe64(head, fnv1a(head));
  length_ = head.size();
  if (journal_.writeAt(0, head.data(), head.size())) return true;
  finish();
  return false;
}

bool BatchJournal::save(const File& file, const std::vector<FileWrite>& writes) {
  auto regionOf = [&](std::uint64_t offset) -> std::size_t {
    return offset < headerSize_ ? 0 : static_cast<std::size_t>(1 + (offset - headerSize_) / blockSize_);
  };
  auto regionStart = [&](std::size_t r) -> std::uint64_t {
    return r == 0 ? 0 : headerSize_ + static_cast<std::uint64_t>(r - 1) * blockSize_;
  };
  std::string out;
  std::vector<std::size_t> added;
  bool ok = true;
  for (const FileWrite& w : writes) {
    const std::size_t size = w.data().size();
    if (size == 0 || w.offset >= oldSize_) continue;  // what lies beyond the old end is cut off
    const std::uint64_t end = std::min<std::uint64_t>(w.offset + size, oldSize_);
    for (std::size_t r = regionOf(w.offset); ok && regionStart(r) < end; ++r) {
      if (r >= saved_.size()) saved_.resize(r + 1, false);
      if (saved_[r]) continue;
      saved_[r] = true;
      added.push_back(r);
      const std::uint64_t from = regionStart(r);
      const std::uint64_t keep = std::min(regionStart(r + 1), oldSize_) - from;
      const std::size_t entry = out.size();
      putLe64(out, from);
      putLe64(out, keep);
      const std::size_t at = out.size();
      out.resize(at + keep);
      ok = file.readAt(from, out.data() + at, keep) == keep;
      putLe64(out, fnv1a(out.data() + entry, out.size() - entry));
    }
  }
  if (ok && !out.empty()) ok = journal_.writeAt(length_, out.data(), out.size());
  if (!ok) {
    for (std::size_t r : added) saved_[r] = false;
    return false;
  }
  length_ += out.size();
  return true;
}

// A journal that cannot be removed (a colleague's in a sticky folder) is
// emptied: left whole, it would undo the batch at the next opening.
void BatchJournal::finish() {
  if (!removeFile(journalPath(tablePath_)) && journal_.valid()) {
    journal_.truncate(0);
    journal_.sync();
  }
  close();
}

bool BatchJournal::rollBack() {
  close();
  const std::string journal = journalPath(tablePath_);
  std::string data;
  JournalsLeftAlone ignored;  // the batch's own journal, made a moment ago
  if (!readJournal(journal, tablePath_, data, ignored)) return true;
  const BatchHead head = parseBatchHead(data);
  if (head.whole && !undoBatchEntries(tablePath_, data, head)) return false;
  spendJournal(journal);
  return true;
}

void BatchJournal::close() {
  journal_.close();
  saved_.clear();
  length_ = 0;
}

bool undoStoppedBatch(const std::string& tablePath, JournalsLeftAlone& leftAlone) {
  const std::string path = batchRecordPath(tablePath);
  File f = openJournal(path, tablePath, leftAlone);
  if (!f.valid() || (::flock(f.fd(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)) return true;
  const RecordContents record = readRecord(f);
  const std::size_t aloneBefore = leftAlone.size();
  bool ok = true;
  if (record.whole)
    for (const std::string& table : record.tables) ok = undoMember(table, path, record.id, leftAlone) && ok;
  if (ok && leftAlone.size() == aloneBefore && sameFile(f, path)) removeFile(path);
  return ok;
}

// Another user's file at the journal's name, locked by them, is not a batch
// of ours: rollBackJournal() leaves it alone and says so.
bool journalInUse(const std::string& tablePath) {
  JournalsLeftAlone ignored;
  File j = openJournal(journalPath(tablePath), tablePath, ignored);
  if (!j.valid()) return false;
  return ::flock(j.fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

namespace {

// A file rebuilt by another member of a team stays the team's: it keeps the
// read and write bits and the group of the regular file it replaces. The
// group is kept where the rebuilder belongs to it; elsewhere the file has
// the group the folder gives it.
void keepModeAndGroup(const File& made, const std::string& path) {
  struct stat old {};
  if (::lstat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
  struct stat now {};
  if (::fstat(made.fd(), &now) == 0 && now.st_gid != old.st_gid)
    (void)::fchown(made.fd(), static_cast<uid_t>(-1), old.st_gid);
  (void)::fchmod(made.fd(), old.st_mode & 0666);
}

}  // namespace

bool replaceFile(const std::string& path, const std::function<bool(const File&)>& fill, bool synced,
                 WhereNotReplaceable whereNot) {
  const std::string temp = path + ".new";
  bool ok = false, refused = false;
  {
    // Whatever is at the name (left by a stopped run, or put there by
    // another user of a shared folder) goes first: the file is made anew.
    File f = File::create(temp);
    ok = f.valid() && fill(f);
    if (ok) keepModeAndGroup(f, path);
    ok = ok && (!synced || f.sync());
  }
  if (ok) {
    beforeDiskChange();
    ok = std::rename(temp.c_str(), path.c_str()) == 0;
    refused = !ok && errno == EPERM;
  }
  if (!ok) removeFile(temp);
  if (refused && whereNot == WhereNotReplaceable::WriteInPlace) {
    File f = File::open(path, false);
    ok = f.valid() && f.truncate(0) && fill(f) && (!synced || f.sync());
  }
  return ok;
}

}  // namespace db::paradox
