#include "platform/db/file_removal.h"

#include "platform/db/file_at_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <thread>

namespace db {

namespace {

// A descriptor of the file at `path` when it is a regular file of at least
// `largeFrom` bytes, else -1.
int holdLarge(const std::filesystem::path& path, std::uintmax_t largeFrom) {
  // Not blocking: a named pipe in the folder must not hold the caller up.
  const int held = ReadFileAtName(path.string());
  if (held < 0) return -1;
  struct stat st {};
  if (::fstat(held, &st) != 0 || static_cast<std::uintmax_t>(st.st_size) < largeFrom) {
    ::close(held);
    return -1;
  }
  return held;
}

void closeLater(int held) {
  if (held < 0) return;
  try {
    std::thread([held] { ::close(held); }).detach();
  } catch (const std::system_error&) {
    ::close(held);  // no thread to be had: the storage is freed here
  }
}

}  // namespace

bool removeFreeingLater(const std::filesystem::path& path, std::error_code& ec, std::uintmax_t largeFrom) {
  const int held = holdLarge(path, largeFrom);
  const bool removed = std::filesystem::remove(path, ec);
  closeLater(held);
  return removed;
}

void renameFreeingLater(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec,
                        std::uintmax_t largeFrom) {
  const int held = holdLarge(to, largeFrom);
  std::filesystem::rename(from, to, ec);
  closeLater(held);
}

}  // namespace db
