#pragma once
// What the disk takes for the bytes of a drawing file without the drawing:
// as many bytes as the file had, in 64 KB write calls into a new file, then
// closed. The drawing-file benchmarks report it two ways beside their own
// writing, so that the writer's speed reads as a share of either:
//  - into the page cache only (no sync): what a bare write costs, the upper
//    bound no writer of the same bytes can pass;
//  - fsync'd before the close, as the drawing writer syncs every file before
//    it takes the target's place: the same work as the writer's apart from
//    making the bytes.
// Each run starts with nothing of the previous one left for the kernel to
// write back: its file is synced and removed outside the timing, so that
// runs do not pay for one another's writeback.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench_plain {

enum class Sync { None, Fsync };

inline void WriteSameBytes(benchmark::State& state, std::uint64_t bytes, const std::filesystem::path& path,
                           Sync sync) {
  const std::vector<char> chunk(1 << 16, 'x');
  const std::string name = path.string();
  std::filesystem::remove(path);
  for (auto _ : state) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      state.SkipWithError("cannot create the file");
      return;
    }
    bool ok = true;
    for (std::uint64_t left = bytes; left > 0 && ok;) {
      const std::size_t n = left < chunk.size() ? static_cast<std::size_t>(left) : chunk.size();
      const ssize_t put = ::write(fd, chunk.data(), n);
      ok = put > 0;
      if (ok) left -= static_cast<std::uint64_t>(put);
    }
    if (sync == Sync::Fsync) ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    state.PauseTiming();
    if (!ok) {
      state.SkipWithError("the write failed");
      state.ResumeTiming();
      break;
    }
    if (sync == Sync::None) {
      const int again = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
      if (again >= 0) {
        ::fsync(again);
        ::close(again);
      }
    }
    std::filesystem::remove(path);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace bench_plain
