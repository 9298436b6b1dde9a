#include "output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "database/project_file_system.h"
#include "database/tables_working.h"
#include "platform/db/file_removal.h"

namespace output {
namespace {

// What runs of this program left in the folder when they were killed: the
// temporary files of processes that no longer run, and the one name that
// older runs used beside this target.
void removeAbandonedFiles(const std::string& targetName) {
  const std::filesystem::path target(targetName);
  const std::string folder = target.parent_path().string();
  database::LocalFileSystem().removeAbandonedSaveFiles(folder.empty() ? "." : folder);
  std::error_code ec;
  const std::filesystem::path older = target.string() + ".tmp~";
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(older, ec))) std::filesystem::remove(older, ec);
}

// The folder's entry of a renamed file reaches the disk only with the folder.
bool syncFolderOf(const std::filesystem::path& file) { return db::SyncFolder(file.parent_path().string()); }

}  // namespace

// Flushes the file to the disk on a thread of its own each time it is asked
// to, while the writer goes on. Requests that come while a flush is under way
// are served by one more flush. The kernel reports a failed writeback once
// per open file: the flush that sees it keeps it, so that the close, whose
// own sync would then succeed, still fails.
class OutputFile::EarlyFlush {
 public:
  // Null when no thread can be had: the sync at the close does it all then.
  static std::unique_ptr<EarlyFlush> start(int fd) {
    try {
      return std::unique_ptr<EarlyFlush>(new EarlyFlush(fd));
    } catch (const std::system_error&) {
      return nullptr;
    }
  }
  ~EarlyFlush() { end(); }

  void request() {
    {
      const std::lock_guard lock(mutex_);
      ++requested_;
    }
    wake_.notify_one();
  }

  // Waits for the flush under way (one asked for and not begun is left to
  // the caller's own sync); false when a flush failed.
  bool end() {
    {
      const std::lock_guard lock(mutex_);
      ending_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    return !failed_;
  }

 private:
  explicit EarlyFlush(int fd) : fd_(fd), thread_([this] { run(); }) {}

  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return ending_ || requested_ != served_; });
      if (ending_) return;
      served_ = requested_;
      lock.unlock();
      const bool ok = ::fdatasync(fd_) == 0;
      lock.lock();
      if (!ok) failed_ = true;
    }
  }

  const int fd_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::uint64_t requested_ = 0;
  std::uint64_t served_ = 0;
  bool ending_ = false;
  bool failed_ = false;
  std::thread thread_;  // last: it runs over the members above
};

// Writes the pieces of a file it is handed, in their order, on a thread of
// its own, and gives their buffers back to be filled again. After a failed
// write it writes nothing more and says so at the next hand-over.
class OutputFile::BackgroundWriter {
 public:
  // Null when no thread can be had: the caller writes for itself then.
  static std::unique_ptr<BackgroundWriter> start(OutputFile& file) {
    try {
      return std::unique_ptr<BackgroundWriter>(new BackgroundWriter(file));
    } catch (const std::system_error&) {
      return nullptr;
    }
  }
  ~BackgroundWriter() { end(); }

  // Queues the `n` bytes of `buffer` and puts an empty buffer of
  // kPendingSize in its place (waiting for one to be written when all are
  // taken); false when a write has failed.
  bool handOver(std::unique_ptr<char[]>& buffer, std::size_t n) {
    std::unique_lock lock(mutex_);
    // A new buffer is made before the full one leaves the caller, so that a
    // failed allocation leaves the caller a buffer; the queue and the free
    // list have their room from the start.
    std::unique_ptr<char[]> empty;
    if (free_.empty() && made_ < kPendingPieces) {
      lock.unlock();
      empty = std::make_unique<char[]>(kPendingSize);
      lock.lock();
      ++made_;
    }
    queue_.push_back({std::move(buffer), n});
    work_.notify_one();
    if (!empty) {
      written_.wait(lock, [this] { return !free_.empty(); });
      empty = std::move(free_.back());
      free_.pop_back();
    }
    buffer = std::move(empty);
    return !failed_;
  }

