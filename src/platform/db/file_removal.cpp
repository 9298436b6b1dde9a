#include "platform/db/file_removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <thread>

namespace db {

bool removeFreeingLater(const std::filesystem::path& path, std::error_code& ec, std::uintmax_t largeFrom) {
  // Not blocking: a named pipe in the folder must not hold the removal up.
  int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (held >= 0) {
    struct stat st {};
    if (::fstat(held, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) < largeFrom) {
      ::close(held);
      held = -1;
    }
  }
  const bool removed = std::filesystem::remove(path, ec);
  if (held < 0) return removed;
  try {
    std::thread([held] { ::close(held); }).detach();
  } catch (const std::system_error&) {
    ::close(held);  // no thread to be had: the storage is freed here
  }
  return removed;
}

}  // namespace db
