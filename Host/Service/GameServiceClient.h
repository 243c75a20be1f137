#pragma once
// The client of an online game service, as the game talks to it: sign-in, its own screens,
// achievement progress and scores. Completions are called once, later, on the game thread.

#include <cstdint>
#include <functional>
#include <string>

namespace host {

/// How a sign-in attempt ended.
enum class SignInStatus { Success, InternalError, Canceled };

class GameServiceClient {
 public:
  virtual ~GameServiceClient() = default;
  /// Makes this the active social platform, with its debug logging on or off.
  virtual void Activate(bool debugLogging) = 0;
  /// True when the local player is signed in.
  virtual bool IsSignedIn() const = 0;
  /// Signs in without asking the player; `done` gets the status.
  virtual void SignInAutomatic(std::function<void(SignInStatus)> done) = 0;
  /// Signs in through the service's own dialog; `done` gets the status.
  virtual void SignInInteractive(std::function<void(SignInStatus)> done) = 0;
  /// Opens the service's achievements screen.
  virtual void ShowAchievementsScreen() = 0;
  /// Opens the screen of one leaderboard.
  virtual void ShowLeaderboardScreen(const std::string& leaderboardId) = 0;
  /// Reports progress (0-100 percent) of an achievement; `done` gets whether it was accepted.
  virtual void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) = 0;
  /// Reports a score to a leaderboard; `done` gets whether it was accepted.
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
  /// The service's name as the player reads it in a sentence ("the local game service").
  virtual std::string Name() const = 0;
  /// The local player's id (for the log).
  virtual std::string LocalPlayerId() const = 0;
  /// The client's own work at the start of a frame, before the game's components run.
  virtual void FrameStart() {}
};

}  // namespace host
