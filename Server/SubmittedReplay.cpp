#include "Server/SubmittedReplay.h"

#include "Host/Core/ContentError.h"
#include "Host/Core/Replay.h"
#include "Host/Core/ReplayPlayback.h"
#include "Server/ApiError.h"
#include "Server/Catalogue.h"

namespace server {

namespace {
std::string Seconds(double s) {
  const std::string text = std::to_string(s);
  return text.substr(0, text.find('.') + 2) + " s";
}
}  // namespace

ReplayFacts ReadReplayFacts(const std::string& bytes, const std::string& contentDir) {
  host::Replay replay;
  try {
    replay = host::DecodeReplay(bytes, "the replay");
  } catch (const host::ContentError& e) {
    throw ApiError(400, "bad_replay", e.what());
  }
  if (const std::string mismatch = host::ReplayVersionMismatch(replay.header, contentDir); !mismatch.empty())
    throw ApiError(409, "unknown_build", mismatch + "; this server verifies only its own build: update the game");
  ReplayFacts facts;
  const auto choice = [&](const char* name) {
    const auto it = replay.header.launch.find(name);
    return it == replay.header.launch.end() ? -1 : it->second;
  };
  facts.train = choice("train");
  facts.world = choice("world");
  if (facts.train < 0 || facts.train >= static_cast<int>(kTrainBoardIds.size()) || facts.world < 0 || facts.world > 3)
    throw ApiError(400, "bad_replay", "the replay names no train and world of a run");
  if (replay.result.cause.empty()) throw ApiError(400, "bad_replay", "the replay has no end");
  facts.board = kTrainBoardIds[static_cast<size_t>(facts.train)];
  // As the game reports a best time: seconds times 1000 in single precision, truncated.
  facts.ms = static_cast<int64_t>(replay.result.time * 1000.0f);
  for (const host::ReplayFrame& f : replay.frames) facts.frameSeconds += f.seconds;
  return facts;
}

void CheckFramesAgainstClock(double frameSeconds, double serverSeconds) {
  if (frameSeconds > serverSeconds + kFramesAheadLeewaySeconds)
    throw ApiError(400, "too_fast", "the replay's frames take " + Seconds(frameSeconds) + " but only " +
                                        Seconds(serverSeconds) + " passed since its attempt");
  if (frameSeconds < serverSeconds * (1 - kFramesBehindLeewayShare) - kFramesBehindLeewaySeconds)
    throw ApiError(400, "too_slow", "the replay's frames take " + Seconds(frameSeconds) + " but " +
                                        Seconds(serverSeconds) + " passed since its attempt");
}

}  // namespace server
