// What a board read costs the database on boards of growing size: the top ten, a player's rank
// (the Fenwick tree's prefix of at most 31 rows) and the entries around a player. The database
// lies in /dev/shm when there is one, so seeding is not held up by a disk's syncs; the reads are
// what the figures are about.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "Data/GPGSIds.h"
#include "Server/SqliteStorage.h"

namespace {

namespace fs = std::filesystem;

const std::string kBoard = GPGSIds::leaderboard_steam_locomotive;

// A board of `entries` players' bests, made once per size and kept for the run of the program.
server::SqliteStorage& BoardOf(int64_t entries) {
  static std::map<int64_t, std::unique_ptr<server::SqliteStorage>> boards;
  auto& board = boards[entries];
  if (!board) {
    const fs::path folder = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path file = folder / ("bogie-board-bench-" + std::to_string(::getpid()) + "-" + std::to_string(entries));
    fs::remove(file);
    board = std::make_unique<server::SqliteStorage>(file.string());
    std::mt19937 random(7);
    for (int64_t i = 0; i < entries; ++i) {
      const int64_t player = board->SignIn("key" + std::to_string(i), "token" + std::to_string(i), std::nullopt, 0).player;
      board->RecordBest(kBoard, player, 5000 + static_cast<int64_t>(random() % 600000), i);
    }
  }
  return *board;
}

void BM_TopTen(benchmark::State& state) {
  server::SqliteStorage& board = BoardOf(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(board.Top(kBoard, 10));
}
BENCHMARK(BM_TopTen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_RankOfAnEntry(benchmark::State& state) {
  server::SqliteStorage& board = BoardOf(state.range(0));
  std::mt19937 random(11);
  for (auto _ : state) benchmark::DoNotOptimize(board.EntryOf(kBoard, 1 + random() % state.range(0)));
}
BENCHMARK(BM_RankOfAnEntry)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_TenAroundAPlayer(benchmark::State& state) {
  server::SqliteStorage& board = BoardOf(state.range(0));
  std::mt19937 random(13);
  for (auto _ : state) benchmark::DoNotOptimize(board.Around(kBoard, 1 + random() % state.range(0), 5));
}
BENCHMARK(BM_TenAroundAPlayer)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
