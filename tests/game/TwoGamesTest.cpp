// Two games in one process at once, as a replay watched inside the game runs beside it: each has
// its own switch requests, panels' record of the screen, achievement banners and sign-in session,
// whatever the other does with its own, with nothing set aside or put back between them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Host/Input/PhoneScreen.h"
#include "Scripts/Achievements.h"
#include "Scripts/Control.h"
#include "Scripts/Menus/PanelResizeSafeArea.h"
#include "Scripts/SocialPlatforms.h"
#include "tests/support/GameRuntime.h"

namespace {

/// The real game on a phone, in a run, with a data folder of its own.
struct Game {
  explicit Game(const std::string& name)
      : dataDir(std::filesystem::temp_directory_path() /
                ("bogie-two-games-" + std::to_string(::getpid()) + "-" + name)) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    host::RuntimeDef def;
    def.dataDir = dataDir.string();
    def.screen = host::PhoneScreen();
    rt = MakeGameRuntime(def);
    rt->LoadSceneNow(SceneIndex::game);
    Frame();
  }
  ~Game() {
    rt.reset();
    std::filesystem::remove_all(dataDir);
  }
  void Frame() { rt->Frame(1.0 / 60); }
  void Key(host::Key k, bool down) {
    host::InputEvent e;
    e.type = down ? host::InputEvent::Type::KeyDown : host::InputEvent::Type::KeyUp;
    e.key = k;
    rt->QueueEvent(e);
  }

  std::filesystem::path dataDir;
  std::unique_ptr<host::Runtime> rt;
};

TEST(TwoGames, NeitherSeesTheOthersControlsPanelsBannersOrSession) {
  Game a("a"), b("b");

  // Controls: each frame of a game writes its own requests only.
  a.Key(host::Key::Up, true);
  a.Frame();
  b.Key(host::Key::S, true);
  b.Frame();
  EXPECT_EQ(Control::requests(*a.rt).frontState, 1) << "the other game's frame left this one's Up held";
  EXPECT_EQ(Control::requests(*a.rt).backState, 0);
  EXPECT_EQ(Control::requests(*b.rt).frontState, 0);
  EXPECT_EQ(Control::requests(*b.rt).backState, -1);

  // Panels: one phone turned to landscape raises its own game's event, not the other's.
  int turnedA = 0, turnedB = 0;
  PanelResizeSafeArea::shared(*a.rt).onOrientationChange.Subscribe([&] { ++turnedA; });
  PanelResizeSafeArea::shared(*b.rt).onOrientationChange.Subscribe([&] { ++turnedB; });
  host::Screen& s = a.rt->screen();
  s.orientation = host::ScreenOrientation::LandscapeRight;
  std::swap(s.width, s.height);
  a.Frame();
  b.Frame();
  EXPECT_EQ(turnedA, 1);
  EXPECT_EQ(turnedB, 0) << "the upright phone was not turned";
  EXPECT_TRUE(PanelResizeSafeArea::IsLandscape(*a.rt));
  EXPECT_FALSE(PanelResizeSafeArea::IsLandscape(*b.rt));

  // Banners: each game has its one instance, and a message queued in one is not in the other's ring.
  const host::Ref<Achievements> bannersA = Achievements::instance(*a.rt), bannersB = Achievements::instance(*b.rt);
  ASSERT_TRUE(bannersA && bannersB);
  EXPECT_NE(bannersA.get(), bannersB.get()) << "the second game's banners gave way to the first's";
  const int ringB = bannersB->maxIt;
  bannersA->QueueMessage("Sea side", "- If you were the moon..\n- Would you tug me in sand");
  EXPECT_EQ(bannersB->maxIt, ringB);

  // Sessions: each game signed in through its own component and service.
  const auto& sessionA = SocialPlatforms::session(*a.rt);
  const auto& sessionB = SocialPlatforms::session(*b.rt);
  ASSERT_TRUE(sessionA && sessionB);
  EXPECT_NE(sessionA.get(), sessionB.get());
  ASSERT_TRUE(sessionA->platform && sessionB->platform);
  EXPECT_EQ(&sessionA->platform->runtime(), a.rt.get());
  EXPECT_EQ(&sessionB->platform->runtime(), b.rt.get()) << "the second game's requests went to the first's service";
}

}  // namespace
