// A module that leaves a mark when it is loaded: the file named by
// PROFILE_TEST_MARKER is made by its constructor, so a test sees whether a
// module at some name was loaded at all.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

__attribute__((constructor)) void markLoaded() {
  const char* marker = std::getenv("PROFILE_TEST_MARKER");
  if (!marker) return;
  const int fd = ::open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

}  // namespace
