// The idle title shows a demo: twenty seconds without input start a run the autopilot drives,
// or the best run the player kept a replay of, marked DEMO; the player's first key, tap or click brings the title back at once, and nothing
// the demo does reaches the player's progress, records, achievements or leaderboards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Host/Core/Runtime.h"
#include "Host/Replay/ReplayWatch.h"
#include "Scripts/Logic.h"
#include "Scripts/Train/Movement.h"
#include "tests/support/GameRuntime.h"

namespace {

using Type = host::InputEvent::Type;

class Demo : public ::testing::Test {
 protected:
  Demo() : dataDir(std::filesystem::temp_directory_path() / ("bogie-demo-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
  }
  ~Demo() override {
    rt.reset();
    std::filesystem::remove_all(dataDir);
  }

  /// The title of a launch whose comic has played already (as back from the menu).
  void Boot() {
    rt.reset();
    host::RuntimeDef def;
    def.dataDir = dataDir.string();
    def.seed = 5;
    rt = MakeGameRuntime(def);
    rt->LoadSceneNow(SceneIndex::title);
    rt->LoadSceneNow(SceneIndex::title);
  }
  void Play(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) rt->Frame(1.0 / 60);
  }
  void Send(std::initializer_list<host::InputEvent> events) {
    for (const host::InputEvent& e : events) rt->QueueEvent(e);
    Play(2.0f / 60);
  }
  Logic& logic() { return *Logic::Find(*rt); }
  bool InDemo() { return rt->activeSceneIndex() == SceneIndex::game && logic().demo; }