  // Waits until all that was handed over is written; false when a write
  // failed.
  bool drain() {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return queue_.empty() && !busy_; });
    return !failed_;
  }

  bool end() {
    const bool ok = drain();
    {
      const std::lock_guard lock(mutex_);
      ending_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
    return ok;
  }

 private:
  struct Piece {
    std::unique_ptr<char[]> bytes;
    std::size_t size;
  };

  explicit BackgroundWriter(OutputFile& file) : file_(file), made_(1) {
    queue_.reserve(kPendingPieces);
    free_.reserve(kPendingPieces);
    thread_ = std::thread([this] { run(); });
  }

  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      work_.wait(lock, [this] { return ending_ || !queue_.empty(); });
      if (queue_.empty()) return;
      Piece piece = std::move(queue_.front());
      queue_.erase(queue_.begin());
      busy_ = true;
      const bool skip = failed_;
      lock.unlock();
      const bool ok = skip || file_.writeAll(piece.bytes.get(), piece.size);
      lock.lock();
      busy_ = false;
      if (!ok) failed_ = true;
      free_.push_back(std::move(piece.bytes));
      written_.notify_all();
    }
  }

  OutputFile& file_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable written_;
  std::vector<Piece> queue_;  // a few pieces at most
  std::vector<std::unique_ptr<char[]>> free_;
  int made_;  // buffers in use, the caller's own counted
  bool busy_ = false;
  bool ending_ = false;
  bool failed_ = false;
  std::thread thread_;
};

std::string OutputFile::TemporaryPathFor(const std::string& target) { return database::TemporaryPathBeside(target); }

OutputWriteError::OutputWriteError(const std::string& path)
    : std::runtime_error("Błąd zapisu pliku: " + path), path_(path) {}

OutputFile::OutputFile() = default;

OutputFile::~OutputFile() { discard(); }

