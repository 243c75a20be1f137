// The train selector of the menu: the stack's look at start, steps by key, button and drag among
// the unlocked trains, the buttons, lock and stars in line, and nothing once the start is pressed.

#include <gtest/gtest.h>

#include "Host/Animation/Animator.h"
#include "Host/Physics/BoxCollider2D.h"
#include "Host/Service/GameService.h"
#include "Host/Service/LocalGameService.h"
#include "Host/Video/SpriteRenderer.h"
#include "Scripts/Menus/MenuRails.h"
#include "Scripts/Values.h"
#include "tests/menu/MenuFixture.h"

namespace {

class Trains : public MenuScene {
 protected:
  MenuRails& rails() { return Get<MenuRails>("Trains"); }
  host::Animator& Anim(const std::string& path) { return Get<host::Animator>(path); }
  bool Shown(const std::string& name) {
    const host::GameObject* o = Any(name);
    return o && o->activeInHierarchy();
  }
  static void TwoTrains(Logic& l) { l.progress().Unlock(1, 0); }
  static void ThreeTrains(Logic& l) { l.progress().Unlock(1, 0); l.progress().Unlock(2, 0); }
};

TEST_F(Trains, LockedTrainsAreDarkAndEveryTrainStandsEmptyInItsMenuLook) {
  Open(TwoTrains);
  EXPECT_EQ(Get<host::SpriteRenderer>("Trains/cart").color, host::Color{});
  EXPECT_EQ(Get<host::SpriteRenderer>("Trains/high_speed").color, Values::disabled);
  EXPECT_EQ(Get<host::SpriteRenderer>("Trains/high_speed/Roof").color, Values::disabled) << "and all below it";
  for (const char* t : {"Trains/cart", "Trains/steam", "Trains/high_speed"}) {
    EXPECT_TRUE(Anim(t).GetBool("empty")) << t;
    EXPECT_TRUE(Anim(t).GetBool("menu")) << t;
  }
  EXPECT_FALSE(Anim("Trains").GetBool("empty")) << "the stack's own controller is not a train";
}

TEST_F(Trains, TheSelectionStartsFromTheControllersTrain) {
  Open([](Logic& l) {
    ThreeTrains(l);
    l.clock().SetMode(Logic::Mode::Hard);
  });
  EXPECT_EQ(rails().train, 2);
  EXPECT_EQ(Anim("Trains").GetInteger("train"), 2);
  EXPECT_EQ(Anim("Blueprint").GetInteger("train"), 2);
  EXPECT_FALSE(Anim("TrainUp").GetBool("enabled"));
  EXPECT_FALSE(Shown("TrainLock")) << "no train after the last";
  EXPECT_TRUE(Anim("TrainDown").GetBool("enabled"));
  Seconds(0.5f);
  EXPECT_NEAR(rt->Find("Trains")->transform().position().y, -0.16f - 4, 1e-4f) << "the selected train slid onto the track";
}

TEST_F(Trains, WithOnlyTheCartNothingStepsOrSoundsButTheWorldButtonsRefresh) {
  Open([](Logic& l) { l.progress().Unlock(0, 1); });
  EXPECT_FALSE(Anim("TrainUp").GetBool("enabled"));
  EXPECT_TRUE(Shown("TrainLock"));
  EXPECT_FALSE(Anim("TrainDown").GetBool("enabled"));
  const int sounds = Sounds();
  Get<host::Animator>("WorldUp").SetBool("enabled", false);
  for (auto act : {std::function<void()>([&] { Key(host::Key::W); }), std::function<void()>([&] { Drag({3, 1}, {3, -1}); }),
                   std::function<void()>([&] { PressAt({0.8f, 1.8f}); })}) {
    act();
    EXPECT_EQ(rails().train, 0);
  }
  EXPECT_EQ(Sounds(), sounds);
  EXPECT_TRUE(Get<host::Animator>("WorldUp").GetBool("enabled")) << "the world selector was asked to refresh";
}

TEST_F(Trains, KeysButtonsAndDragsStepAmongTheUnlocked) {
  Open(ThreeTrains);
  MenuRails& r = rails();
  // The cases form a chain: W goes from 0 to 1, S back to 0, and so on. Dragging down selects a
  // later train. A drag of 1.4 is too short to leave train 0, 1.6 is enough for one step, and 3.2
  // takes two at once, from 0 to 2.
  struct Case {
    const char* how;
    std::function<void()> act;
    int train;
  } cases[] = {
      {"W", [&] { Key(host::Key::W); }, 1},
      {"S", [&] { Key(host::Key::S); }, 0},
      {"the up button", [&] { PressAt({0.8f, 1.8f}); }, 1},
      {"the down button", [&] { PressAt({0.8f, -2.1f}); }, 0},
      {"a drag of 1.4 down", [&] { Drag({3, 1}, {3, -0.4f}); }, 0},
      {"a drag of 3.2 down", [&] { Drag({3, 2}, {3, -1.2f}, 80); }, 2},
      {"a drag of 1.6 up", [&] { Drag({3, -1}, {3, 0.6f}); }, 1},
      {"W again", [&] { Key(host::Key::W); }, 2},
      {"W at the last", [&] { Key(host::Key::W); }, 2},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(r.train, c.train) << c.how;
  }
}

TEST_F(Trains, AStepPressesTheButtonItWentBy) {
  Open(ThreeTrains);
  Key(host::Key::W);
  EXPECT_EQ(Anim("TrainUp").currentState(), "pressed");
  Frames(10);
  EXPECT_EQ(Anim("TrainUp").currentState(), "on") << "the press look returns by itself";
}

TEST_F(Trains, OnlyTheSelectedTrainsStarOpensItsLeaderboard) {
  Open(TwoTrains);
  // A cast to a reference throws if the client is of another kind, so the test stops here instead
  // of reading a wrong object.
  auto& service = dynamic_cast<host::LocalGameService&>(host::GameService::Of(*rt).client());
  EXPECT_TRUE(Get<host::BoxCollider2D>("Trains/Star0").enabled());
  // An unselected train's star has its collider off, which leaves the press on it below nothing to
  // hit.
  EXPECT_FALSE(Get<host::BoxCollider2D>("Trains/Star1").enabled());
  PressAt({6.3f, 2.34f});  // train 1's star, while the cart is selected
  Frames(2);
  EXPECT_EQ(service.openScreen(), host::LocalGameService::Screen::None);
  // The cart's star is 2 units below train 1's, the same spacing as the trains.
  PressAt({6.3f, 0.34f});
  Frames(30);
  EXPECT_EQ(service.openScreen(), host::LocalGameService::Screen::Leaderboard);
  EXPECT_EQ(service.openLeaderboard(), "BDRIFTLBD000000001");
}

TEST_F(Trains, AfterTheStartNothingChangesTheTrain) {
  Open(ThreeTrains);
  PressAt({7.3f, -3.6f});
  ASSERT_EQ(logic().clock().state(), Logic::GameState::MenuLocked);
  const int sounds = Sounds();
  Key(host::Key::W);
  rails().Change(true);
  Drag({3, 2}, {3, -1});
  EXPECT_EQ(rails().train, 0);
  EXPECT_EQ(Sounds(), sounds);
}

}  // namespace