  /// Every file of the data folder with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& f : std::filesystem::recursive_directory_iterator(dataDir)) {
      if (!f.is_regular_file()) continue;
      std::ifstream in(f.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      files[std::filesystem::relative(f.path(), dataDir).string()] = bytes.str();
    }
    return files;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<host::Runtime> rt;
};

host::InputEvent Key(Type type, host::Key key) { return {.type = type, .key = key}; }
host::InputEvent At(Type type, float x, float y) { return {.type = type, .x = x, .y = y}; }

TEST_F(Demo, StartsAfterTwentySecondsOfAnIdleTitleAndNotAfterNineteen) {
  struct Case {
    float idle;
    bool demo;
  } cases[] = {{19, false}, {20.05f, true}};
  for (const Case& c : cases) {
    Boot();
    Play(c.idle);
    rt->Frame(1.0 / 60);
    EXPECT_EQ(InDemo(), c.demo) << c.idle << " s";
    EXPECT_EQ(rt->activeSceneIndex(), c.demo ? SceneIndex::game : SceneIndex::title) << c.idle << " s";
  }
}

TEST_F(Demo, AnInputOnTheTitleStartsTheTwentySecondsAgain) {
  Boot();
  Play(10);
  Send({Key(Type::KeyDown, host::Key::Left), Key(Type::KeyUp, host::Key::Left)});
  Play(18);
  EXPECT_EQ(rt->activeSceneIndex(), SceneIndex::title);
  Play(2.2f);
  EXPECT_TRUE(InDemo());
}

// The autopilot's own presses go on; the player's key, tap or click ends the demo in its frame.
TEST_F(Demo, ReturnsToTheTitleAtOnceOnAKeyATapAClickOrAPad) {
  struct Case {
    const char* what;
    std::vector<host::InputEvent> press;
  } cases[] = {
      {"a key", {Key(Type::KeyDown, host::Key::Return), Key(Type::KeyUp, host::Key::Return)}},
      {"an arrow key", {Key(Type::KeyDown, host::Key::Up)}},
      {"a tap", {{.type = Type::TouchDown, .x = 0.3f, .y = 0.6f, .id = 0}}},
      {"a click", {At(Type::PointerDown, 0.7f, 0.4f)}},
      {"a pad's button", {{.type = Type::PadButtonDown, .id = 0, .button = host::PadButton::A}}},
  };
  for (const Case& c : cases) {
    Boot();
    Play(20.1f);
    ASSERT_TRUE(InDemo()) << c.what;
    Play(12);
    ASSERT_TRUE(InDemo()) << c.what << ": the autopilot's own keys do not end it";
    for (const host::InputEvent& e : c.press) rt->QueueEvent(e);
    rt->Frame(1.0 / 60);
    rt->Frame(1.0 / 60);
    EXPECT_EQ(rt->activeSceneIndex(), SceneIndex::title) << c.what;
    EXPECT_FALSE(logic().demo) << c.what;
    EXPECT_EQ(rt->time().timeScale(), 1.0f) << c.what;
  }
}

// A demo through a world's unlock point to a crash, and back to the title by itself: the data
// folder holds the same bytes as before, the controller the player's choices and progress.
TEST_F(Demo, LeavesTheStoreTheLeaderboardsAndThePlayersChoicesAsTheyWere) {
  Boot();
  Logic& l = logic();
  l.clock().SetMode(Logic::Mode::Normal);
  l.clock().SetSelectedWorld(2);
  l.clock().SetWorld(2);
  const auto before = Files();
  ASSERT_FALSE(before.empty());
  Play(20.1f);
  ASSERT_TRUE(InDemo());
  EXPECT_EQ(l.clock().mode(), Logic::Mode::Easy) << "the only train unlocked";
  EXPECT_EQ(l.clock().selectedWorld(), 0);
  Play(50);  // into world 1, past its unlock point
  ASSERT_TRUE(InDemo());
  EXPECT_EQ(l.clock().world(), 1);
  EXPECT_FALSE(l.progress().Unlocked(0, 1));
  Movement& front = *rt->Find("Player")->GetComponent<Movement>();
  front.Touched();
  front.Die(true);
  rt->Frame(1.0 / 60);
  ASSERT_EQ(l.clock().state(), Logic::GameState::Lost);
  Play(3.1f);
  EXPECT_EQ(rt->activeSceneIndex(), SceneIndex::title);
  EXPECT_FALSE(l.demo);
  EXPECT_EQ(l.clock().mode(), Logic::Mode::Normal);
  EXPECT_EQ(l.clock().selectedWorld(), 2);
  EXPECT_EQ(l.progress().Record(0), -1) << "no best time";
  EXPECT_FALSE(l.progress().Unlocked(0, 1));
  EXPECT_EQ(Files(), before) << "the demo wrote to the player's data";
}

// With a best run kept, the idle title plays it back as its demo, with no buttons of a replay's;
// the player's first press hands the title back, which counts its twenty seconds again.
TEST_F(Demo, PlaysTheBestKeptRunWhenThereIsOne) {
  Boot();
  rt->LoadSceneNow(SceneIndex::menu);
  rt->Frame(1.0 / 60);
  logic().StartLevel(0, 0);
  rt->Frame(1.0 / 60);
  for (int frame = 0; frame < 6000 && !rt->lastRunResult(); ++frame) rt->Frame(1.0 / 60);
  ASSERT_TRUE(rt->lastRunResult()) << "the run left alone crashes";
  ASSERT_TRUE(std::filesystem::exists(dataDir / "replays")) << "a best time keeps its replay";
  Boot();
  const auto before = Files();
  Play(19);
  EXPECT_FALSE(rt->framesLent());
  Play(1.1f);
  ASSERT_TRUE(rt->framesLent()) << "the kept run plays";
  EXPECT_FALSE(InDemo()) << "not the autopilot's run";
  Play(3);
  const nlohmann::json report = rt->shown().Report();
  EXPECT_EQ(report["watch"]["mark"], "DEMO");
  EXPECT_GT(report["watch"]["played"].get<int>(), 150);
  rt->QueueEvent({.type = Type::TouchDown, .x = 0.5f, .y = 0.5f, .id = 0});
  rt->Frame(1.0 / 60);
  rt->Frame(1.0 / 60);
  EXPECT_FALSE(rt->framesLent()) << "a tap ends it";
  EXPECT_EQ(rt->activeSceneIndex(), SceneIndex::title);
  rt->QueueEvent({.type = Type::TouchUp, .id = 0});
  Play(19);
  EXPECT_FALSE(rt->framesLent()) << "the title waits its twenty seconds again";
  Play(1.2f);
  EXPECT_TRUE(rt->framesLent());
  rt->QueueEvent(Key(Type::KeyDown, host::Key::Space));
  rt->Frame(1.0 / 60);
  rt->Frame(1.0 / 60);
  EXPECT_FALSE(rt->framesLent()) << "a key ends it";
  EXPECT_EQ(rt->activeSceneIndex(), SceneIndex::title) << "the key that ended the demo did not also leave the title";
  EXPECT_EQ(Files(), before) << "watching wrote to the player's data";
}

}  // namespace
