#include "Scripts/Run/RunRecorder.h"

#include <bit>

#include "Host/Core/Runtime.h"
#include "Scripts/Run/PlayerProgress.h"
#include "Scripts/Run/Preferences.h"
#include "Scripts/RunReplays.h"

// A replay brings the choices of the menu and the preferences the run was played with. So do the
// best time (exactly: the float's bits, since "New record!" is decided by it) and the unlocked
// worlds and trains, so that a watched run shows the banners its player saw, and only those.
void RunRecorder::Start(host::Runtime& rt, const RunSetup& run, Preferences& prefs, PlayerProgress& progress) const {
  if (rt.replaying()) {
    prefs.Set(Preference::GUI, rt.launchOption("guiOn", prefs.On(Preference::GUI)) > 0);
    progress.SetGameWon(rt.launchOption("gameWon", progress.GameWon()) > 0);
    prefs.bindings().FromChoices(rt.launchOptions());
    if (rt.launchOptions().count("record")) progress.SetRecord(run.train, std::bit_cast<float>(rt.launchOption("record")));
    if (const int grid = rt.launchOption("unlocked", -1); grid >= 0) progress.SetGrid(grid);
  }
  if (host::Replay* r = rt.recording()) {
    r->header.launch = {{"train", run.train}, {"world", run.world}, {"guiOn", prefs.On(Preference::GUI)},
                        {"gameWon", progress.GameWon()}, {"record", std::bit_cast<int>(progress.Record(run.train))},
                        {"unlocked", progress.Grid()}};
    r->header.launch.merge(prefs.bindings().Choices());
    r->header.factors = {{"timeFactor", run.timeFactor}, {"speedFactor", run.speedFactor}};
  }
}

void RunRecorder::End(host::Runtime& rt, float time, const host::GameObject* front, bool forPlayer, bool best,
                      const BoardEntry& entry) {
  const std::string cause = cause_.empty() ? "quit" : cause_;
  cause_.clear();
  RunOutcome end = lastRun_.value_or(RunOutcome{});
  end.cause = cause;
  end.time = time;
  if (front) {
    end.x = front->transform().position().x;
    end.y = front->transform().position().y;
  }
  lastRun_ = end;
  Finish(rt, cause, time, front, forPlayer, best, entry);
}

void RunRecorder::Finish(host::Runtime& rt, const std::string& cause, float time, const host::GameObject* front,
                         bool forPlayer, bool best, const BoardEntry& entry) const {
  host::ReplayResult result{.cause = cause, .time = time};
  if (front) {
    result.x = front->transform().position().x;
    result.y = front->transform().position().y;
  }
  const std::unique_ptr<host::Replay> replay = rt.FinishRecording(result);
  if (!replay || rt.replaying() || !forPlayer) return;
  KeepRunReplay(rt, *replay,
                best && entry.board && entry.score ? rt.dataFolder().ReplayPath(entry.board, *entry.score)
                                                    : std::string());
}
