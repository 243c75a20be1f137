// Preferences and records in the store, and the game-service bridge with a scripted client.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "Data/GPGSIds.h"
#include "FlowFixture.h"
#include "Host/Core/PersistentStore.h"
#include "Host/Interface/Text.h"
#include "Host/Core/Replay.h"
#include "Host/Core/DataFolder.h"
#include "Host/Service/LocalGameService.h"
#include "Scripts/RunReplays.h"
#include "ScriptedGameClient.h"

namespace {

TEST_F(Flow, AFirstLaunchWritesAllTwentyKeysWithTheDefaults) {
  Boot();
  host::PersistentStore stored(dataDir.string() + "/progress.store", rt->log());
  std::vector<std::string> keys = {"musicOn", "soundOn", "guiOn", "record", "record0", "record1", "record2", "gameWon"};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) keys.push_back("unlocked" + std::to_string(i) + std::to_string(j));
  ASSERT_EQ(keys.size(), 20u);
  for (const auto& k : keys) EXPECT_TRUE(stored.HasKey(k)) << k;
  EXPECT_EQ(stored.GetInt("musicOn"), 1);
  EXPECT_EQ(stored.GetInt("record"), 0);
  EXPECT_EQ(stored.GetFloat("record1"), -1.0f);
  EXPECT_EQ(stored.GetInt("unlocked01"), 0);
  const Logic& l = logic();
  EXPECT_TRUE(l.progress().Unlocked(0, 0));
  EXPECT_FALSE(l.progress().Unlocked(1, 0));
  EXPECT_FALSE(l.progress().GameWon());
  EXPECT_TRUE(l.preferences().On(Preference::Music) && l.preferences().On(Preference::Sound) && l.preferences().On(Preference::GUI) && !l.preferences().On(Preference::Record));
  for (int t = 0; t < 3; ++t) EXPECT_EQ(l.progress().Record(t), -1.0f) << "train " << t;
}

TEST_F(Flow, StoredProgressIsReadKeyByKey) {
  {
    host::Log quiet;
    quiet.SetEcho(false);
    host::PersistentStore s(dataDir.string() + "/progress.store", quiet);
    s.SetFloat("record1", 55.5f);
    s.SetInt("unlocked12", 1);  // without "unlocked00" the grid is not read
    s.SetInt("musicOn", 0);
    s.SetInt("soundOn", 7);
    s.Flush();
  }
  Boot();
  const Logic& l = logic();
  EXPECT_EQ(l.progress().Record(0), -1.0f);
  EXPECT_EQ(l.progress().Record(1), 55.5f);
  EXPECT_FALSE(l.progress().Unlocked(1, 2));
  EXPECT_FALSE(l.preferences().On(Preference::Music));
  EXPECT_TRUE(l.preferences().On(Preference::Sound)) << "any positive number reads as on";
}

TEST_F(Flow, SetPrefReturnsTheValueInForce) {
  Boot();
  Logic& l = logic();
  using W = Preference;
  EXPECT_FALSE(l.SetPref(W::Music, false));
  EXPECT_TRUE(l.SetPref(W::Music, true));
  EXPECT_FALSE(l.SetPref(W::Sound, false));
  EXPECT_TRUE(l.SetPref(W::GUI, false)) << "the pads stay on until the second train is unlocked";
  l.progress().Unlock(1, 0);
  EXPECT_FALSE(l.SetPref(W::GUI, false));
  EXPECT_FALSE(l.SetPref(W::Record, true)) << "the record switch shows the stored value";
  EXPECT_TRUE(l.SetPref(static_cast<W>(9), false));
}

class Service : public Flow {
 protected:
  ScriptedGameClient& Script() { return ScriptedGameClient::InstallOn(host::GameService::Of(*rt)); }
  SocialPlatforms& socials() { return *Logic::Find(*rt)->gameObject().GetComponent<SocialPlatforms>(); }
};

