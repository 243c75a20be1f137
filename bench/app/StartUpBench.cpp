// The game's start-up as a player meets it, each start a fresh process: the time from the
// program's start to its first frame (drawn, with a window) and the process's peak resident
// memory, beside the same for a bare SDL window with a renderer (tools/bare-window) in the same
// run. The windowed ones need a display: run them under `xvfb-run -a`.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Started {
  double firstFrame = -1;  ///< seconds, as the program reports them
  double peakBytes = 0;    ///< peak resident memory of the process
  std::string error;
};

/// Runs `args` (its first the program), reading the line it prints for its first frame's time.
Started Run(const std::vector<std::string>& args) {
  Started out;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    out.error = "no pipe";
    return out;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  std::string printed;
  char buffer[4096];
  for (ssize_t n; spawned == 0 && (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  if (spawned != 0) {
    out.error = "cannot start " + args[0];
    return out;
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  out.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    out.error = args[0] + " failed (exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
    return out;
  }
  if (std::sscanf(printed.c_str(), "first frame %lf s after the start", &out.firstFrame) != 1)
    out.error = args[0] + " printed no start-up time";
  return out;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args, bool needsDisplay) {
  if (needsDisplay && !std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display: run under xvfb-run -a");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    const Started s = Run(args);
    if (!s.error.empty()) {
      state.SkipWithError(s.error.c_str());
      return;
    }
    state.SetIterationTime(s.firstFrame);
    peak += s.peakBytes;
  }
  using C = benchmark::Counter;
  state.counters["peakResident"] = C(peak, C::kAvgIterations, C::kIs1024);
}

std::vector<std::string> Game(std::vector<std::string> extra) {
  // A data folder of its own, so a start is a first start and no player's progress is touched.
  const std::string data = (std::filesystem::temp_directory_path() / ("bogie-startup-" + std::to_string(::getpid()))).string();
  std::vector<std::string> args{BOGIE_GAME_PROGRAM, "--frames", "1", "--startup-time", "--data-dir", data};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

void BM_BareWindow(benchmark::State& state) { Measure(state, {BOGIE_BARE_WINDOW_PROGRAM}, true); }
BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_GameWindow(benchmark::State& state) { Measure(state, Game({}), true); }
BENCHMARK(BM_GameWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_GameHeadless(benchmark::State& state) { Measure(state, Game({"--headless"}), false); }
BENCHMARK(BM_GameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
