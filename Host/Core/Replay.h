#pragma once
// A recorded run: where it started (seed, clock, the game's choices), each frame's time and
// input events, and how it ended. Written and read in the compact form of docs/replay-format.md.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Host/Core/InputEvent.h"
#include "Host/Core/Screen.h"
#include "Host/Core/Time.h"

namespace host {

/// How a recorded run ended.
struct ReplayResult {
  std::string cause;  ///< "hazard", "body", "torn", "backwards", "quit"; empty while it goes on
  float time = 0;     ///< the run clock at the end
  float x = 0, y = 0; ///< where the front of the train was
};

/// One frame as the runtime ran it.
struct ReplayFrame {
  double seconds = 0;               ///< the real time the frame stood for
  std::vector<InputEvent> events;   ///< queued before it, in order
};

/// What a run started from.
struct ReplayHeader {
  std::string codeVersion;            ///< the game build that recorded it
  uint64_t contentHash = 0;           ///< hash of the content it ran on
  int sceneIndex = -1;                ///< the run's scene
  std::array<uint64_t, 2> random{};   ///< where the random source stood at the scene's load
  uint64_t clockSeed = 0;             ///< the seed the game was started with (the clock's, in a window)
  ClockState clock;                   ///< the clock at the scene's load
  int screenWidth = 0, screenHeight = 0;
  PixelRect safeArea{};
  bool mobile = false;
  std::map<std::string, int> launch;  ///< the game's choices, as start-up options ("train", "world", ...)
  std::map<std::string, float> factors;  ///< the factors in force at the start, for the reader
  int64_t date = 0;                   ///< seconds since 1970 (UTC) when the run began
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;
  ReplayResult result;  ///< how it ended; while the run is recorded, `time` follows its run clock
};

/// The newest format this build writes and reads.
inline constexpr uint16_t kReplayFormatVersion = 1;
/// The longest frame time a replay may hold; anything longer was no frame of a run.
inline constexpr double kReplayLongestFrame = 10.0;
/// The most a replay file may hold: a run recorded at 144 frames a second with ten presses a
/// second writes about 1.3 MB an hour, so this is over twelve hours at top speed.
inline constexpr size_t kReplayMostBytes = size_t{16} << 20;

/// The longest clock reading (seconds since the start) a replay may hold: over three years.
inline constexpr double kReplayLongestClock = 1e8;
/// The most frames begun before a run a replay may hold: over 30 years at 1000 a second.
inline constexpr int64_t kReplayMostFrameCount = int64_t{1} << 40;
/// The widest and tallest screen a replay may have been recorded on, in pixels.
inline constexpr int kReplayLargestScreenSide = 16384;

/// The file form of a replay.
std::string EncodeReplay(const Replay& r);
/// Reads a replay; throws ContentError "FILE: byte N: what is wrong" on anything broken or any
/// header this build could not have recorded (naming the field), never reading past the end.
Replay DecodeReplay(const std::string& bytes, const std::string& fileName);
/// Reads a replay file; a missing, unreadable or larger than kReplayMostBytes one, or one that
/// runs out of memory, is a ContentError too.
Replay LoadReplay(const std::string& path);

/// Same cause, the same run clock to the microsecond and the same position, bit for bit.
bool SameResult(const ReplayResult& a, const ReplayResult& b);
/// "hazard at 12.345678 s, x 31.202129 y 0" for messages.
std::string DescribeResult(const ReplayResult& r);

}  // namespace host
