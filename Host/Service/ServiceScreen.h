#pragma once
// The local game service's own screens — its achievements and one leaderboard — drawn over the
// game. While one is open the game gets no input, as under a real service's screen; Escape,
// Space, Return, a click or a tap closes it. A leaderboard entry with a replay has a WATCH
// button (also chosen by Up and Down and pressed by Return): the replay plays, and leaving it
// comes back to the screen.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Host/Core/Ref.h"
#include "Host/Service/ScreenButton.h"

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
  /// At the start of a frame: closes on a closing input, moves the choice of a replay and
  /// watches it, and keeps the input from the game.
  void Filter();
  /// The WATCH buttons, one per entry with a replay, best first.
  const std::vector<Ref<ScreenButton>>& watchButtons() const { return watch_; }
  /// The replay being watched (or last watched) from this screen.
  const std::string& watched() const { return watched_; }

 private:
  struct Row {
    std::string left, right;
    bool lit = true;
    std::string replay;  ///< a leaderboard entry's replay file; empty: none (or not a leaderboard)
  };
  void Build(const std::string& heading, const std::vector<Row>& rows, bool replays);
  void Watch(size_t button);
  void Choose(size_t button);

  Runtime& runtime_;
  Ref<GameObject> root_;
  int64_t openedFrame_ = -1;
  std::vector<Ref<ScreenButton>> watch_;
  std::vector<std::string> replays_;
  size_t chosen_ = 0;
  std::string watched_;
};

}  // namespace host
