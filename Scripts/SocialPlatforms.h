#pragma once
// Signs the player in to the game service, reports achievements and best times, and opens the
// service's achievements and leaderboard screens.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Whole.h"
#include "Host/Service/GameServiceClient.h"

class Logic;

class SocialPlatforms : public host::Component {
  BOGIE_COMPONENT(SocialPlatforms)
 public:
  /// The sign-in state of a game.
  class SocialSession {
   public:
    int toDo = -1;                         ///< the action once signed in: -1 none, 0 achievements, 1-3 leaderboards
    bool authenticating = false;           ///< a sign-in is under way
    host::Ref<SocialPlatforms> platform;   ///< the component that created the session

    /// Signs in if needed, then runs `doAfter`; ignored while a sign-in is under way.
    void Authenticate(int doAfter);
    /// Runs the pending action.
    void Do();

   private:
    void OnSignIn(host::SignInStatus status);
  };

  /// The session of the game `runtime` plays, created by the first SocialPlatforms to start there.
  static std::unique_ptr<SocialSession>& session(host::Runtime& runtime);

  /// Achievement ids by index world + 4 × train (index 0 is the win).
  static const char* const a[12];
  /// Leaderboard ids by train.
  static const char* const leaderboards[3];
  /// A run clock as the leaderboards keep it: milliseconds in single precision, truncated toward
  /// zero; nothing when that is no number.
  static std::optional<int64_t> ScoreOf(float seconds) { return host::TruncatedTo<int64_t>(seconds * 1000.0f); }

  host::Ref<Logic> l;

  void Fields(host::FieldVisitor& f) override;
  void Start() override;
  void OnDestroy() override;

  /// Signs in with no follow-up action.
  void Connect();
  /// Opens the achievements screen, signing in first when needed; not once a run is under way.
  void ShowAchievements();
  /// Opens the leaderboard of train `which`, signing in first when needed; not once a run is under way.
  void ShowLeaderBoard(int which);
  /// Reports every unlocked achievement again.
  void ReportAllAchievements();
  /// Reports `howMuch` percent of achievement world + 4 × train; other indices report nothing.
  void UnlockAchievement(int train, int world, float howMuch);
  /// Reports a best time in seconds to the train's leaderboard, in milliseconds.
  void BestScore(int train, float score);

  /// The client of the runtime's game service.
  host::GameServiceClient& client();

 private:
  void ListenForRunEnds();
  int runEndKey_ = -1;
};
