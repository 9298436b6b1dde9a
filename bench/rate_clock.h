#pragma once
// Wall time and the process's CPU time over the timed part of each
// iteration, so that a rate is stated per wall second and per CPU second
// apart: the library's own rates (items_per_second) divide by the CPU time
// when a benchmark measures the process's CPU time, whatever their name says.

#include <time.h>

#include <string>

#include <benchmark/benchmark.h>

namespace bench_support {

class RateClock {
 public:
  void start() {
    wall0_ = now(CLOCK_MONOTONIC);
    cpu0_ = now(CLOCK_PROCESS_CPUTIME_ID);
  }
  void stop() {
    wall_ += now(CLOCK_MONOTONIC) - wall0_;
    cpu_ += now(CLOCK_PROCESS_CPUTIME_ID) - cpu0_;
  }
  // `<what>_per_wall_s` and `<what>_per_cpu_s` for `count` things done over
  // every timed part.
  void report(benchmark::State& state, const std::string& what, double count) const {
    if (wall_ > 0) state.counters[what + "_per_wall_s"] = count / wall_;
    if (cpu_ > 0) state.counters[what + "_per_cpu_s"] = count / cpu_;
  }

 private:
  static double now(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  double wall0_ = 0, cpu0_ = 0, wall_ = 0, cpu_ = 0;
};

}  // namespace bench_support
