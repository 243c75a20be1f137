#pragma once
// What a submitted replay says of itself, read in the serving process with the game's own decoder
// before it is queued: a broken file, another build's, or one whose frames cannot be the run the
// server timed is refused at once, without a verifier's time.

#include <cstdint>
#include <string>

namespace server {

/// A replay as its header and frames tell it (its end is only a claim until it is verified).
struct ReplayFacts {
  int train = 0;
  int world = 0;
  std::string board;          ///< the train's board
  int64_t ms = 0;             ///< the run clock it ends at, as the game reports a time
  double frameSeconds = 0;    ///< the real time its frames stand for, pauses included
};

/// The real time a replay's frames may claim beyond what the server saw between the attempt and
/// the submission (the attempt's request reaching the server late), and short of it: the scene
/// loading after the attempt, the crash before the replay is sent, a slow network.
inline constexpr double kFramesAheadLeewaySeconds = 2;
inline constexpr double kFramesBehindLeewaySeconds = 10;
inline constexpr double kFramesBehindLeewayShare = 0.02;

/// Reads the replay; throws ApiError "bad_replay" (naming the byte and the fault) or
/// "unknown_build" (naming the replay's build and the server's).
ReplayFacts ReadReplayFacts(const std::string& bytes, const std::string& contentDir);

/// Throws ApiError "too_fast" when the frames claim more time than passed on the server's clock
/// (a run played faster than real time), "too_slow" when they claim less (a run slowed down).
void CheckFramesAgainstClock(double frameSeconds, double serverSeconds);

}  // namespace server