TEST_F(Service, ReportsUseTheIdsAndMilliseconds) {
  Boot();
  ScriptedGameClient& c = Script();
  // Seconds become whole milliseconds by cutting, not rounding: 83.4567 s is 83456.7 ms and is
  // reported as 83456.
  socials().BestScore(1, 83.4567f);
  // Trains run from 0 to 2, so 3 and -1 are dropped before they reach the client, as are the
  // achievements with train 3 or world -1 below.
  socials().BestScore(3, 10);
  socials().BestScore(-1, 10);
  socials().UnlockAchievement(2, 3, 100);
  socials().UnlockAchievement(3, 0, 100);
  socials().UnlockAchievement(0, -1, 100);
  // Six requests went in and two came out, in the order they were made.
  EXPECT_EQ(c.calls, (std::vector<std::string>{std::string("score ") + GPGSIds::leaderboard_steam_locomotive + " 83456",
                                               std::string("progress ") + GPGSIds::achievement_city_d + " 100"}));
  c.reportsSucceed = false;
  socials().BestScore(0, 1);
  socials().UnlockAchievement(0, 1, 100);
  // A frame passes before the log is read, so that an answer delivered with the next frame is
  // counted too.
  Frames(1);
  EXPECT_TRUE(rt->log().Contains("Failed to report score"));
  EXPECT_TRUE(rt->log().Contains("Failed to report achivement"));
}

TEST_F(Service, SignInFlows) {
  Boot();  // the local service signs in at start
  Frames(1);
  EXPECT_TRUE(rt->log().Contains("Successfully signed in to the local game service!"));
  for (const std::string& line : rt->log().lines())
    EXPECT_EQ(line.find("Google"), std::string::npos) << "the local service is nobody else's: " << line;

  // Cancelled: the session ignores every later request of the process.
  SocialPlatforms::session(*rt).reset();
  ScriptedGameClient& c = Script();
  c.signIns = {host::SignInStatus::Canceled};
  socials().Start();
  Frames(1);
  socials().ShowAchievements();
  socials().ShowLeaderBoard(1);
  Frames(2);
  EXPECT_EQ(c.calls, (std::vector<std::string>{"activate debug", "auto"}));
  EXPECT_TRUE(rt->log().Contains("ShowAchievements"));
}

TEST_F(Service, AnInternalErrorFallsBackToTheInteractiveSignIn) {
  Boot();
  SocialPlatforms::session(*rt).reset();
  ScriptedGameClient& c = Script();
  c.signIns = {host::SignInStatus::InternalError, host::SignInStatus::Success};
  socials().Start();
  socials().ShowAchievements();  // dropped: the first sign-in is still under way
  Frames(3);
  EXPECT_EQ(c.calls, (std::vector<std::string>{"activate debug", "auto", "interactive"}))
      << "the first sign-in had no follow-up action";
  socials().ShowLeaderBoard(1);  // signed in now: at once
  EXPECT_EQ(c.calls.back(), std::string("board ") + GPGSIds::leaderboard_steam_locomotive);
}

// A screen asked for once the crew walks aboard stays shut through the run and its crash, and so
// does one asked for in the menu that a sign-in would open only after START: it would lie over
// the run, whose replay never sees it.
TEST_F(Service, NoScreenOpensOnceARunIsUnderWay) {
  using State = Logic::GameState;
  const struct {
    const char* when;
    State asked, signedIn;
    bool opens;
  } cases[] = {
      {"in the menu", State::Menu, State::Menu, true},
      {"in the menu, signed in after START", State::Menu, State::MenuLocked, false},
      {"as the train leaves", State::MenuLocked, State::MenuLocked, false},
      {"in the run", State::Playing, State::Playing, false},
      {"after the crash", State::Lost, State::Lost, false},
  };
  for (const auto& c : cases) {
    Boot();
    SocialPlatforms::session(*rt).reset();
    ScriptedGameClient& client = Script();
    socials().Start();
    Frames(1);
    client.signedIn = false;  // signed out since: the request signs in first, and opens once that ends
    client.calls.clear();
    logic().SetState(c.asked);
    socials().ShowLeaderBoard(1);
    logic().SetState(c.signedIn);
    Frames(1);
    const bool opened = std::count(client.calls.begin(), client.calls.end(),
                                   std::string("board ") + GPGSIds::leaderboard_steam_locomotive) == 1;
    EXPECT_EQ(opened, c.opens) << c.when;
  }
}

