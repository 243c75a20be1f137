#pragma once
// One run of the fairness check: the game as `bogie-drift --headless --scene 3 --train T --world W
// --seed S --autopilot` plays it, stopped at the crash or when the run clock reaches its end.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// Which run to play.
struct RunSpec {
  int train = 0;
  int world = 0;
  uint64_t seed = 1;
  float until = 200;           ///< run clock at which the run counts as survived
  std::string contentDir;      ///< empty: the game's own content
};

/// How it went.
struct RunResult {
  RunSpec spec;
  float time = 0;              ///< run clock at the end
  bool survived = false;       ///< reached `until`
  std::string cause;           ///< the crash's cause (empty when survived)
  float x = 0, y = 0;          ///< where the front bogie ended
  int64_t frames = 0;
  bool unfair = false;         ///< the planner found no surviving way while the train ran as planned
  float stuckTime = -1;        ///< run clock when it found none
  float stuckX = 0;            ///< where its best way came to harm
  std::vector<std::string> presets;  ///< the presets at the crash, from behind the train to ahead of it
  std::string error;           ///< the run could not be played

  nlohmann::json ToJson() const;
  static RunResult FromJson(const nlohmann::json& j);
  /// The command that plays this run again in the game and keeps its replay in DIR.
  std::string Command(int64_t frames) const;
};

/// Plays one run in this process.
RunResult PlayRun(const RunSpec& spec);
