#pragma once
// The game service of this machine: the player is signed in on the device, achievement progress
// and best scores are kept in the data folder, and its screens are overlays drawn by the game.

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "Host/Core/SavedFile.h"
#include "Host/Service/GameServiceClient.h"
#include "Host/Service/ServiceScreen.h"

namespace host {

class GameService;
class Runtime;

class LocalGameService : public GameServiceClient {
 public:
  /// An achievement of the service's configuration.
  struct AchievementInfo {
    std::string id, name, title, description;
  };
  /// A leaderboard of the service's configuration.
  struct LeaderboardInfo {
    std::string id, name, title;
  };
  /// One score on a leaderboard.
  struct Score {
    int64_t value = 0;
    int64_t when = 0;  ///< seconds since 1970
  };
  /// Which of the service's screens is open.
  enum class Screen { None, Achievements, Leaderboard };
  /// Scores kept per leaderboard.
  static constexpr size_t kKeptScores = 10;
  /// Ids the configuration does not know are kept up to this many; beyond it they are junk.
  static constexpr size_t kMaxUnknownIds = 64;

  /// A service configured from Content/Service/game-service.json, keeping its data in the
  /// runtime's data folder (memory only when there is none).
  LocalGameService(Runtime& runtime, GameService& service);

  void Activate(bool debugLogging) override;
  bool IsSignedIn() const override { return signedIn_; }
  void SignInAutomatic(std::function<void(SignInStatus)> done) override;
  void SignInInteractive(std::function<void(SignInStatus)> done) override;
  void ShowAchievementsScreen() override;
  void ShowLeaderboardScreen(const std::string& leaderboardId) override;
  void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
  std::string Name() const override { return "the local game service"; }
  std::string LocalPlayerId() const override { return "local-player"; }
  /// Closes an open screen on a closing input and keeps the input from the game meanwhile.
  void FrameStart() override;

  /// The configured achievements, in configuration order.
  const std::vector<AchievementInfo>& achievements() const { return achievements_; }
  /// The configured leaderboards.
  const std::vector<LeaderboardInfo>& leaderboards() const { return leaderboards_; }
  /// Progress of an achievement in percent (0 when never reported).
  double Progress(const std::string& achievementId) const;
  /// The best scores of a leaderboard, best first.
  std::vector<Score> Scores(const std::string& leaderboardId) const;
  /// The open screen.
  Screen openScreen() const { return view_.open() ? screen_ : Screen::None; }
  /// The leaderboard whose screen is open.
  const std::string& openLeaderboard() const { return screenBoard_; }
  /// Closes the open screen.
  void CloseScreen() { view_.Close(); }
  /// The screens as drawn: their buttons and the replay watched from them.
  const ServiceScreen& view() const { return view_; }
  /// The kept replay of an entry, or the empty text when it has none (entries older than replays).
  std::string ReplayOf(const std::string& leaderboardId, int64_t score) const;

 private:
  void LoadConfiguration();
  void LoadData();
  void SaveData();
  static void Tidy(std::vector<Score>& list);
  bool KnowsAchievement(const std::string& id) const;
  bool KnowsLeaderboard(const std::string& id) const;

  Runtime& runtime_;
  GameService& service_;
  SavedFile data_;
  std::vector<AchievementInfo> achievements_;
  std::vector<LeaderboardInfo> leaderboards_;
  std::map<std::string, double> progress_;
  std::map<std::string, std::vector<Score>> scores_;
  bool signedIn_ = false;
  bool debugLogging_ = false;
  Screen screen_ = Screen::None;
  std::string screenBoard_;
  ServiceScreen view_;
};

}  // namespace host
