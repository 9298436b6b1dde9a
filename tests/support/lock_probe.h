#pragma once
// Whether some holder keeps the lock file at `path` locked, told from
// outside the program's own file layer: a probe that tries the holders'
// exclusive whole-file lock and lets go at once.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace support {

inline bool LockFileHeldByOther(const std::string& path) {
  // Without waiting: a fifo at the name would block a plain open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int r;
  while ((r = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  const bool held = r != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace support
