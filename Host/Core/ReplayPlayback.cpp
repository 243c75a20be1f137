#include "Host/Core/ReplayPlayback.h"

#include <cinttypes>
#include <cstdio>

#include "Host/Core/BuildVersion.h"

namespace host {

namespace {

std::string VersionName(const std::string& code, uint64_t content) {
  char text[64];
  std::snprintf(text, sizeof text, " (content %016" PRIx64 ")", content);
  return code + text;
}

}  // namespace

RuntimeDef ReplayRuntimeDef(const ReplayHeader& header, const std::string& contentDir) {
  RuntimeDef def;
  def.contentDir = contentDir;
  def.seed = header.clockSeed;
  // Makes loading this scene begin a recording, the step in which the runtime restores the
  // recorded random state and clock.
  def.recordScene = header.sceneIndex;
  def.launch = header.launch;
  def.screen.width = header.screenWidth;
  def.screen.height = header.screenHeight;
  def.screen.safeArea = header.safeArea;
  def.screen.isMobile = header.mobile;
  return def;
}

std::string ReplayVersionMismatch(const ReplayHeader& header, const std::string& contentDir) {
  const uint64_t content = ContentHash(contentDir);
  if (header.codeVersion == CodeVersion() && header.contentHash == content) return {};
  return "the replay was recorded by version " + VersionName(header.codeVersion, header.contentHash) +
         " and this is version " + VersionName(CodeVersion(), content);
}

bool PlaysForOnlooker(const Runtime& rt) { return rt.launchOption(kWatchedChoice, 0) > 0; }

void StartReplay(Runtime& rt, const Replay& replay) {
  // Must come before the load, because the load is what takes up the header.
  rt.ReplayNextRun(replay.header);
  rt.LoadSceneNow(replay.header.sceneIndex);
}

std::optional<ReplayResult> PlayReplay(Runtime& rt, const Replay& replay, const std::function<bool()>& goOn) {
  StartReplay(rt, replay);
  for (const ReplayFrame& f : replay.frames) {
    if (rt.lastRunResult()) break;
    if (goOn && !goOn()) return std::nullopt;
    for (const InputEvent& e : f.events) rt.QueueEvent(e);
    rt.Frame(f.seconds);
  }
  if (!rt.lastRunResult()) rt.NotifyQuit();
  return rt.lastRunResult();
}

}  // namespace host
