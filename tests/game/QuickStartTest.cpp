// The menu's stand-in: picking worlds and trains among the unlocked ones, by key and by tap, and
// starting the run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Scripts/Logic.h"
#include "Scripts/Menus/QuickStart.h"
#include "tests/support/GameRuntime.h"

namespace {

// Drives the menu's start text with made-up key, pointer and screen settings, and checks which
// world and train end up selected and that starting enters the run scene. Open comes first in each
// test: it loads the menu scene and puts the game in its menu state. Tests then write to the
// unlocked grid directly, and the next press works with it. Each press or tap takes two frames,
// one for down and one for up.
class Menu : public ::testing::Test {
 protected:
  Menu() {
    dataDir = std::filesystem::temp_directory_path() / ("bogie-menu-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    host::RuntimeDef def;
    def.dataDir = dataDir.string();
    rt = MakeGameRuntime(def);
  }
  ~Menu() override {
    // The runtime ends before the process-wide state is reset and its folder removed, as it may
    // still use both while closing.
    rt.reset();
    ResetGameProcessState();
    std::filesystem::remove_all(dataDir);
  }
  void Open(bool phone = false) {
    // Set before the scene loads, so the menu is built for the right kind of device.
    rt->screen().isMobile = phone;
    rt->LoadSceneNow(2);
    rt->Frame(1.0 / 60);
    // The state is set after the scene's first frame; the second lets the menu act on it before a
    // test reads the text.
    logic().state = Logic::GameState::Menu;
    rt->Frame(1.0 / 60);
  }
  Logic& logic() { return *Logic::Find(*rt); }
  std::string Shown() { return rt->Find("Menu/Safe Area/Start")->GetComponent<host::Text>()->text; }
  void Press(host::Key k) {
    for (const auto type : {host::InputEvent::Type::KeyDown, host::InputEvent::Type::KeyUp}) {
      host::InputEvent e;
      e.type = type;
      e.key = k;
      rt->QueueEvent(e);
      rt->Frame(1.0 / 60);
    }
  }
  /// A tap at (x, y), fractions of the screen from the top-left as input scripts give them.
  void Tap(float x, float y) {
    for (const auto type : {host::InputEvent::Type::PointerDown, host::InputEvent::Type::PointerUp}) {
      host::InputEvent e;
      e.type = type;
      e.x = x;
      e.y = y;
      rt->QueueEvent(e);
      rt->Frame(1.0 / 60);
    }
  }
  std::filesystem::path dataDir;
  std::unique_ptr<host::Runtime> rt;
};

TEST_F(Menu, OnAFirstLaunchOnlyTheCartInTheForestIsOffered) {
  Open();
  EXPECT_EQ(Shown(), "Double Handcart in the forest\nPRESS SPACE TO START");
  // Nothing beyond the first world and train is unlocked, so neither key moves the choice.
  for (host::Key k : {host::Key::Right, host::Key::Up}) Press(k);
  EXPECT_EQ(logic().selectedWorld, 0);
  EXPECT_EQ(logic().GetMode(), 0);
}

TEST_F(Menu, KeysStepThroughTheUnlockedWorldsAndTrainsAndReturnStarts) {
  Open();
  Logic& l = logic();
  l.unlocked[0][1] = l.unlocked[0][3] = true;  // world 2 still locked for the cart
  l.unlocked[1][0] = true;
  Press(host::Key::Right);
  EXPECT_EQ(l.selectedWorld, 1);
  Press(host::Key::Right);
  EXPECT_EQ(l.selectedWorld, 3) << "the locked world is passed over";
  // World 3 is the last, and the choice stays there instead of wrapping round.
  Press(host::Key::Right);
  EXPECT_EQ(l.selectedWorld, 3);
  Press(host::Key::Up);
  EXPECT_EQ(l.GetMode(), 1);
  EXPECT_EQ(l.selectedWorld, 0) << "the locomotive has only the forest";
  Press(host::Key::Up);
  EXPECT_EQ(l.GetMode(), 1) << "the drifter is locked";
  EXPECT_EQ(Shown(), "Steam Locomotive in the forest\nLEFT RIGHT: WORLD   UP DOWN: TRAIN\nPRESS SPACE TO START");
  Press(host::Key::Return);
  EXPECT_EQ(rt->activeSceneIndex(), 3) << "the run began";
  // Looked up again because l was taken before the scene changed.
  EXPECT_EQ(logic().GetMode(), 1);
  EXPECT_EQ(logic().world, 0);
}

TEST_F(Menu, OnAPhoneTapsAtTheSidesPickTheWorldTheRecordsTheTrainAndTheMiddleStarts) {
  Open(true);
  Logic& l = logic();
  // The locomotive stays locked, so the drifter can be reached only because a tap picks a train
  // directly and does not step through them.
  l.unlocked[0][1] = l.unlocked[2][0] = l.unlocked[2][1] = true;
  Tap(0.95f, 0.5f);
  EXPECT_EQ(l.selectedWorld, 1);
  Tap(0.05f, 0.5f);
  EXPECT_EQ(l.selectedWorld, 0);
  Tap(0.9f, 0.95f);  // the drifter's record, bottom right
  EXPECT_EQ(l.GetMode(), 2);
  Tap(0.5f, 0.95f);  // the locomotive's: locked
  EXPECT_EQ(l.GetMode(), 2);
  EXPECT_EQ(Shown(), "High-Speed Drifter in the forest\nTAP A SIDE FOR THE WORLD, A TRAIN BELOW\nTAP TO START");
  Tap(0.95f, 0.5f);
  Tap(0.95f, 0.05f);  // the achievements button's corner steps nothing and starts nothing
  EXPECT_EQ(l.selectedWorld, 1);
  EXPECT_EQ(rt->activeSceneIndex(), 2);
  Tap(0.5f, 0.5f);
  EXPECT_EQ(rt->activeSceneIndex(), 3) << "the run began";
  EXPECT_EQ(logic().GetMode(), 2);
  // The world picked for the drifter carries over into the run.
  EXPECT_EQ(logic().world, 1);
}

}  // namespace
