// Achievements keep each player's best progress with the time it was first reached, and say what
// share of the players have each one whole.

#include <gtest/gtest.h>

#include "Data/GPGSIds.h"
#include "RunningServer.h"

namespace {

using servertest::Answer;
using servertest::DeviceKey;
using servertest::RunningServer;
using servertest::TempFolder;

Answer Report(RunningServer& server, const std::string& token, const std::string& id, const nlohmann::json& progress) {
  return server.Post("/v1/me/achievements", nlohmann::json({{"id", id}, {"progress", progress}}).dump(), token);
}

nlohmann::json Find(const Answer& list, const std::string& id) {
  for (const auto& a : list.body["achievements"])
    if (a["id"] == id) return a;
  return nullptr;
}

TEST(Achievements, KeepTheBestProgressFromWhenItWasFirstReachedAndTheShareOfPlayers) {
  TempFolder dir;
  RunningServer server(dir.path() / "db.sqlite");
  const std::string town = GPGSIds::achievement_the_town, win = GPGSIds::achievement_you_win;
  std::vector<std::string> tokens;
  for (int i = 0; i < 4; ++i) tokens.push_back(server.SignIn(DeviceKey(i)));

  const Answer half = Report(server, tokens[0], town, 50);
  ASSERT_EQ(half.status, 200) << half.body.dump();
  EXPECT_EQ(half.body["achievements"].size(), 12u);
  EXPECT_EQ(Find(half, town)["progress"], 50.0);
  const int64_t halfAt = Find(half, town)["reached_at"];
  EXPECT_EQ(Find(half, town)["share"], 0.0) << "half of it is not having it";
  EXPECT_TRUE(Find(half, win)["reached_at"].is_null());

  const Answer lower = Report(server, tokens[0], town, 20);
  EXPECT_EQ(Find(lower, town)["progress"], 50.0) << "a lower progress is no news";
  EXPECT_EQ(Find(lower, town)["reached_at"], halfAt);

  const Answer whole = Report(server, tokens[0], town, 100);
  EXPECT_EQ(Find(whole, town)["progress"], 100.0);
  EXPECT_GE(Find(whole, town)["reached_at"].get<int64_t>(), halfAt);
  Report(server, tokens[0], town, 100);  // reported again, as the game does at every sign-in
  Report(server, tokens[1], town, 100);
  Report(server, tokens[2], win, 100);

  const Answer mine = server.Get("/v1/me/achievements", tokens[3]);
  EXPECT_EQ(Find(mine, town)["share"], 0.5) << "two of the four players have it";
  EXPECT_EQ(Find(mine, win)["share"], 0.25);
  EXPECT_EQ(Find(mine, town)["progress"], 0.0) << "the fourth player has none of it";
  EXPECT_EQ(Find(mine, GPGSIds::achievement_city_d)["share"], 0.0);
}

TEST(Achievements, RefuseAnUnknownIdOrAProgressOutsideZeroToAHundred) {
  TempFolder dir;
  RunningServer server(dir.path() / "db.sqlite");
  const std::string token = server.SignIn(DeviceKey(0));
  const struct {
    std::string id;
    nlohmann::json progress;
    const char* code;
  } cases[] = {
      {"BDRIFTACH000000013", 100, "unknown_achievement"},
      {GPGSIds::leaderboard_double_handcart, 100, "unknown_achievement"},
      {GPGSIds::achievement_sea_side, 100.5, "bad_field"},
      {GPGSIds::achievement_sea_side, -1, "bad_field"},
      {GPGSIds::achievement_sea_side, "100", "bad_field"},
      {GPGSIds::achievement_sea_side, nullptr, "bad_field"},
  };
  for (const auto& c : cases) EXPECT_EQ(Report(server, token, c.id, c.progress).code(), c.code) << c.id << " " << c.progress;
  EXPECT_EQ(Report(server, "", GPGSIds::achievement_sea_side, 100).code(), "not_signed_in");
  EXPECT_EQ(Find(server.Get("/v1/me/achievements", token), GPGSIds::achievement_sea_side)["progress"], 0.0);
}

}  // namespace
