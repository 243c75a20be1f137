#pragma once
// Playing a recorded run again in a fresh runtime.

#include <functional>
#include <optional>
#include <string>

#include "Host/Core/Replay.h"
#include "Host/Core/Runtime.h"

namespace host {

/// The start-up choice of a runtime that plays a recorded run for an onlooker (a watch, not a
/// check): the run's own controls are the player's, whom the onlooker is not.
inline constexpr const char* kWatchedChoice = "watched";

/// How to set up the runtime that plays `header` again: its choices, seed and screen, and no
/// data folder, so watching a run never changes the player's progress.
RuntimeDef ReplayRuntimeDef(const ReplayHeader& header, const std::string& contentDir = BOGIE_CONTENT_DIR);
/// Why this build cannot play the replay (another code or content version), naming both; empty
/// when it can.
std::string ReplayVersionMismatch(const ReplayHeader& header, const std::string& contentDir);
/// True in a runtime that plays a recorded run for an onlooker: what only the run's player could
/// press is not shown, though it still takes the recorded presses, so the run plays the same.
bool PlaysForOnlooker(const Runtime& rt);
/// Starts the replayed run in `rt` (a runtime made from ReplayRuntimeDef): its scene loads now.
void StartReplay(Runtime& rt, const Replay& replay);
/// Plays every frame as fast as the machine allows; the result once the run ended, else nothing.
/// `goOn`, when given, is asked before each frame: false stops there, with nothing as the result.
std::optional<ReplayResult> PlayReplay(Runtime& rt, const Replay& replay, const std::function<bool()>& goOn = {});

}  // namespace host
