#include "output/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "database/project_file_system.h"

namespace output {
namespace {

// The temporary name of a file being built: hidden, beside the target, and
// named as the saves name theirs (".<name>.zapis-<pid>"), so that what a
// killed run leaves behind is found and removed as theirs is.
std::string temporaryBeside(const std::string& targetName) {
  const std::filesystem::path target(targetName);
  return (target.parent_path() / ("." + target.filename().string() + ".zapis-" + std::to_string(::getpid())))
      .string();
}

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
bool syncFolderOf(const std::filesystem::path& file) {
  const std::string folder = file.parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

std::string OutputFile::TemporaryPathFor(const std::string& target) { return temporaryBeside(target); }

OutputWriteError::OutputWriteError(const std::string& path)
    : std::runtime_error("Błąd zapisu pliku: " + path), path_(path) {}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::create(const std::string& path) {
  discard();
  // A target that is not a file we may write (a folder, a read-only file)
  // could not be replaced at the end; say so now, before anything is built.
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::FILE* probe = std::fopen(path.c_str(), "r+b");
    if (probe == nullptr) return false;
    std::fclose(probe);
  }
  removeAbandonedFiles(path);
  const std::string temp = temporaryBeside(path);
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return false;
  file_ = f;
  path_ = path;
  tempPath_ = temp;
  failed_ = false;
  written_ = 0;
  if (!pending_) pending_ = std::make_unique<char[]>(kPendingSize);
  pendingUsed_ = 0;
  return true;
}

void OutputFile::fail() {
  failed_ = true;
  throw OutputWriteError(path_);
}

bool OutputFile::flushPending() {
  if (pendingUsed_ == 0) return true;
  const bool ok = std::fwrite(pending_.get(), 1, pendingUsed_, file_) == pendingUsed_;
  pendingUsed_ = 0;
  return ok;
}

void OutputFile::writeLineSlowly(std::string_view utf8, text::CodePage cp) {
  if (file_ == nullptr || failed_) fail();
  std::string_view bytes = utf8;
  if (!isAscii(utf8)) {
    encoded_ = text::toCodePage(utf8, cp);
    bytes = encoded_;
  }
  const std::size_t n = bytes.size() + 2;
  if (pendingUsed_ + n > kPendingSize && !flushPending()) fail();
  if (n > kPendingSize) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fwrite("\r\n", 1, 2, file_) != 2)
      fail();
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
  if (file_ == nullptr || failed_) fail();
  if (offset + ascii.size() > written_) fail();
  if (!flushPending()) fail();
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fwrite(ascii.data(), 1, ascii.size(), file_) != ascii.size() ||
      std::fseek(file_, 0, SEEK_END) != 0)
    fail();
}

void OutputFile::close() {
  if (file_ == nullptr) return;
  std::FILE* f = file_;
  const bool handed = !failed_ && flushPending();
  file_ = nullptr;
  // The contents reach the disk before the name does: after a crash the
  // target is the old file or the complete new one.
  const bool flushed = handed && std::fflush(f) == 0 && !std::ferror(f) && ::fsync(::fileno(f)) == 0;
  const bool closed = std::fclose(f) == 0;
  std::error_code ec;
  if (failed_ || !flushed || !closed) {
    std::filesystem::remove(tempPath_, ec);
    failed_ = true;
    throw OutputWriteError(path_);
  }
  std::filesystem::rename(tempPath_, path_, ec);
  if (ec) {
    std::filesystem::remove(tempPath_, ec);
    failed_ = true;
    throw OutputWriteError(path_);
  }
  syncFolderOf(path_);
}

void OutputFile::discard() {
  if (file_ == nullptr) return;
  pendingUsed_ = 0;
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::remove(tempPath_, ec);
}

}  // namespace output
