#pragma once
// The one output file of a drawing run (also used by the listings): lines of
// Windows-1250 bytes, CR LF line ends. The file is built under a temporary
// name beside the target and renamed over it only when it has been written
// completely, so a failed run never destroys the previous drawing.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"

namespace output {

// A write to the output file failed (disk full, device error). Raised so that
// the run ends through its closing steps; what() is the user's message.
class OutputWriteError : public std::runtime_error {
 public:
  explicit OutputWriteError(const std::string& path);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // an unfinished file is discarded, the target left as it was

  // Creates the file (a new, empty one replaces the target at close).
  // False when it cannot be created; nothing is open then.
  bool create(const std::string& path);

  // One line: the UTF-8 text in the code page, then CR LF. Raises
  // OutputWriteError when the bytes cannot be written.
  void writeLine(std::string_view utf8, text::CodePage cp = text::CodePage::Windows1250);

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

  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

 private:
  void fail();
  // Hands the bytes gathered so far to the file; false when that failed.
  bool flushPending();

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string tempPath_;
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
