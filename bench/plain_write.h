#pragma once
// What the disk takes: as many bytes as a drawing file had, in 64 KB writes
// to a file, flushed and closed. The drawing-file benchmarks report it
// beside their own writing, so that the writer's speed reads as a share of
// the plain write's.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace bench_plain {

inline void PlainSequentialWrite(benchmark::State& state, std::uint64_t bytes, const std::filesystem::path& path) {
  const std::vector<char> chunk(1 << 16, 'x');
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (f == nullptr) {
      state.SkipWithError("cannot create the file");
      return;
    }
    for (std::uint64_t left = bytes; left > 0;) {
      const std::size_t n = left < chunk.size() ? static_cast<std::size_t>(left) : chunk.size();
      std::fwrite(chunk.data(), 1, n, f);
      left -= n;
    }
    std::fflush(f);
    std::fclose(f);
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace bench_plain