TEST_F(Service, TheLocalServiceKeepsProgressAndBestScores) {
  Boot();
  Frames(1);
  socials().UnlockAchievement(0, 1, 100);
  socials().BestScore(0, 20.5f);
  socials().BestScore(0, 31.25f);
  socials().BestScore(0, 20.5f);  // the same best again is no new entry
  // A second runtime on the same folder: what is read below has come from disk, not from the first
  // service's memory.
  Boot();
  auto& local = dynamic_cast<host::LocalGameService&>(host::GameService::Of(*rt).client());
  EXPECT_EQ(local.Progress(GPGSIds::achievement_the_town), 100);
  EXPECT_EQ(local.Progress(GPGSIds::achievement_city_d), 0);
  const auto scores = local.Scores(GPGSIds::leaderboard_double_handcart);
  // Three reports leave two entries, best first. A longer run is better, so 31.25 s (31250) stands
  // above 20.5 s (20500).
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[0].value, 31250);
  EXPECT_EQ(scores[1].value, 20500);
  EXPECT_EQ(local.achievements().size(), 12u);
  Frames(1);  // the sign-in at start completes
  socials().ShowLeaderBoard(0);
  EXPECT_EQ(local.openScreen(), host::LocalGameService::Screen::Leaderboard);
  EXPECT_EQ(local.openLeaderboard(), GPGSIds::leaderboard_double_handcart);
}

}  // namespace

namespace {

TEST_F(Service, OnlyTheGameThatHoldsTheFolderRemovesTheReplayOfADroppedBestTime) {
  Boot();
  auto& first = dynamic_cast<host::LocalGameService&>(host::GameService::Of(*rt).client());
  const std::string board = GPGSIds::leaderboard_double_handcart;
  const auto replay = [&](int64_t score) { return host::DataFolder::ReplayPath(dataDir.string(), board, score); };
  std::filesystem::create_directories(dataDir / "replays");
  for (int64_t s = 1; s <= static_cast<int64_t>(host::LocalGameService::kKeptScores); ++s) {
    first.ReportScore(s * 1000, board, [](bool) {});
    std::ofstream(replay(s * 1000)) << "a kept run";
  }
  host::RuntimeDef def;
  def.contentDir = BOGIE_TEST_DATA "/flow";
  def.dataDir = dataDir.string();
  host::Runtime second(def);
  second.log().SetEcho(false);
  ASSERT_FALSE(second.dataFolder().saves());
  auto& other = dynamic_cast<host::LocalGameService&>(host::GameService::Of(second).client());
  other.ReportScore(60000, board, [](bool) {});
  EXPECT_EQ(other.Scores(board).back().value, 2000) << "the second game's own list drops the slowest";
  EXPECT_TRUE(std::filesystem::exists(replay(1000))) << "a game that does not save removed the other's replay";
  first.ReportScore(60000, board, [](bool) {});
  EXPECT_FALSE(std::filesystem::exists(replay(1000)));
  EXPECT_TRUE(std::filesystem::exists(replay(2000)));
}

TEST_F(Service, ARecordThatIsNotANumberIsReplacedByTheNextBestTime) {
  std::ofstream(dataDir / "progress.store") << "bogie-drift store 1\ni unlocked00 1\nf record0 nan\n";
  Boot();
  EXPECT_EQ(logic().progress().Record(0), -1.0f);
  bool warned = false;
  for (const std::string& line : rt->log().lines()) warned = warned || line.find("is damaged") != std::string::npos;
  EXPECT_TRUE(warned);
  StartRun(0, 0);
  RunUntil(2);
  logic().Lose();
  EXPECT_NEAR(host::PersistentStore(dataDir.string() + "/progress.store", rt->log()).GetFloat("record0"), 2.0f, 0.05f);
  auto& local = dynamic_cast<host::LocalGameService&>(host::GameService::Of(*rt).client());
  const auto scores = local.Scores(GPGSIds::leaderboard_double_handcart);
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_NEAR(static_cast<double>(scores[0].value), 2000, 50);
  rt->LoadScene(2);
  Frames(1);
  EXPECT_EQ(rt->Find("Records/Easy")->GetComponent<host::Text>()->text, "2.0 s");
}

TEST_F(Service, ARecordSetWhileNoSaveGoesThroughReachesTheStoreAndItsReplayWithTheNextSaveThatDoes) {
  Boot();
  StartRun(0, 0);
  RunUntil(2);
  const std::string board = GPGSIds::leaderboard_double_handcart;
  const std::optional<int64_t> score = SocialPlatforms::ScoreOf(logic().clock().time());
  ASSERT_TRUE(score);
  const std::string bestReplay = host::DataFolder::ReplayPath(dataDir.string(), board, *score);
  // A full disk, as far as the game can tell: no rename lands on a name a folder with something
  // in it holds, whoever the game runs as (a full or read-only disk of its own needs root to set
  // up, and root writes past a folder's permissions).
  const std::vector<std::filesystem::path> squatted = {dataDir / "progress.store", dataDir / "game-service.data",
                                                       dataDir / kLastRunReplay, bestReplay};
  for (const std::filesystem::path& file : squatted) {
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "full");
  }
  logic().Lose();
  EXPECT_TRUE(rt->log().Contains("the best run's replay was not kept: Is a directory" + std::string(host::kTriedAgainLater)));
  for (const std::filesystem::path& file : squatted) std::filesystem::remove_all(file);
  // Space frees. A run that sets no record saves only the service's data and the last run's
  // replay, and so the record with them.
  StartRun(0, 0);
  RunUntil(1);
  logic().Lose();
  EXPECT_NEAR(host::PersistentStore(dataDir.string() + "/progress.store", rt->log()).GetFloat("record0"), 2.0f, 0.05f);
  ASSERT_TRUE(std::filesystem::is_regular_file(bestReplay));
  EXPECT_NEAR(host::LoadReplay(bestReplay).result.time, 2.0, 0.05);
  EXPECT_NEAR(host::LoadReplay((dataDir / kLastRunReplay).string()).result.time, 1.0, 0.05) << "the newer run's";
  EXPECT_EQ(rt->dataFolder().waitingWrites(), 0u);
}

