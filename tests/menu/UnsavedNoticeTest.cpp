// A game started while another holds the data folder says on screen that it plays without saving:
// over the menu (or a title the comic does not cover), closed by any press, which reaches nothing
// beneath it. A game that holds the folder shows nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Host/Animation/Animator.h"
#include "Host/Core/DataFolderLock.h"
#include "Scripts/Menus/UnsavedPlayNotice.h"
#include "tests/menu/MenuFixture.h"

namespace {

using Type = host::InputEvent::Type;

class UnsavedNotice : public MenuScene {
 protected:
  UnsavedNotice() {
    setUp = [this](host::Runtime& r) { notice = &r.AddSubsystem(std::make_unique<UnsavedPlayNotice>(r)); };
  }
  /// Another game holds the folder from now on.
  void SecondGame() {
    std::filesystem::create_directories(dataDir);
    first = std::make_unique<host::DataFolderLock>(dataDir.string());
    ASSERT_TRUE(first->held());
  }
  bool Drawn() {
    const host::GameObject* o = Any("Unsaved play notice");
    return o && o->activeInHierarchy();
  }
  /// Each event in a frame of its own: the press, then the release.
  void Press(const std::vector<host::InputEvent>& events) {
    for (const host::InputEvent& e : events) {
      rt->QueueEvent(e);
      Frames(1);
    }
  }
  std::vector<host::InputEvent> ClickOnMusic(bool finger) {
    const host::Vec2 at = Screen({10, 4});
    return {{.type = finger ? Type::TouchDown : Type::PointerDown, .x = at.x, .y = at.y},
            {.type = finger ? Type::TouchUp : Type::PointerUp, .x = at.x, .y = at.y}};
  }
  static std::vector<host::InputEvent> KeyPress(host::Key k) { return {{.type = Type::KeyDown, .key = k}, {.type = Type::KeyUp, .key = k}}; }
  static std::vector<host::InputEvent> PadPress(host::PadButton b) {
    return {{.type = Type::PadButtonDown, .id = 0, .button = b}, {.type = Type::PadButtonUp, .id = 0, .button = b}};
  }

  std::unique_ptr<host::DataFolderLock> first;
  UnsavedPlayNotice* notice = nullptr;
};

TEST_F(UnsavedNotice, ASecondGameSaysSoAndThePressThatClosesItReachesNothingBeneath) {
  SecondGame();
  struct Case {
    const char* what;
    bool finger = false;  ///< the press is a click (or a tap) on the music switch
    std::vector<host::InputEvent> press;
  };
  const Case cases[] = {
      {"a click on the music switch", false, {}},
      {"a tap on the music switch", true, {}},
      {"Escape, which leaves the menu", false, KeyPress(host::Key::Escape)},
      {"Return, which presses the focused control", false, KeyPress(host::Key::Return)},
      {"a pad's A", false, PadPress(host::PadButton::A)},
      {"a pad's B, which leaves the menu", false, PadPress(host::PadButton::B)},
  };
  for (const Case& c : cases) {
    rt.reset();
    Open();
    ASSERT_FALSE(rt->dataFolder().saves());
    ASSERT_TRUE(notice->open()) << c.what;
    EXPECT_TRUE(Drawn());
    Frames(30);
    EXPECT_TRUE(notice->open()) << c.what << ": it waits for the player";
    const int sounds = Sounds();
    Press(c.press.empty() ? ClickOnMusic(c.finger) : c.press);
    EXPECT_FALSE(notice->open()) << c.what;
    EXPECT_FALSE(Drawn()) << c.what;
    EXPECT_EQ(rt->activeSceneIndex(), 2) << c.what;
    EXPECT_EQ(logic().clock().state(), Logic::GameState::Menu) << c.what;
    EXPECT_TRUE(logic().preferences().On(Preference::Music)) << c.what;
    EXPECT_TRUE(Get<host::Animator>("music").GetBool("state")) << c.what;
    EXPECT_EQ(Sounds(), sounds) << c.what;
    // Gone for good: the menu has the next press, and a scene load does not bring it back.
    Press(ClickOnMusic(c.finger));
    EXPECT_FALSE(logic().preferences().On(Preference::Music)) << c.what;
    rt->LoadSceneNow(1);
    rt->LoadSceneNow(2);
    Frames(2);
    EXPECT_FALSE(notice->open()) << c.what;
  }
}

TEST_F(UnsavedNotice, ASoleGameShowsNone) {
  std::filesystem::create_directories(dataDir);
  Open();
  ASSERT_TRUE(rt->dataFolder().saves());
  EXPECT_FALSE(notice->open());
  EXPECT_FALSE(Drawn());
  Press(ClickOnMusic(false));
  EXPECT_FALSE(logic().preferences().On(Preference::Music)) << "the first press reaches the menu";
}

TEST_F(UnsavedNotice, ItWaitsForTheMenuWhileTheIntroComicPlaysOverTheTitle) {
  SecondGame();
  struct Case {
    const char* what;
    std::string content;
    bool onTitle;
  };
  const Case cases[] = {
      {"the game's title, under its comic", BOGIE_CONTENT_DIR, false},
      {"a title alone", contentDir, true},
  };
  for (const Case& c : cases) {
    host::RuntimeDef def;
    def.contentDir = c.content;
    def.dataDir = dataDir.string();
    rt.reset();
    rt = MakeGameRuntime(def, BOGIE_CONTENT_DIR "/Audio");
    setUp(*rt);
    rt->LoadSceneNow(1);
    Frames(60);
    EXPECT_EQ(notice->open(), c.onTitle) << c.what;
    // Space twice skips the comic, and once starts from the title.
    Press(KeyPress(host::Key::Space));
    if (c.onTitle) {
      EXPECT_FALSE(notice->open()) << c.what;
      Frames(30);
      EXPECT_EQ(rt->activeSceneIndex(), 1) << c.what << ": the title did not hear the press";
      rt->LoadSceneNow(2);
    } else {
      Press(KeyPress(host::Key::Space));
    }
    Frames(1);
    EXPECT_EQ(rt->activeSceneIndex(), 2) << c.what;
    EXPECT_NE(notice->open(), c.onTitle) << c.what << ": it shows once";
  }
}

}  // namespace
