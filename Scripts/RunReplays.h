#pragma once
// Where the replays of runs are kept, beside the player's data: the last run's always, and each
// best time's beside its leaderboard entry.

#include <string>

#include "Host/Core/DataFolder.h"
#include "Host/Core/Replay.h"

namespace host {
class Runtime;
}

/// The file name of the last run's replay in the data folder.
inline constexpr const char* kLastRunReplay = host::DataFolder::kLastRunReplay;

/// Keeps a finished run's replay as the last run's and, when `boardPath` is given (a new best
/// time), as its leaderboard entry's; written atomically. A run without a data folder, or whose
/// folder another game holds, keeps nothing. A failed write is logged, loses nothing else and is
/// tried again after the next save of the data folder that succeeds (DataFolder::Write).
void KeepRunReplay(host::Runtime& rt, const host::Replay& replay, const std::string& boardPath = {});
