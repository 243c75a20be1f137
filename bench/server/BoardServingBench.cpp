// Board reads over HTTP as players make them: each of 200 clients, on a connection of its own,
// asks for the top 10 and the 10 around itself, again and again, of the real server on a board of
// 100,000 entries (BOGIE_BENCH_BOARD_ENTRIES sets another size). Reports each client's p50 and p99
// of one such pair of reads (averaged over the clients), the pairs a second of all of them, and
// the server's peak memory.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "Data/GPGSIds.h"
#include "Server/Secrets.h"
#include "Server/SqliteStorage.h"

namespace {

namespace fs = std::filesystem;

const std::string kBoard = GPGSIds::leaderboard_steam_locomotive;

std::string DeviceKey(int64_t i) {
  std::string key = "bench-device-key-" + std::to_string(i) + "-";
  key.resize(40, 'k');
  return key;
}

int64_t Entries() {
  const char* text = std::getenv("BOGIE_BENCH_BOARD_ENTRIES");
  return text ? std::max<int64_t>(100, std::atoll(text)) : 100000;
}

// The real server on a seeded board, started once for the program and ended at its exit.
class Server {
 public:
  Server() {
    const fs::path folder = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    file_ = folder / ("bogie-serving-bench-" + std::to_string(::getpid()) + ".sqlite");
    {
      server::SqliteStorage storage(file_.string());
      std::mt19937 random(5);
      for (int64_t i = 0; i < Entries(); ++i) {
        const int64_t player =
            storage.SignIn(server::HashSecret(DeviceKey(i)), "seed" + std::to_string(i), std::nullopt, 0).player;
        storage.RecordBest(kBoard, player, 5000 + static_cast<int64_t>(random() % 600000), i);
      }
    }
    int out[2];
    if (::pipe(out) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      const std::string database = "sqlite:" + file_.string();
      ::execl(BOGIE_SERVER_BINARY, BOGIE_SERVER_BINARY, "--listen", "127.0.0.1:0", "--database", database.c_str(),
              "--rate-limit", "999999", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    char c = 0;
    while (line.find('\n') == std::string::npos && ::read(out[0], &c, 1) == 1) line += c;
    port_ = std::atoi(line.substr(line.rfind(':') + 1).c_str());
  }
  ~Server() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_.string() + suffix, ec);
  }
  int port() const { return port_; }
  /// The most memory the server has held (its peak resident set), in MB.
  double PeakMegabytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.starts_with("VmHWM:")) return std::atof(line.c_str() + 6) / 1024;
    return 0;
  }

 private:
  fs::path file_;
  pid_t pid_ = -1;
  int port_ = 0;
};

Server& TheServer() {
  static Server server;
  return server;
}

void BM_TopTenAndAroundMe(benchmark::State& state) {
  Server& server = TheServer();
  httplib::Client client("127.0.0.1", server.port());
  client.set_keep_alive(true);
  const auto signIn = client.Post("/v1/sign-in", nlohmann::json({{"device_key", DeviceKey(state.thread_index())}}).dump(),
                                  "application/json");
  const std::string token = signIn ? nlohmann::json::parse(signIn->body).value("token", "") : "";
  if (token.empty()) {
    state.SkipWithError(("no sign-in: " + (signIn ? signIn->body : httplib::to_string(signIn.error()))).c_str());
    return;
  }
  const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto top = client.Get("/v1/boards/" + kBoard + "?top=10");
    const auto around = client.Get("/v1/boards/" + kBoard + "/around-me?count=5", auth);
    if (!top || !around || top->status != 200 || around->status != 200) {
      const std::string why = !top ? httplib::to_string(top.error()) : !around ? httplib::to_string(around.error())
                                                                      : top->status != 200 ? top->body : around->body;
      state.SkipWithError(("a read failed: " + why).c_str());
      break;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = benchmark::Counter(ms[ms.size() / 2], benchmark::Counter::kAvgThreads);
  state.counters["p99_ms"] = benchmark::Counter(ms[ms.size() * 99 / 100], benchmark::Counter::kAvgThreads);
  state.counters["pairs_per_s"] = benchmark::Counter(static_cast<double>(ms.size()), benchmark::Counter::kIsRate);
  if (state.thread_index() == 0) state.counters["server_peak_mb"] = server.PeakMegabytes();
}
BENCHMARK(BM_TopTenAndAroundMe)->Threads(200)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
