#pragma once
// The local game service's own screens — its achievements and one leaderboard — drawn over the
// game. While one is open the game gets no input, as under a real service's screen; Escape,
// Return, Space, a click or a tap closes it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Host/Core/Ref.h"

namespace host {

class GameObject;
class LocalGameService;
class Runtime;

class ServiceScreen {
 public:
  explicit ServiceScreen(Runtime& runtime) : runtime_(runtime) {}

  /// Shows the achievements: all of them, unlocked ones marked.
  void ShowAchievements(const LocalGameService& service);
  /// Shows one leaderboard's best scores with their dates.
  void ShowLeaderboard(const LocalGameService& service, const std::string& leaderboardId);
  /// Removes the screen.
  void Close();
  /// True while a screen is shown.
  bool open() const { return static_cast<bool>(root_); }
  /// At the start of a frame: closes on a closing input, and keeps the input from the game.
  void Filter();

 private:
  void Build(const std::string& heading, const std::vector<std::pair<std::string, std::string>>& rows,
             const std::vector<bool>& lit);

  Runtime& runtime_;
  Ref<GameObject> root_;
  int64_t openedFrame_ = -1;
};

}  // namespace host
