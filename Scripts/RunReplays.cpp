#include "Scripts/RunReplays.h"

#include "Host/Core/Runtime.h"

void KeepRunReplay(host::Runtime& rt, const host::Replay& replay, const std::string& boardPath) {
  if (rt.dataDir().empty() || !rt.savesData()) return;
  const std::string bytes = host::EncodeReplay(replay);
  std::string error;
  if (!rt.saveRetries().Write(rt.dataDir() + "/" + kLastRunReplay, bytes, error))
    rt.log().Warning("the last run's replay was not kept: " + error + host::kTriedAgainLater);
  if (!boardPath.empty() && !rt.saveRetries().Write(boardPath, bytes, error, {}, true))
    rt.log().Warning("the best run's replay was not kept: " + error + host::kTriedAgainLater);
}
