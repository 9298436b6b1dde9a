// libFuzzer target of the Paradox table reader: any bytes, opened as a table
// and read whole, must give records or an engine error, never a crash, a
// hang or another exception.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/db/engine_error.h"
#include "platform/db/table_file.h"

namespace {

const std::string& scratchPath() {
  static const std::string path = [] {
    // A memory-backed folder keeps a run from waiting on the disk.
    const char* dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/fuzz-paradox-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) ::close(fd);
    std::atexit([] { ::unlink(scratchPath().c_str()); });
    return pattern;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = scratchPath();
  const int fd = ::open(path.c_str(), O_WRONLY);
  if (fd < 0) return 0;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const int cut = ::ftruncate(fd, static_cast<off_t>(size));
  ::close(fd);
  if (cut != 0) return 0;
  try {
    auto table = db::openTableFile(path, true);
    table->readAll();
  } catch (const db::EngineError&) {
  }
  return 0;
}
