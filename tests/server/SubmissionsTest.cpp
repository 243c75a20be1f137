// A time reaches a board only from a replay the server played again with the game's own headless
// build: its time is the one the replay reaches, and every kind of bad replay is refused with its
// code, at once where its bytes tell, after the check where only playing it shows.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "Data/GPGSIds.h"
#include "Host/Core/Replay.h"
#include "RunningServer.h"

namespace {

using servertest::Answer;
using servertest::DeviceKey;
using servertest::RunningServer;
using servertest::TempFolder;

// The autopilot's run on the first train from the first world, left after 600 frames (10 s): a
// quit at 10.000019 s, which the game reports as 10000 ms.
constexpr int64_t kRunMs = 10000;

// The replay of the autopilot's run from `world` on train 0, left after `frames` frames; made once.
const std::string& AutopilotReplay(int world = 0, int frames = 600) {
  static std::map<std::pair<int, int>, std::string> made;
  std::string& bytes = made[{world, frames}];
  if (bytes.empty()) {
    TempFolder dir;
    const std::string cmd = std::string(BOGIE_GAME_BINARY) + " --headless --autopilot --scene 3 --train 0 --world " +
                            std::to_string(world) + " --frames " + std::to_string(frames) + " --data-dir " +
                            dir.path().string() + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir.path() / "last-run.replay", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return bytes;
}

// The autopilot's replay with `change` made to it, written as the game writes one.
std::string Altered(const std::function<void(host::Replay&)>& change) {
  host::Replay r = host::DecodeReplay(AutopilotReplay(), "autopilot");
  change(r);
  return host::EncodeReplay(r);
}

struct Player {
  RunningServer& server;
  std::string token;

  Answer Submit(const std::string& replay) {
    const Answer attempt = server.Post("/v1/attempts", "", token);
    EXPECT_EQ(attempt.status, 201);
    return server.Post("/v1/attempts/" + std::to_string(attempt.body.value("attempt", 0)) + "/replay", replay, token);
  }
  // The submission's answer once a verifier has finished with it (bounded, in case none does).
  Answer Finished(int64_t submission) {
    Answer a;
    for (int i = 0; i < 1200; ++i) {
      a = server.Get("/v1/submissions/" + std::to_string(submission), token);
      if (a.body.value("state", "") == "verified" || a.body.value("state", "") == "refused") break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return a;
  }
};

TEST(Submissions, ARealRunsReplayIsVerifiedAndGoesOnTheBoardWithItsTimeAndRank) {
  ASSERT_FALSE(AutopilotReplay().empty());
  TempFolder dir;
  RunningServer server(dir.path() / "db.sqlite", {"--no-attempt-timing"});
  Player ada{server, server.SignIn(DeviceKey(1), "Ada")};
  const Answer queued = ada.Submit(AutopilotReplay());
  ASSERT_EQ(queued.status, 202) << queued.body.dump();
  EXPECT_EQ(queued.body["ms"], kRunMs);
  EXPECT_EQ(queued.body["board"], GPGSIds::leaderboard_double_handcart);
  const Answer done = ada.Finished(queued.body["submission"]);
  ASSERT_EQ(done.body["state"], "verified") << done.body.dump();
  EXPECT_EQ(done.body["entry"]["rank"], 1);
  EXPECT_EQ(done.body["entry"]["ms"], kRunMs);
  const Answer top = server.Get("/v1/boards/" + std::string(GPGSIds::leaderboard_double_handcart) + "?top=10");
  ASSERT_EQ(top.body["entries"].size(), 1u);
  EXPECT_EQ(top.body["entries"][0]["name"], "Ada");
  EXPECT_EQ(top.body["entries"][0]["ms"], kRunMs);
  EXPECT_EQ(server.Get("/v1/status").body["queue"], 0);
  // Anyone may fetch the entry's replay to watch it: the very file that was verified.
  httplib::Client client("127.0.0.1", server.port());
  const auto replay = client.Get("/v1/boards/" + std::string(GPGSIds::leaderboard_double_handcart) + "/players/" +
                                 std::to_string(top.body["entries"][0]["player"].get<int64_t>()) + "/replay");
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->status, 200);
  EXPECT_TRUE(replay->body == AutopilotReplay()) << "the entry's replay is not the one sent";
}

TEST(Submissions, ABadReplayIsRefusedWithItsCode) {
  ASSERT_FALSE(AutopilotReplay().empty());
  TempFolder dir;
  RunningServer server(dir.path() / "db.sqlite", {"--no-attempt-timing"});
  Player ada{server, server.SignIn(DeviceKey(1))};
  const std::string& good = AutopilotReplay();
  struct Case {
    const char* what;
    std::string replay;
    int status;         // at once: 202 when only the check can tell
    const char* code;
  };
  const std::vector<Case> cases = {
      {"an end moved a millisecond on", Altered([](host::Replay& r) { r.result.time += 0.001f; }), 202,
       "replay_mismatch"},
      {"another build", Altered([](host::Replay& r) { r.header.codeVersion = "0123456789ab"; }), 409,
       "unknown_build"},
      {"cut short", good.substr(0, good.size() - 5), 400, "bad_replay"},
      {"no replay at all", "BDRP but no more", 400, "bad_replay"},
      {"far too large", good + std::string(3 * 1024 * 1024, '\0'), 413, "body_too_large"},
      {"a head start not earned", Altered([](host::Replay& r) { r.header.launch["world"] = 1; }), 403,
       "head_start_not_earned"},
  };
  for (const Case& c : cases) {
    const Answer a = ada.Submit(c.replay);
    EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body.dump();
    // A refusal at once is the answer's error; one after the check is the submission's.
    const nlohmann::json error = a.status == 202 ? ada.Finished(a.body["submission"]).body["error"] : a.body["error"];
    EXPECT_EQ(error.value("code", ""), c.code) << c.what << ": " << error.dump();
    if (std::string(c.code) == "unknown_build") {
      EXPECT_NE(error.value("message", "").find("0123456789ab"), std::string::npos)
          << "the refusal names the replay's build: " << error.dump();
    }
  }
  EXPECT_TRUE(server.Get("/v1/boards/" + std::string(GPGSIds::leaderboard_double_handcart)).body["entries"].empty());

  // An attempt is its player's, and takes one replay.
  const Answer attempt = server.Post("/v1/attempts", "", ada.token);
  const std::string path = "/v1/attempts/" + std::to_string(attempt.body.value("attempt", 0)) + "/replay";
  EXPECT_EQ(server.Post(path, good, server.SignIn(DeviceKey(2))).code(), "unknown_attempt");
  EXPECT_EQ(server.Post(path, good, ada.token).status, 202);
  EXPECT_EQ(server.Post(path, good, ada.token).code(), "already_submitted");
}

TEST(Submissions, AReplayWhoseFramesTakeLongerThanTheServerSawIsRefused) {
  ASSERT_FALSE(AutopilotReplay().empty());
  TempFolder dir;
  RunningServer server(dir.path() / "db.sqlite");
  Player ada{server, server.SignIn(DeviceKey(1))};
  // A 10 s run sent at once after its attempt was played faster than real time.
  const Answer a = ada.Submit(AutopilotReplay());
  EXPECT_EQ(a.status, 400);
  EXPECT_EQ(a.code(), "too_fast") << a.body.dump();
}

TEST(Submissions, AReplayWhoseFramesTakeLessTimeThanTheServerSawIsRefused) {
  // A run of one second whose replay comes 12 s after its attempt was slowed down on the client
  // (frames that say less time passed than did), past the leeway of 10 s + 2 %.
  const std::string& second = AutopilotReplay(0, 60);
  ASSERT_FALSE(second.empty());
  TempFolder dir;
  RunningServer server(dir.path() / "db.sqlite");
  const std::string token = server.SignIn(DeviceKey(1));
  const Answer attempt = server.Post("/v1/attempts", "", token);
  std::this_thread::sleep_for(std::chrono::seconds(12));
  const Answer a = server.Post("/v1/attempts/" + std::to_string(attempt.body.value("attempt", 0)) + "/replay",
                               second, token);
  EXPECT_EQ(a.status, 400);
  EXPECT_EQ(a.code(), "too_slow") << a.body.dump();
}

TEST(Submissions, ARunFromALaterWorldCountsOnceThePlayerReachedThatWorldOnTheTrain) {
  // World 1's run starts with its head start of 40 s on the clock: left after a second, at 41 s.
  const std::string& fromWorld1 = AutopilotReplay(1, 60);
  const std::string& reachingWorld1 = AutopilotReplay(0, 2460);
  ASSERT_FALSE(fromWorld1.empty());
  ASSERT_FALSE(reachingWorld1.empty());
  TempFolder dir;
  RunningServer server(dir.path() / "db.sqlite", {"--no-attempt-timing"});
  Player ada{server, server.SignIn(DeviceKey(1))};
  EXPECT_EQ(ada.Submit(fromWorld1).code(), "head_start_not_earned");
  const Answer earned = ada.Submit(reachingWorld1);
  ASSERT_EQ(earned.status, 202) << earned.body.dump();
  EXPECT_EQ(ada.Finished(earned.body["submission"]).body["state"], "verified");
  const Answer later = ada.Submit(fromWorld1);
  ASSERT_EQ(later.status, 202) << later.body.dump();
  EXPECT_EQ(later.body["ms"], 40999);
  EXPECT_EQ(ada.Finished(later.body["submission"]).body["state"], "verified");
  // Another player has reached no world on that train.
  Player bob{server, server.SignIn(DeviceKey(2))};
  EXPECT_EQ(bob.Submit(fromWorld1).code(), "head_start_not_earned");
}

TEST(Submissions, AnAcceptedSubmissionOutlivesAKilledServer) {
  ASSERT_FALSE(AutopilotReplay().empty());
  TempFolder dir;
  int64_t submission = 0;
  std::string token;
  {
    RunningServer server(dir.path() / "db.sqlite", {"--no-attempt-timing"});
    token = server.SignIn(DeviceKey(1));
    const Answer queued = Player{server, token}.Submit(AutopilotReplay());
    ASSERT_EQ(queued.status, 202);
    submission = queued.body["submission"];
    server.Kill();
  }
  RunningServer server(dir.path() / "db.sqlite", {"--no-attempt-timing"});
  Player again{server, token};
  EXPECT_EQ(again.Finished(submission).body["state"], "verified");
  const Answer top = server.Get("/v1/boards/" + std::string(GPGSIds::leaderboard_double_handcart));
  ASSERT_EQ(top.body["entries"].size(), 1u);
  EXPECT_EQ(top.body["entries"][0]["ms"], kRunMs);
}

}  // namespace
