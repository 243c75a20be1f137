#pragma once
// The run recorder: what a run's replay carries from its start (the menu's choices, and the
// preferences and progress it was played with), how the run ended, and which replays are kept.

#include <cstdint>
#include <optional>
#include <string>

namespace host {
class GameObject;
class Runtime;
}  // namespace host
class PlayerProgress;
class Preferences;

/// The choices a run starts with, and its factors at the start.
struct RunSetup {
  int train = 0;  ///< the train's mode, 0-2
  int world = 0;  ///< the world chosen in the menu
  float timeFactor = 1, speedFactor = 1;
};

/// How a run ended: the cause ("hazard", "body", "torn", "backwards", "quit"), the run clock and
/// where the front bogie was.
struct RunOutcome {
  std::string cause;
  float time = 0, x = 0, y = 0;
};

/// The leaderboard entry a run would hold: its train's board and the run's clock as a score
/// (none when that is no number).
struct BoardEntry {
  const char* board = nullptr;
  std::optional<int64_t> score;
};

class RunRecorder {
 public:
  /// At a run's start: a watched replay's choices (the pads switch, the won game, the controls,
  /// the best time of the run's train and the unlocks) replace the player's, and a recorded run's
  /// header takes them.
  void Start(host::Runtime& rt, const RunSetup& run, Preferences& prefs, PlayerProgress& progress) const;
  /// Notes how the run ends, unless another cause came first.
  void NoteCause(const std::string& cause) {
    if (cause_.empty()) cause_ = cause;
  }
  /// Notes how the run ends, over any cause noted before (the player's quit).
  void SetCause(const std::string& cause) { cause_ = cause; }
  /// At a crash: keeps the end with the cause noted ("quit" when none was) for the report, forgets
  /// the cause, then finishes the recording as Finish does.
  void End(host::Runtime& rt, float time, const host::GameObject* front, bool forPlayer, bool best,
           const BoardEntry& entry);
  /// Finishes the recording with that end and keeps the replay of a run of the player's own (not
  /// a demo, not a watched replay): as the last run's, and as the replay of its leaderboard entry
  /// when `best`.
  void Finish(host::Runtime& rt, const std::string& cause, float time, const host::GameObject* front, bool forPlayer,
              bool best, const BoardEntry& entry) const;
  /// The end of the last run that crashed in this launch, if any.
  const std::optional<RunOutcome>& lastRun() const { return lastRun_; }

 private:
  std::optional<RunOutcome> lastRun_;
  std::string cause_;  ///< how the running run ends, once someone said
};
