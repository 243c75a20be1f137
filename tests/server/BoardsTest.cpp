// The boards list the top, the entries around a player and any entry's rank as a plain ranking of
// every entry does: a time's rank is 1 + the entries of a longer time (ties share it), and ties
// are listed by who reached the time first.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "Data/GPGSIds.h"
#include "RunningServer.h"
#include "Server/RankTree.h"
#include "Server/Secrets.h"
#include "Server/SqliteStorage.h"

namespace {

using servertest::Answer;
using servertest::DeviceKey;
using servertest::RunningServer;
using servertest::TempFolder;

struct Entry {
  int64_t player, ms, reachedAt;
};

// The board as a brute-force ranking sees it: every entry in listing order, each with its rank.
struct Ranked {
  std::vector<Entry> order;
  std::map<int64_t, int64_t> rankOf;  // by player
};

Ranked RankByHand(std::map<int64_t, Entry> best) {
  Ranked r;
  for (const auto& [player, e] : best) r.order.push_back(e);
  std::sort(r.order.begin(), r.order.end(), [](const Entry& a, const Entry& b) {
    return std::tuple(-a.ms, a.reachedAt, a.player) < std::tuple(-b.ms, b.reachedAt, b.player);
  });
  for (const Entry& e : r.order)
    r.rankOf[e.player] = 1 + std::count_if(r.order.begin(), r.order.end(), [&](const Entry& o) { return o.ms > e.ms; });
  return r;
}

void ExpectListed(const nlohmann::json& listed, const Ranked& r, size_t from, size_t to, const std::string& what) {
  ASSERT_EQ(listed.size(), to - from) << what;
  for (size_t i = from; i < to; ++i) {
    const nlohmann::json& e = listed[i - from];
    EXPECT_EQ(e["player"], r.order[i].player) << what << " place " << i;
    EXPECT_EQ(e["ms"], r.order[i].ms) << what << " place " << i;
    EXPECT_EQ(e["rank"], r.rankOf.at(r.order[i].player)) << what << " place " << i;
  }
}

TEST(Boards, TopAroundMeAndRankAgreeWithABruteForceRanking) {
  TempFolder dir;
  const std::string board = GPGSIds::leaderboard_steam_locomotive;
  const std::string other = GPGSIds::leaderboard_double_handcart;
  constexpr int kPlayers = 300;
  std::map<int64_t, Entry> best;
  {
    server::SqliteStorage storage((dir.path() / "db.sqlite").string());
    std::mt19937 random(31);
    std::vector<int64_t> players;
    for (int i = 0; i < kPlayers; ++i)
      players.push_back(storage.SignIn(server::HashSecret(DeviceKey(i)), server::HashSecret("seed"
                                       + std::to_string(i)), std::nullopt, 0).player);
    storage.SetName(players[0], "Top Driver");
    int64_t clock = 1000;
    // Times from a narrow range, so many tie; the longest and shortest a board holds; and every
    // player reporting several runs, most of them no improvement.
    for (int run = 0; run < 3 * kPlayers; ++run) {
      const int64_t player = players[random() % kPlayers];
      const int64_t ms = run == 0 ? server::kLongestMs : run == 1 ? 0 : 6983 + static_cast<int64_t>(random() % 120);
      ++clock;
      const bool longer = !best.count(player) || best[player].ms < ms;
      EXPECT_EQ(storage.RecordBest(board, player, ms, clock), longer);
      if (longer) best[player] = {player, ms, clock};
      if (run % 7 == 0) storage.RecordBest(other, player, 100000 - ms % 1000, clock);
    }
  }
  const Ranked r = RankByHand(best);
  RunningServer server(dir.path() / "db.sqlite");

  for (const size_t n : {1, 10, 100}) {
    const Answer top = server.Get("/v1/boards/" + board + "?top=" + std::to_string(n));
    ASSERT_EQ(top.status, 200);
    EXPECT_EQ(top.body["total"], r.order.size());
    ExpectListed(top.body["entries"], r, 0, n, "top " + std::to_string(n));
  }
  EXPECT_EQ(server.Get("/v1/boards/" + board + "?top=3").body["entries"][0]["name"],
            r.order[0].player == 1 ? "Top Driver" : "Player #" + std::to_string(r.order[0].player));

  for (size_t place = 0; place < r.order.size(); ++place) {
    const Entry& e = r.order[place];
    const Answer one = server.Get("/v1/boards/" + board + "/players/" + std::to_string(e.player));
    EXPECT_EQ(one.body["rank"], r.rankOf.at(e.player)) << "player " << e.player;
    // Around-me for a sample of places, the first and the last among them.
    if (place % 23 != 0 && place + 1 != r.order.size()) continue;
    const std::string token = server.SignIn(DeviceKey(static_cast<int>(e.player - 1)));
    const Answer around = server.Get("/v1/boards/" + board + "/around-me?count=5", token);
    ASSERT_EQ(around.status, 200) << around.body.dump();
    EXPECT_EQ(around.body["me"]["player"], e.player);
    EXPECT_EQ(around.body["me"]["rank"], r.rankOf.at(e.player));
    ExpectListed(around.body["entries"], r, place >= 5 ? place - 5 : 0, std::min(place + 6, r.order.size()),
                 "around place " + std::to_string(place));
  }
  // A player without an entry on a board is nowhere on it.
  const Answer none = server.Get("/v1/boards/" + std::string(GPGSIds::leaderboard_highspeed_drifter) +
                                 "/around-me", server.SignIn(DeviceKey(0)));
  EXPECT_TRUE(none.body["me"].is_null());
  EXPECT_TRUE(none.body["entries"].empty());
}

}  // namespace
