// Start of the program to its first timer tick, beside a bare Qt main window
// (bare_qt_window.cpp) that starts the same 100 ms timer when it shows. Each
// run is a fresh process started with PROFILE_DESIGNER_EXIT_AT_FIRST_TICK: the
// time runs from just before the process is spawned to the moment it reports
// its first tick, and the two in pairs for their ratio. Runs on the platform of the environment: offscreen with
// QT_QPA_PLATFORM=offscreen, under X in xvfb-run. Read the medians.
//
// The program starts from its build folder, the data folder that the
// prepare_data_folder target fills.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs the program once; the nanoseconds from the spawn to its first tick,
// or -1 when it did not report one.
long long startToFirstTick(const char* program) {
  int out[2];
  if (pipe(out) != 0) return -1;
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  env.emplace_back("PROFILE_DESIGNER_EXIT_AT_FIRST_TICK=1");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const long long start = monotonicNs();
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto at = text.find("first tick at ");
  if (at == std::string::npos) return -1;
  return std::atoll(text.c_str() + at + 14) - start;
}

void BM_StartToFirstTick(benchmark::State& state, const char* program) {
  for (auto _ : state) {
    const long long ns = startToFirstTick(program);
    if (ns < 0) {
      state.SkipWithError("the program reported no first tick");
      return;
    }
    state.SetIterationTime(static_cast<double>(ns) / 1e9);
  }
}

BENCHMARK_CAPTURE(BM_StartToFirstTick, bare_qt_window, BARE_QT_WINDOW)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstTick, program, PROFILE_DESIGNER)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Unit(benchmark::kMillisecond);

// The two started one after the other, pair by pair: on a shared machine the
// load moves between two series of runs, so the ratio of each pair is what
// compares them. Reports the median of the pairs' ratios.
void BM_StartupRatio(benchmark::State& state) {
  std::vector<double> ratios, bare, program;
  for (auto _ : state) {
    for (int pair = 0; pair < 15; ++pair) {
      const long long b = startToFirstTick(BARE_QT_WINDOW);
      const long long p = startToFirstTick(PROFILE_DESIGNER);
      if (b <= 0 || p < 0) {
        state.SkipWithError("a program reported no first tick");
        return;
      }
      bare.push_back(static_cast<double>(b) / 1e6);
      program.push_back(static_cast<double>(p) / 1e6);
      ratios.push_back(static_cast<double>(p) / static_cast<double>(b));
    }
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["ratio"] = median(ratios);
  state.counters["bare_ms"] = median(bare);
  state.counters["program_ms"] = median(program);
}
BENCHMARK(BM_StartupRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
