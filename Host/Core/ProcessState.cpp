/*
 * Collects stash functions by key and runs them together, returning one function that undoes them
 * all.
 */
#include "Host/Core/ProcessState.h"

#include <map>
#include <string>
#include <vector>

namespace host {

namespace {
std::map<std::string, ProcessStateStash>& Stashes() {
  // Created on first use, so installing from a static initialiser works in any order.
  static std::map<std::string, ProcessStateStash> stashes;
  return stashes;
}
}  // namespace

void InstallProcessState(const char* key, ProcessStateStash stash) { Stashes()[key] = std::move(stash); }

std::function<void()> SetProcessStateAside() {
  std::vector<std::function<void()>> restores;
  // Runs in key order, not installation order.
  for (auto& [key, stash] : Stashes()) restores.push_back(stash());
  return [restores = std::move(restores)] {
    for (auto it = restores.rbegin(); it != restores.rend(); ++it) (*it)();
  };
}

}  // namespace host
