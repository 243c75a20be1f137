// The verifier's child process: the game's headless check, held to its limits, each way it can
// end named by its code.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Host/Core/Replay.h"
#include "RunningServer.h"
#include "Server/ReplayVerifier.h"

namespace {

using servertest::TempFolder;

TEST(ReplayVerifier, NamesHowEachCheckEndedWithinItsLimits) {
  TempFolder dir;
  const std::string cmd = std::string(BOGIE_GAME_BINARY) + " --headless --autopilot --scene 3 --train 1 --world 0"
                          " --frames 300 --data-dir " + dir.path().string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string good = (dir.path() / "last-run.replay").string();
  std::ifstream in(good, std::ios::binary);
  host::Replay altered = host::DecodeReplay(std::string(std::istreambuf_iterator<char>(in), {}), good);
  altered.result.x += 1;
  const std::string moved = (dir.path() / "moved.replay").string();
  std::ofstream(moved, std::ios::binary) << host::EncodeReplay(altered);
  const std::string garbage = (dir.path() / "garbage.replay").string();
  std::ofstream(garbage, std::ios::binary) << "BDRP and then nothing of a replay";

  server::VerifyLimits noTime;
  noTime.seconds = 0.001;
  server::VerifyLimits noOutput;
  noOutput.mostOutputBytes = 8;
  const server::VerifyLimits enough;
  const struct {
    const char* what;
    std::string file;
    server::VerifyLimits limits;
    const char* code;  // "" when verified
  } cases[] = {
      {"a real run", good, enough, ""},
      {"its end moved", moved, enough, "replay_mismatch"},
      {"no replay", garbage, enough, "bad_replay"},
      {"no file", (dir.path() / "none.replay").string(), enough, "bad_replay"},
      {"no time to check", good, noTime, "verify_timeout"},
      {"more output than allowed", good, noOutput, "verify_output"},
  };
  for (const auto& c : cases) {
    const server::VerifyOutcome r = server::VerifyReplayFile(BOGIE_GAME_BINARY, c.file, c.limits);
    EXPECT_EQ(r.verified, !*c.code) << c.what << ": " << r.message;
    EXPECT_EQ(r.code, c.code) << c.what << ": " << r.message;
    if (*c.code) {
      EXPECT_FALSE(r.message.empty()) << c.what;
    }
  }
}

}  // namespace
