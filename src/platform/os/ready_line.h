#pragma once
// The line a start-up measure reads from a process that has become ready:
// the monotonic time and the process's CPU time, both in nanoseconds. The
// program and the bare window it is held against print it alike, so the
// benchmark parses one format.

#include <cstdio>
#include <ctime>

namespace osx {

inline void PrintReadyLine() {
  timespec now{}, cpu{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  std::printf("ready at %lld cpu %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
              static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
  std::fflush(stdout);
}

}  // namespace osx
