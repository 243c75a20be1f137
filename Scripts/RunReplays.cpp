#include "Scripts/RunReplays.h"

#include "Host/Core/Runtime.h"

void KeepRunReplay(host::Runtime& rt, const host::Replay& replay, const std::string& boardPath) {
  host::DataFolder& folder = rt.dataFolder();
  if (folder.path().empty() || !folder.saves()) return;
  const std::string bytes = host::EncodeReplay(replay);
  std::string error;
  if (!folder.Write(folder.FileOf(kLastRunReplay), bytes, error))
    rt.log().Warning("the last run's replay was not kept: " + error + host::kTriedAgainLater);
  if (!boardPath.empty() && !folder.Write(boardPath, bytes, error, {}, true))
    rt.log().Warning("the best run's replay was not kept: " + error + host::kTriedAgainLater);
}
