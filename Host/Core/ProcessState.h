#pragma once
// What a game keeps for its whole process (class-wide values, single instances) belongs to the
// runtime it runs in. A second runtime played in the same process (a replay watched inside the
// game) sets that state aside while it plays, starts from a fresh launch's, and puts it back after.

#include <functional>

namespace host {

/// Sets the state aside, leaving it as a fresh launch has it; returns what puts it back.
using ProcessStateStash = std::function<std::function<void()>()>;

/// Adds a part of the process's state (a game installs one at registration; installing the same
/// `key` again replaces it).
void InstallProcessState(const char* key, ProcessStateStash stash);
/// Sets every installed part aside; the result puts them back, in the reverse order.
std::function<void()> SetProcessStateAside();

}  // namespace host
