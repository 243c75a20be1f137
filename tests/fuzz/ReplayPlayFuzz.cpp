// A replay read and then played in the game's runtime, as --verify plays it: whatever a file
// that reads holds, every frame ends, and nothing crashes or overflows.

#include <algorithm>
#include <cstddef>

#include "Host/Core/ContentError.h"
#include "Host/Core/Replay.h"
#include "Host/Core/ReplayPlayback.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/GameRuntime.h"

namespace {
// What one input plays: ten seconds of a run, as a frame counts it (at most the frame-time cap),
// in at most 600 frames. A replay as long as a file may hold plays for minutes however sound the
// game is, while a frame that never ends, or one that crashes, shows within a few.
constexpr size_t kMostFramesPlayed = 600;
constexpr double kMostSecondsPlayed = 10;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::Replay replay;
  try {
    replay = host::DecodeReplay(fuzz::Text(data, size), "fuzz.replay");
  } catch (const host::ContentError&) {
    return 0;
  }
  size_t played = 0;
  for (double seconds = 0; played < replay.frames.size() && played < kMostFramesPlayed; ++played) {
    seconds += std::min(replay.frames[played].seconds, static_cast<double>(host::kFrameTimeCap));
    if (seconds > kMostSecondsPlayed) break;
  }
  replay.frames.resize(played);
  // The build and content versions are not asked: a fuzzed file names neither, and the game
  // plays what it reads alike whichever it names.
  try {
    const auto runtime = MakeGameRuntime(host::ReplayRuntimeDef(replay.header));
    host::PlayReplay(*runtime, replay);
  } catch (const host::ContentError&) {
    // A scene the content does not have.
  }
  return 0;
}