TEST_F(Service, TheServiceDataIsTidiedAndItsDamageKeptAside) {
  const std::string board = GPGSIds::leaderboard_double_handcart;
  std::string text;
  // The last number is the time reached, here 2000 minus the score, so 900 appears twice with
  // 1100. The 14 values hold 13 different scores.
  for (int v : {500, 900, 100, 900, 700, 300, 1100, 200, 800, 600, 400, 1000, 50, 1200})
    text += "score " + board + " " + std::to_string(v) + " " + std::to_string(2000 - v) + "\n";
  text += "score " + board + " 900 5\n";  // the same best, reached earlier
  text += "progress " + std::string(GPGSIds::achievement_the_town) + " nan\n";
  text += "progress " + std::string(GPGSIds::achievement_city_d) + " 40\n";
  // A hundred ids that the game does not know, to reach the limit: JUNK0 to JUNK63 are kept, 64 in
  // all.
  for (int i = 0; i < 100; ++i) text += "progress JUNK" + std::to_string(i) + " 1\n";
  std::ofstream(dataDir / "game-service.data") << text;
  Boot();
  auto& local = dynamic_cast<host::LocalGameService&>(host::GameService::Of(*rt).client());
  const auto scores = local.Scores(board);
  // Equal scores are merged, the rest sorted highest first and cut to the limit, giving 1200,
  // 1100, 1000, 900 and so on.
  ASSERT_EQ(scores.size(), host::LocalGameService::kKeptScores);
  for (size_t i = 0; i < scores.size(); ++i) EXPECT_EQ(scores[i].value, 1200 - 100 * static_cast<int64_t>(i)) << i;
  // Index 3 is the score 900, planted with times 1100, 1100 and 5; the earliest wins.
  EXPECT_EQ(scores[3].when, 5) << "an equal score keeps the day it was first reached";
  EXPECT_EQ(local.Progress(GPGSIds::achievement_the_town), 0);
  EXPECT_EQ(local.Progress(GPGSIds::achievement_city_d), 40);
  EXPECT_EQ(local.Progress("JUNK63"), 1);
  EXPECT_EQ(local.Progress("JUNK64"), 0) << "unknown ids beyond the limit are dropped";
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dataDir))
    aside += e.path().filename().string().rfind("game-service.data.damaged-", 0) == 0;
  EXPECT_EQ(aside, 1);
}

