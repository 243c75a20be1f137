#include "Scripts/SocialPlatforms.h"

#include "Data/GPGSIds.h"
#include "Host/Core/PerRuntime.h"
#include "Host/Core/Runtime.h"
#include "Host/Core/Whole.h"
#include "Host/Service/GameService.h"
#include "Scripts/Logic.h"

std::unique_ptr<SocialPlatforms::SocialSession>& SocialPlatforms::session(host::Runtime& runtime) {
  return host::PerRuntime<std::unique_ptr<SocialSession>>(runtime);
}

// Four entries per train: train 1, world 2 is entry 2 + 4 × 1 = 6, the mines by the coast.
const char* const SocialPlatforms::a[12] = {
    GPGSIds::achievement_you_win,          GPGSIds::achievement_the_town,
    GPGSIds::achievement_sea_side,         GPGSIds::achievement_city_life,
    GPGSIds::achievement_steam_locomotive_unlocked, GPGSIds::achievement_mossy_village,
    GPGSIds::achievement_mines_by_the_coast, GPGSIds::achievement_nightlife,
    GPGSIds::achievement_highspeed_drifter_unlocked, GPGSIds::achievement_green_village,
    GPGSIds::achievement_east_coast,       GPGSIds::achievement_city_d,
};

const char* const SocialPlatforms::leaderboards[3] = {
    GPGSIds::leaderboard_double_handcart, GPGSIds::leaderboard_steam_locomotive,
    GPGSIds::leaderboard_highspeed_drifter};

void SocialPlatforms::Fields(host::FieldVisitor& f) { f("l", l); }

host::GameServiceClient& SocialPlatforms::client() { return host::GameService::Of(runtime()).client(); }

void SocialPlatforms::Start() {
  ListenForRunEnds();
  std::unique_ptr<SocialSession>& s = session(runtime());
  if (s) return;
  s = std::make_unique<SocialSession>();
  s->platform = this;
  client().Activate(true);
  Connect();
}

// The end of each of the player's runs reports the train's best time: the run's own when it beat
// it, else the stored one again.
void SocialPlatforms::ListenForRunEnds() {
  if (!l || runEndKey_ >= 0) return;
  host::Ref<SocialPlatforms> self(this);
  runEndKey_ = l->runEnded().Subscribe(
      [self](const RunEnded& end) {
        if (self && !end.demo) self->BestScore(end.train, end.record);
      },
      RunEndListener::Service);
}

void SocialPlatforms::OnDestroy() {
  if (l) l->runEnded().Unsubscribe(runEndKey_);
}

void SocialPlatforms::Connect() { session(runtime())->Authenticate(-1); }

void SocialPlatforms::ShowAchievements() {
  runtime().log().Info("ShowAchievements");
  if (const auto& s = session(runtime())) s->Authenticate(0);
}

void SocialPlatforms::ShowLeaderBoard(int which) {
  if (const auto& s = session(runtime())) s->Authenticate(which + 1);
}

void SocialPlatforms::ReportAllAchievements() {
  if (!l) return;
  for (int train = 0; train < 3; ++train)
    for (int world = 0; world < 4; ++world)
      if ((train != 0 || world != 0) && l->progress().Unlocked(train, world)) UnlockAchievement(train, world, 100);
  if (l->progress().GameWon()) UnlockAchievement(0, 0, 100);
}

void SocialPlatforms::UnlockAchievement(int train, int world, float howMuch) {
  const int index = Logic::AchievementIndex(train, world);
  if (index < 0 || index > 11) return;
  host::Ref<SocialPlatforms> self(this);
  client().ReportProgress(a[index], howMuch, [self](bool ok) {
    if (!ok && self) self->runtime().log().Info("Failed to report achivement");
  });
}

void SocialPlatforms::BestScore(int train, float score) {
  // The cast turns a negative train into a huge unsigned value, so one comparison rejects both
  // ends of the range.
  if (static_cast<unsigned>(train) > 2u) return;
  const auto whole = ScoreOf(score);
  if (!whole) {
    runtime().log().Warning("not reporting the score " + std::to_string(score) + ": it is not a number of milliseconds");
    return;
  }
  host::Ref<SocialPlatforms> self(this);
  client().ReportScore(*whole, leaderboards[train], [self](bool ok) {
    if (!ok && self) self->runtime().log().Info("Failed to report score");
  });
}

void SocialPlatforms::SocialSession::Authenticate(int doAfter) {
  if (authenticating || !platform) return;
  toDo = doAfter;
  host::GameServiceClient& c = platform->client();
  if (c.IsSignedIn()) {
    Do();
    return;
  }
  authenticating = true;
  // Capturing this relies on the session outliving the sign-in, which its static pointer provides;
  // the component may go sooner, so OnSignIn tests platform.
  c.SignInAutomatic([this](host::SignInStatus s) { OnSignIn(s); });
}

void SocialPlatforms::SocialSession::OnSignIn(host::SignInStatus status) {
  if (!platform) return;
  switch (status) {
    case host::SignInStatus::Success:
      authenticating = false;
      // The client names itself: the game must not claim a service it is not talking to.
      platform->runtime().log().Info("Successfully signed in to " + platform->client().Name() + "!");
      Do();
      break;
    case host::SignInStatus::Canceled:
      break;  // stays authenticating: later requests of this process are ignored
    case host::SignInStatus::InternalError:
      platform->client().SignInInteractive([this](host::SignInStatus s) { OnSignIn(s); });
      break;
  }
}

void SocialPlatforms::SocialSession::Do() {
  if (!platform) return;
  // A screen over a run would take the player's keys from it, and the run's replay, which never
  // sees the screen, would play another run.
  if (toDo >= 0 && platform->l && platform->l->RunUnderWay()) {
    platform->runtime().log().Info("the game service's screen stays shut: a run is under way");
    return;
  }
  host::GameServiceClient& c = platform->client();
  if (toDo == 0) c.ShowAchievementsScreen();
  else if (toDo >= 1 && toDo <= 3) c.ShowLeaderboardScreen(leaderboards[toDo - 1]);
}
