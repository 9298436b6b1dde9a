// Start of the program to ready, beside a bare Qt main window
// (bare_qt_window.cpp). Ready is where the user can work: for the program
// its main window's first tick has done its work (the tables connected, the
// settings applied, the last topic opened) and the event loop has taken
// what that left waiting; for the bare window it is shown and the loop has
// taken what the show left waiting. Neither waits for a timer the other
// does not: the program's first-tick wait counts as part of its start.
//
// Each run is a fresh process started with PROFILE_DESIGNER_EXIT_WHEN_READY,
// which reports the moment and its process CPU time (every thread) at ready.
// Wall time runs from just before the spawn to that moment. The two are
// started in pairs, and each pair's ratios of wall and of CPU compared: on
// a shared machine the load moves between two series of runs. Runs on the
// platform of the environment: offscreen with QT_QPA_PLATFORM=offscreen,
// under X in xvfb-run. Read the medians.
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

struct Start {
  double wallMs = -1;  // spawn to ready
  double cpuMs = -1;   // the process's CPU time at ready
};

// Runs the program once to ready; wallMs < 0 when it reported no ready.
Start startToReady(const char* program) {
  int out[2];
  if (pipe(out) != 0) return {};
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  env.emplace_back("PROFILE_DESIGNER_EXIT_WHEN_READY=1");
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
  if (spawned != 0) return {};
  int status = 0;
  waitpid(pid, &status, 0);
  long long at = 0, cpu = 0;
  const auto line = text.find("ready at ");
  if (line == std::string::npos || std::sscanf(text.c_str() + line, "ready at %lld cpu %lld", &at, &cpu) != 2)
    return {};
  return {static_cast<double>(at - start) / 1e6, static_cast<double>(cpu) / 1e6};
}

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_StartToReady(benchmark::State& state, const char* program) {
  std::vector<double> cpu;
  for (auto _ : state) {
    const Start s = startToReady(program);
    if (s.wallMs < 0) {
      state.SkipWithError("the program reported no ready");
      return;
    }
    state.SetIterationTime(s.wallMs / 1e3);
    cpu.push_back(s.cpuMs);
  }
  state.counters["cpu_ms"] = median(cpu);
}

BENCHMARK_CAPTURE(BM_StartToReady, bare_qt_window, BARE_QT_WINDOW)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToReady, program, PROFILE_DESIGNER)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Unit(benchmark::kMillisecond);

// The two started one after the other, pair by pair. Reports the medians of
// the pairs' ratios of wall and of CPU time, and the medians of each side.
void BM_StartupRatio(benchmark::State& state) {
  std::vector<double> wallRatios, cpuRatios, bareWall, programWall, bareCpu, programCpu;
  for (auto _ : state) {
    for (int pair = 0; pair < 15; ++pair) {
      const Start b = startToReady(BARE_QT_WINDOW);
      const Start p = startToReady(PROFILE_DESIGNER);
      if (b.wallMs <= 0 || p.wallMs < 0 || b.cpuMs <= 0) {
        state.SkipWithError("a program reported no ready");
        return;
      }
      bareWall.push_back(b.wallMs);
      programWall.push_back(p.wallMs);
      bareCpu.push_back(b.cpuMs);
      programCpu.push_back(p.cpuMs);
      wallRatios.push_back(p.wallMs / b.wallMs);
      cpuRatios.push_back(p.cpuMs / b.cpuMs);
    }
  }
  state.counters["wall_ratio"] = median(wallRatios);
  state.counters["cpu_ratio"] = median(cpuRatios);
  state.counters["bare_wall_ms"] = median(bareWall);
  state.counters["program_wall_ms"] = median(programWall);
  state.counters["bare_cpu_ms"] = median(bareCpu);
  state.counters["program_cpu_ms"] = median(programCpu);
}
BENCHMARK(BM_StartupRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
