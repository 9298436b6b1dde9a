#pragma once
// The process's peak resident memory, restarted before a measured step: the
// memory the setup freed is given back first, so that the peak is what the
// step itself holds.

#include <malloc.h>

#include <fstream>
#include <string>

namespace bench_support {

inline void restartPeakMemory() {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

inline double peakMemoryMB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  double kb = 0;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> kb;
      return kb / 1024;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

}  // namespace bench_support
