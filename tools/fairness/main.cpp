// fairness [--seeds N] [--first-seed S] [--trains 0,1,2] [--worlds 0,1,2,3] [--until SECONDS]
//          [--jobs N] [--content DIR]
// Plays the autopilot headless over many seeds, every train and starting world, each in the
// train's own mode up to a run clock of 200 s, in parallel processes (at most --jobs, or $JOBS,
// or one per core), and prints the table of FairnessTable.h and the runs per second. Exits with
// 1 when there was an unfair spot, 3 when a run could not be played, 2 on a bad command line.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tools/fairness/FairnessRun.h"
#include "tools/fairness/FairnessTable.h"

namespace {

int Usage(const std::string& why) {
  std::fprintf(stderr,
               "fairness: %s\nusage: fairness [--seeds N] [--first-seed S] [--trains 0,1,2] [--worlds 0,1,2,3]\n"
               "                [--until SECONDS] [--jobs N] [--content DIR]\n",
               why.c_str());
  return 2;
}

template <class T>
bool Number(const std::string& s, T& out, T lo, T hi) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= lo && out <= hi;
}

bool List(const std::string& s, int hi, std::vector<int>& out) {
  out.clear();
  size_t from = 0;
  while (from <= s.size()) {
    const size_t comma = std::min(s.find(',', from), s.size());
    int v = 0;
    if (!Number(s.substr(from, comma - from), v, 0, hi) || std::count(out.begin(), out.end(), v)) return false;
    out.push_back(v);
    from = comma + 1;
  }
  return !out.empty();
}

// Each worker plays every jobs-th run and writes one line of JSON per run to its own file.
std::vector<RunResult> PlayAll(const std::vector<RunSpec>& specs, int jobs) {
  std::vector<std::FILE*> files;
  std::vector<pid_t> workers;
  for (int w = 0; w < jobs; ++w) {
    std::FILE* f = std::tmpfile();
    if (!f) break;
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
      for (size_t i = static_cast<size_t>(w); i < specs.size(); i += static_cast<size_t>(jobs))
        std::fprintf(f, "%s\n", PlayRun(specs[i]).ToJson().dump().c_str());
      std::fflush(f);
      std::_Exit(0);
    }
    if (pid < 0) {
      std::fclose(f);
      break;
    }
    files.push_back(f);
    workers.push_back(pid);
  }
  std::vector<RunResult> results;
  for (size_t w = 0; w < workers.size(); ++w) {
    int status = 0;
    waitpid(workers[w], &status, 0);
    std::rewind(files[w]);
    std::string line;
    for (int ch; (ch = std::fgetc(files[w])) != EOF;) {
      if (ch != '\n') {
        line += static_cast<char>(ch);
        continue;
      }
      results.push_back(RunResult::FromJson(nlohmann::json::parse(line)));
      line.clear();
    }
    std::fclose(files[w]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      std::fprintf(stderr, "fairness: worker %zu stopped before its last run\n", w);
  }
  return results;
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 200;
  uint64_t firstSeed = 1;
  std::vector<int> trains{0, 1, 2}, worlds{0, 1, 2, 3};
  float until = 200;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (const char* env = std::getenv("JOBS"); env && !Number(std::string(env), jobs, 1, 256))
    return Usage("JOBS must be a whole number from 1 to 256");
  std::string content;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage(arg + " needs a value");
    const std::string v = argv[++i];
    bool ok = true;
    if (arg == "--seeds") ok = Number(v, seeds, 1, 100000);
    else if (arg == "--first-seed") ok = Number(v, firstSeed, uint64_t{1}, uint64_t{1} << 62);
    else if (arg == "--trains") ok = List(v, 2, trains);
    else if (arg == "--worlds") ok = List(v, 3, worlds);
    else if (arg == "--until") ok = Number(v, until, 1.0f, 10000.0f);
    else if (arg == "--jobs") ok = Number(v, jobs, 1, 256);
    else if (arg == "--content") content = v;
    else return Usage("unknown option " + arg);
    if (!ok) return Usage("bad value for " + arg + ": " + v);
  }
  std::vector<RunSpec> specs;
  for (int t : trains)
    for (int w : worlds)
      for (int s = 0; s < seeds; ++s)
        specs.push_back({t, w, firstSeed + static_cast<uint64_t>(s), until, content});
  jobs = std::min<int>(jobs, static_cast<int>(specs.size()));
  const auto start = std::chrono::steady_clock::now();
  const std::vector<RunResult> results = PlayAll(specs, jobs);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  PrintTable(results, stdout);
  std::printf("\n%zu runs in %.1f s on %d processes: %.1f runs per second\n", results.size(), seconds, jobs,
              static_cast<double>(results.size()) / seconds);
  if (results.size() != specs.size()) return 3;
  for (const RunResult& r : results)
    if (!r.error.empty()) return 3;
  for (const RunResult& r : results)
    if (r.unfair) return 1;
  return 0;
}
