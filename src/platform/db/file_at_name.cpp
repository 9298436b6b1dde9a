#include "platform/db/file_at_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace db {

int OpenFileAtName(const std::string& path, AtName how, mode_t mode) {
  // Never truncated by the open itself: a file is emptied only once it is
  // known to be the one at the name.
  const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                    (how == AtName::Append ? O_APPEND : 0);
  const int fd = ::open(path.c_str(), flags, mode);
  if (fd < 0) return -1;
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode) || st.st_nlink != 1) {
    error = EINVAL;
  } else if (how == AtName::Truncate && ::ftruncate(fd, 0) != 0) {
    error = errno;
  } else {
    // Writes wait for the disk as in any file opened the plain way.
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) error = errno;
  }
  if (error != 0) {
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace db