bool OutputFile::create(const std::string& path) {
  discard();
  whyNotCreated_.clear();
  const std::string folder = database::FolderOf(path);
  auto held = std::make_unique<db::HeldFolder>(folder);
  if (!held->held()) {
    if (errno == ELOOP || errno == ENOTDIR)
      whyNotCreated_ = database::NotAFolderLine(folder.empty() ? "." : folder).value_or(folder + " nie jest folderem.");
    return false;
  }
  const std::string at = held->at(database::FileNameOf(path));
  // A target that is not a file we may write (a folder, a read-only file)
  // could not be replaced at the end; say so now, before anything is built.
  // What is at the name itself counts, never opened: a link there (another
  // user of a shared folder may put one) is replaced like any file, and
  // whatever it points to is neither opened nor asked about.
  struct stat st {};
  if (::lstat(at.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
    if (!S_ISREG(st.st_mode)) return false;
    if (::faccessat(AT_FDCWD, at.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
      whyNotCreated_ = database::NotReplaceableLine(at, path).value_or(std::string());
      return false;
    }
  }
  removeAbandonedFiles(at);
  // Made afresh: a link put at the name in a shared folder is not followed.
  database::TemporaryFile made = database::CreateTemporaryBeside(at, 0666);
  if (made.fd < 0) return false;
  const int fd = made.fd;
  fd_ = fd;
  static std::atomic<std::uint64_t> created{0};
  serial_ = ++created;
  path_ = path;
  folder_ = std::move(held);
  heldPath_ = at;
  tempPath_ = made.path;
  failed_ = false;
  written_ = 0;
  handed_ = 0;
  flushRequested_ = 0;
  if (!pending_) pending_ = std::make_unique<char[]>(kPendingSize);
  pendingUsed_ = 0;
  return true;
}

void OutputFile::fail() {
  failed_ = true;
  throw OutputWriteError(path_);
}

bool OutputFile::writeAll(const char* bytes, std::size_t n) {
  while (n > 0) {
    const ssize_t put = ::write(fd_, bytes, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes += put;
    n -= static_cast<std::size_t>(put);
    handed_ += static_cast<std::uint64_t>(put);
  }
  if (handed_ - flushRequested_ >= kEarlyFlushStep) {
    if (!earlyFlush_) earlyFlush_ = EarlyFlush::start(fd_);
    if (earlyFlush_) earlyFlush_->request();
    flushRequested_ = handed_;
  }
  return true;
}

bool OutputFile::flushPending(bool more) {
  if (pendingUsed_ == 0) return true;
  const std::size_t n = pendingUsed_;
  pendingUsed_ = 0;
  // A file of one piece is written at once, with no thread for it.
  if (!writer_ && more) writer_ = BackgroundWriter::start(*this);
  if (!writer_) return writeAll(pending_.get(), n);
  return writer_->handOver(pending_, n);
}

bool OutputFile::drainWriter() { return !writer_ || writer_->drain(); }

bool OutputFile::endWriter() {
  if (!writer_) return true;
  const bool ok = writer_->end();
  writer_.reset();
  return ok;
}

bool OutputFile::endEarlyFlush() {
  if (!earlyFlush_) return true;
  const bool ok = earlyFlush_->end();
  earlyFlush_.reset();
  return ok;
}

void OutputFile::writeLineSlowly(std::string_view utf8, text::CodePage cp) {
  if (fd_ < 0 || failed_) fail();
  std::string_view bytes = utf8;
  if (!isAscii(utf8)) {
    encoded_ = text::toCodePage(utf8, cp);
    bytes = encoded_;
  }
  const std::size_t n = bytes.size() + 2;
  if (pendingUsed_ + n > kPendingSize && !flushPending()) fail();
  if (n > kPendingSize) {
    // Behind what the writing thread still has to write.
    if (!drainWriter() || !writeAll(bytes.data(), bytes.size()) || !writeAll("\r\n", 2)) fail();
  } else {
    char* at = pending_.get() + pendingUsed_;
    std::memcpy(at, bytes.data(), bytes.size());
    at[bytes.size()] = '\r';
    at[bytes.size() + 1] = '\n';
    pendingUsed_ += n;
  }
  written_ += n;
}

void OutputFile::overwrite(std::uint64_t offset, std::string_view ascii) {
  if (fd_ < 0 || failed_) fail();
  if (offset + ascii.size() > written_) fail();
  if (!flushPending(false) || !drainWriter()) fail();
  if (::pwrite(fd_, ascii.data(), ascii.size(), static_cast<off_t>(offset)) != static_cast<ssize_t>(ascii.size()))
    fail();
}

void OutputFile::close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  const bool handed = !failed_ && flushPending(false);
  const bool written = endWriter();
  const bool flushedEarly = endEarlyFlush();
  fd_ = -1;
  // The contents reach the disk before the name does: after a crash the
  // target is the old file or the complete new one.
  const bool flushed = handed && written && flushedEarly && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  std::error_code ec;
  if (failed_ || !flushed || !closed) {
    std::filesystem::remove(tempPath_, ec);
    failed_ = true;
    folder_.reset();
    throw OutputWriteError(path_);
  }
  if (db::FolderKeepsFileOfAnother(heldPath_)) {
    // Another member's file in a team folder with the sticky bit may be
    // written but not replaced: the complete file is written into it.
    if (!db::OverwriteFileAtName(tempPath_, heldPath_)) ec = std::error_code(errno, std::generic_category());
    std::error_code ignored;
    std::filesystem::remove(tempPath_, ignored);
  } else {
    // The drawing it replaces may be as large: its storage is let go on
    // another thread, not waited for.
    db::renameFreeingLater(tempPath_, heldPath_, ec);
  }
  if (ec) {
    std::filesystem::remove(tempPath_, ec);
    failed_ = true;
    folder_.reset();
    throw OutputWriteError(path_);
  }
  syncFolderOf(heldPath_);
  folder_.reset();
}

void OutputFile::discard() {
  if (fd_ < 0) return;
  pendingUsed_ = 0;
  // Their threads use the descriptor.
  endWriter();
  endEarlyFlush();
  ::close(fd_);
  fd_ = -1;
  std::error_code ec;
  std::filesystem::remove(tempPath_, ec);
  folder_.reset();
}

}  // namespace output