TEST_F(Service, TheIdsOfTheGameAgreeWithTheServiceConfiguration) {
  Boot();
  auto& local = dynamic_cast<host::LocalGameService&>(host::GameService::Of(*rt).client());
  ASSERT_EQ(local.achievements().size(), 12u);
  // The game picks ids by position, so the order has to agree as well as the set.
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(local.achievements()[i].id, SocialPlatforms::a[i]) << i;
    EXPECT_EQ(local.achievements()[i].id.size(), 18u);
  }
  ASSERT_EQ(local.leaderboards().size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(local.leaderboards()[i].id, SocialPlatforms::leaderboards[i]) << i;
  EXPECT_EQ(local.achievements()[0].name, "achievement_you_win");
  EXPECT_EQ(local.leaderboards()[2].name, "leaderboard_highspeed_drifter");
}

}  // namespace

namespace {

// Counts objects whose text matches exactly, hidden ones included. An object without a Text is
// passed over.
int CountTexts(host::Runtime& rt, const std::string& text) {
  int n = 0;
  for (const auto& o : rt.objects())
    if (const auto* t = o->GetComponent<host::Text>(); t && t->text == text) ++n;
  return n;
}

TEST_F(Service, TheServiceScreensShowOverTheGameAndCloseWithoutTouchingIt) {
  Boot();
  socials().UnlockAchievement(0, 1, 100);
  rt->LoadSceneNow(2);
  Frames(2);
  socials().ShowAchievements();
  Frames(1);
  auto& local = dynamic_cast<host::LocalGameService&>(host::GameService::Of(*rt).client());
  ASSERT_EQ(local.openScreen(), host::LocalGameService::Screen::Achievements);
  // One of the 12 achievements was unlocked, leaving 11. The match is case-sensitive and whole, so
  // "UNLOCKED" is not counted as "locked".
  EXPECT_EQ(CountTexts(*rt, "UNLOCKED"), 1);
  EXPECT_EQ(CountTexts(*rt, "locked"), 11);
  EXPECT_EQ(CountTexts(*rt, "The town"), 1);
  Key(host::Key::Escape);
  Frames(1);
  EXPECT_EQ(local.openScreen(), host::LocalGameService::Screen::None);
  EXPECT_EQ(rt->activeSceneIndex(), 2) << "the Escape that closed the screen did not also leave the menu";
  // The texts are gone from the runtime, not just hidden, since CountTexts would still find hidden
  // ones.
  EXPECT_EQ(CountTexts(*rt, "locked"), 0);

  socials().BestScore(1, 61.5f);
  socials().ShowLeaderBoard(1);
  Frames(1);
  EXPECT_EQ(CountTexts(*rt, "Steam Locomotive"), 1);
  // The score is held as 61500 ms and shown as seconds with three decimals after its rank.
  EXPECT_EQ(CountTexts(*rt, "1.  61.500 s"), 1);
  Tap();
  Frames(1);
  EXPECT_EQ(local.openScreen(), host::LocalGameService::Screen::None);
}

}  // namespace

namespace {

TEST_F(Flow, PreferencesAreSavedWhenSwitchedAndWhenTheApplicationPausesOrQuits) {
  Boot();
  auto stored = [&](const char* key) {
    return host::PersistentStore(dataDir.string() + "/progress.store", rt->log()).GetInt(key);
  };
  using W = Preference;
  for (const auto& [which, key] : {std::pair{W::Music, "musicOn"}, {W::Sound, "soundOn"}}) {
    logic().SetPref(which, false);
    EXPECT_EQ(stored(key), 0) << key << ": a switch saves at once";
    logic().SetPref(which, true);
    EXPECT_EQ(stored(key), 1) << key;
  }
  // A value the controller changes by itself waits for the next save: a pause, or the quit.
  logic().preferences().Set(Preference::Music, false);
  EXPECT_EQ(stored("musicOn"), 1);
  rt->NotifyPause(true);
  EXPECT_EQ(stored("musicOn"), 0);
  logic().preferences().Set(Preference::Music, true);
  rt->NotifyQuit();
  EXPECT_EQ(stored("musicOn"), 1);
}

}  // namespace
