#pragma once
// The one output file of a drawing run (also used by the listings): lines of
// Windows-1250 bytes, CR LF line ends. The file is built under a temporary
// name beside the target and renamed over it only when it has been written
// completely, so a failed run never destroys the previous drawing.

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/db/file_at_name.h"
#include "platform/text/codepage.h"

namespace output {

// A write to the output file failed (disk full, device error). Raised so that
// the run ends through its closing steps; what() is the user's message.
class OutputWriteError : public std::runtime_error {
 public:
  explicit OutputWriteError(const std::string& path);
  const std::string& path() const { return path_; }

  // The name the file for `target` is built under: hidden, beside it,
  // ".<name>.zapis-<process number>" as the saves name theirs. Creating a
  // file first removes what killed runs left in its folder (temporary files
  // of processes that no longer run, kept an hour for a run on another
  // computer of a shared folder, as the saves keep theirs).
  static std::string TemporaryPathFor(const std::string& target);

 private:
  std::string path_;
};

class OutputFile {
 public:
  OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // an unfinished file is discarded, the target left as it was

  // Creates the file (a new, empty one replaces the target at close).
  // False when it cannot be created; nothing is open then. The target's
  // folder (a drawings or listings folder others may share) is reached
  // without following a link at its name and held until the close.
  bool create(const std::string& path);
  // Why the last create failed, where it can be told: a link or a file at
  // the name of the target's folder, or another user's file at the target's
  // name that this user may not write and the folder keeps from being
  // replaced; the line that names it, empty otherwise.
  const std::string& whyNotCreated() const { return whyNotCreated_; }

  // One line: the UTF-8 text in the code page, then CR LF. Raises
  // OutputWriteError when the bytes cannot be written.
  void writeLine(std::string_view utf8, text::CodePage cp = text::CodePage::Windows1250) {
    // Nearly every line of a drawing is short plain ASCII: it goes straight
    // into the pending bytes.
    if (fd_ >= 0 && !failed_ && utf8.size() + 2 <= kPendingSize - pendingUsed_ && isAscii(utf8)) {
      char* at = pending_.get() + pendingUsed_;
      std::memcpy(at, utf8.data(), utf8.size());
      at[utf8.size()] = '\r';
      at[utf8.size() + 1] = '\n';
      pendingUsed_ += utf8.size() + 2;
      written_ += utf8.size() + 2;
      return;
    }
    writeLineSlowly(utf8, cp);
  }

  // Room for up to `size` bytes (at most kRoomMax) put together in place:
  // ASCII only, line ends included, so numbers are formatted straight into
  // the file's buffer. commit() takes the bytes up to `end`. Raises
  // OutputWriteError as writeLine does.
  static constexpr std::size_t kRoomMax = 4096;
  char* room(std::size_t size) {
    if (fd_ < 0 || failed_ || size > kRoomMax) fail();
    if (size > kPendingSize - pendingUsed_ && !flushPending()) fail();
    return pending_.get() + pendingUsed_;
  }
  void commit(const char* end) {
    const auto n = static_cast<std::size_t>(end - (pending_.get() + pendingUsed_));
    pendingUsed_ += n;
    written_ += n;
  }

  // Bytes written so far, and overwriting bytes already written (same
  // length): a DXF header value is filled in when the file ends.
  std::uint64_t bytesWritten() const { return written_; }
  void overwrite(std::uint64_t offset, std::string_view ascii);

  // Writes what is pending and puts the file in place of the target. Raises
  // OutputWriteError when a write failed (also an earlier one); the target is
  // then left as it was. Closing a file that is not open does nothing.
  void close();

  // Drops the file without touching the target.
  void discard();

  bool isOpen() const { return fd_ >= 0; }

  // Eight bytes at a time: drawing lines are almost always plain ASCII.
  static bool isAscii(std::string_view s) {
    const char* p = s.data();
    std::size_t n = s.size();
    std::uint64_t seen = 0;
    for (; n >= 8; p += 8, n -= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      seen |= word;
    }
    for (; n > 0; ++p, --n) seen |= static_cast<unsigned char>(*p);
    return (seen & 0x8080808080808080ULL) == 0;
  }

  const std::string& path() const { return path_; }
  // Which file this is: a number of its own for every file created in the
  // process (0 before the first).
  std::uint64_t serial() const { return serial_; }

  // The name the file for `target` is built under: hidden, beside it,
  // ".<name>.zapis-<process number>" as the saves name theirs (with "~<n>"
  // after it when something is at that name already: the file is always
  // made afresh, never written through a link). Creating a
  // file first removes what killed runs left in its folder (temporary files
  // of processes that no longer run, kept an hour for a run on another
  // computer of a shared folder, as the saves keep theirs).
  static std::string TemporaryPathFor(const std::string& target);

 private:
  static constexpr std::size_t kPendingSize = std::size_t{1} << 18;
  // Once a file outgrows its first gathered bytes, a thread of its own hands
  // them to the system while the next are made: that copy into the system's
  // cache is a third of a large drawing's time. At most this many pieces are
  // gathered or on their way at once.
  static constexpr int kPendingPieces = 4;
  class BackgroundWriter;
  // Each time this many more bytes have been handed over, a thread of the
  // file's own flushes them to the disk while the rest of the drawing is
  // formatted: the sync at the close then waits for the last piece only, not
  // for the whole file. Merely starting the writeback is not enough: the
  // disk's own cache is emptied only by a sync, and that is most of its time.
  static constexpr std::uint64_t kEarlyFlushStep = std::uint64_t{8} << 20;
  class EarlyFlush;

  void writeLineSlowly(std::string_view utf8, text::CodePage cp);
  [[noreturn]] void fail();
  // Hands the bytes gathered so far to the file (to the writing thread,
  // which `more` starts when more bytes are to come); false when that or an
  // earlier write failed.
  bool flushPending(bool more = true);
  // Hands `n` bytes to the file, however many calls that takes, and asks for
  // the early flush when its step is reached. Run by one thread at a time:
  // the writing thread while there is one, else the caller.
  bool writeAll(const char* bytes, std::size_t n);
  // Waits until the writing thread has written all it was handed; false when
  // one of its writes failed.
  bool drainWriter();
  // The same, and ends that thread.
  bool endWriter();
  // Waits for the early flush under way and ends its thread; false when one
  // of the early flushes failed.
  bool endEarlyFlush();

  int fd_ = -1;
  std::uint64_t serial_ = 0;
  // Bytes handed to the file, and how many of them an early flush was asked
  // for.
  std::uint64_t handed_ = 0;
  std::uint64_t flushRequested_ = 0;
  std::unique_ptr<EarlyFlush> earlyFlush_;
  std::unique_ptr<BackgroundWriter> writer_;
  std::string path_;
  std::unique_ptr<db::HeldFolder> folder_;
  std::string heldPath_;  // the target, reached through the folder held
  std::string tempPath_;
  std::string whyNotCreated_;
  bool failed_ = false;
  std::uint64_t written_ = 0;
  std::string encoded_;
  // Lines gathered before they go to the file in one write: a drawing has
  // millions of short lines, and a call into the C library for each of them
  // costs more than the formatting of its numbers.
  std::unique_ptr<char[]> pending_;
  std::size_t pendingUsed_ = 0;
};

}  // namespace output
