// The world selector of the menu: the background built from the menu pattern, the eased slide,
// the step buttons and lock, keys, drags, the fall-back after a train change, and the beat.

#include <gtest/gtest.h>

#include <cmath>

#include "Host/Animation/Animator.h"
#include "Host/Video/SpriteRenderer.h"
#include "Scripts/Menus/MenuBackground.h"
#include "Scripts/Menus/MenuRails.h"
#include "Scripts/Menus/SelectorControls.h"
#include "Scripts/World/Background/ParallaxBackground.h"
#include "tests/menu/MenuFixture.h"

namespace {

class Worlds : public MenuScene {
 protected:
  MenuBackground& bg() { return Get<MenuBackground>("Worlds"); }
  bool UpEnabled() { return Get<host::Animator>("WorldUp").GetBool("enabled"); }
  bool DownEnabled() { return Get<host::Animator>("WorldDown").GetBool("enabled"); }
  bool LockShown() {
    const host::GameObject* o = Any("WorldLock");
    return o && o->activeInHierarchy();
  }
  /// Every world reached with the cart.
  static void AllWorlds(Logic& l) {
    for (int w = 0; w < 4; ++w) l.progress().Unlock(0, w);
  }
};

TEST_F(Worlds, ThePatternBecomesTilesOnTheSelectorsOwnLayersWithARailPerWorld) {
  Open();
  MenuBackground& m = bg();
  // The lines below index all four layers, so a wrong count has to end the test here.
  ASSERT_EQ(m.anchors.size(), 4u);
  // 3 columns x 33 rows (row 0 twice); the tree cell has no layer-1 sprite, the empty cell none.
  const size_t perLayer[4] = {3 * 33 - 1, 3 * 33 - 2, 3 * 33 - 1, 3 * 33 - 1};
  for (size_t l = 0; l < 4; ++l) {
    // Layer 0 also holds the four rails, which are taken off before comparing: 98 tiles and 4
    // rails make 102 children.
    EXPECT_EQ(m.anchors[l]->transform().childCount() - (l == 0 ? 4 : 0), static_cast<int>(perLayer[l])) << "layer " << l;
    // A search from the end limited to position 0 finds the text only as a prefix, so any result
    // but 0 means the name does not start with it.
    EXPECT_NE(m.anchors[l]->name().rfind("parallax", 0), 0u) << "the menu's layers are not the game's";
    EXPECT_FALSE(m.anchors[l]->survivesSceneLoad());
  }
  // Column 0, row -1 of the ground layer: local (0.5, -6.5 / 1.8125 - 0.5).
  const host::Transform* first = m.anchors[0]->transform().GetChild(0);
  EXPECT_NEAR(first->localPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(first->localPosition().y, -6.5f / 1.8125f - 0.5f, 1e-5f);
  EXPECT_TRUE(first->gameObject().GetComponent<host::SpriteRenderer>()->enabled());
  EXPECT_NEAR(m.anchors[1]->transform().GetChild(0)->localScale().x, 1.01f / 2.25f, 1e-5f);

  std::vector<float> rails;
  // Rails are told from tiles by the start of their name. They are gathered in child order, which
  // must run from world 0 upwards for the spacing check below to hold.
  for (const host::Transform* c : m.anchors[0]->transform().children())
    if (c->gameObject().name().rfind("Rail", 0) == 0) rails.push_back(c->localPosition().y);
  ASSERT_EQ(rails.size(), 4u) << "k = 3, 11, 19, 27";
  // The spacing is in the layer's local units. Times the scale of 1.8125 it gives about 14.52, the
  // distance the background slides for one world.
  for (size_t n = 1; n < 4; ++n) EXPECT_NEAR(rails[n] - rails[n - 1], 8.01f, 1e-4f);
  EXPECT_NEAR(rails[0] * 1.8125f, -0.16f, 1e-4f) << "world 0's rail stays where the scene put it";
}

TEST_F(Worlds, OpeningOnWorldTwoSlidesThereOnceWithABackwardSwing) {
  Open([](Logic& l) {
    AllWorlds(l);
    l.clock().SetSelectedWorld(2);
  });
  MenuBackground& m = bg();
  EXPECT_EQ(m.world, 2);
  EXPECT_TRUE(m.interpolating);
  EXPECT_EQ(Sounds(), 1);
  EXPECT_LT(m.Inertia(), 0);
  rt->Frame(0.175 - m.t);  // to the middle of the slide, where the ease is at one half
  EXPECT_NEAR(m.currentY, 14.52f, 1e-3f);
  bool negative = true;
  while (m.interpolating) {
    negative = negative && m.Inertia() < 0;
    Frames(1);
  }
  EXPECT_TRUE(negative);
  EXPECT_FLOAT_EQ(m.currentY, 29.04f);
  EXPECT_EQ(m.Inertia(), 0);
  EXPECT_EQ(Sounds(), 1);
  Frames(1);
  for (const auto& p : m.anch) EXPECT_FLOAT_EQ(p->baseY, 29.04f);
  EXPECT_NEAR(m.anchors[0]->transform().position().y, -29.04f, 0.05f) << "the ground layer slid down by two worlds";
}

TEST_F(Worlds, StepsAtTheEndsAndWhileLockedOnlyRefreshOrRemember) {
  Open([](Logic& l) {
    AllWorlds(l);
    l.clock().SetSelectedWorld(3);
  });
  MenuBackground& m = bg();
  Seconds(0.5f);
  const int sounds = Sounds();
  m.Change(true);
  EXPECT_EQ(m.world, 3);
  EXPECT_FALSE(m.interpolating);
  EXPECT_FALSE(UpEnabled());
  EXPECT_FALSE(LockShown()) << "no world above the last";
  EXPECT_TRUE(DownEnabled());

  logic().clock().SetState(Logic::GameState::MenuLocked);
  m.Change(false);
  EXPECT_EQ(m.world, 3);
  EXPECT_FALSE(m.wasUp) << "the request is remembered even when refused";
  logic().clock().SetState(Logic::GameState::Menu);
  for (int w = 3; w > 0; --w) {
    m.Change(false);
    Seconds(0.4f);
  }
  EXPECT_EQ(m.world, 0);
  m.Change(false);
  EXPECT_EQ(m.world, 0);
  EXPECT_FALSE(m.interpolating);
  EXPECT_FALSE(DownEnabled());
  EXPECT_EQ(Sounds(), sounds + 3) << "one sound per step taken";
}

TEST_F(Worlds, ALockedNextWorldDisablesTheButtonAndShowsTheLock) {
  Open([](Logic& l) {
    l.progress().Unlock(0, 1); l.progress().Unlock(0, 2);
    l.clock().SetSelectedWorld(2);
  });
  Seconds(0.5f);
  EXPECT_EQ(bg().world, 2);
  EXPECT_FALSE(UpEnabled());
  EXPECT_TRUE(LockShown());
  Key(host::Key::Up);
  EXPECT_EQ(bg().world, 2);
}

TEST_F(Worlds, ARequestDuringASlideOnlyTurnsTheSwing) {
  Open([](Logic& l) { AllWorlds(l); });
  MenuBackground& m = bg();
  Key(host::Key::Up);
  ASSERT_TRUE(m.interpolating);
  EXPECT_LT(m.Inertia(), 0);
  m.Change(false);  // a button or a drag during the slide
  EXPECT_EQ(m.world, 1);
  EXPECT_GT(m.Inertia(), 0);
  Key(host::Key::Down);  // keys are read only at rest
  Seconds(0.4f);
  // Had the Down key been kept for later, the world would be 0 by now.
  EXPECT_EQ(m.world, 1);
  EXPECT_EQ(m.Inertia(), 0);
}

TEST_F(Worlds, KeysButtonsAndDragsStep) {
  Open([](Logic& l) { AllWorlds(l); });
  MenuBackground& m = bg();
  // Each case continues from the world the last one reached. Dragging down goes up a world and
  // dragging up goes down one, as if the background were pulled by hand.
  struct Case {
    const char* how;
    std::function<void()> act;
    int world;
  } cases[] = {
      {"Up", [&] { Key(host::Key::Up); }, 1},
      {"the up button", [&] { PressAt({8.2f, 2.5f}); }, 2},
      {"the down button", [&] { PressAt({8.2f, -2.5f}); }, 1},
      {"Down", [&] { Key(host::Key::Down); }, 0},
      {"a drag 2.5 down", [&] { Drag({14, 2}, {14, -0.5f}); }, 1},
      {"a drag of exactly 2 up", [&] {
         // Straight to the drag step: a round trip through screen pixels is never exactly 2.
         auto& d = Get<DragToChangeWorld>("WorldDrag");
         // The first call sets where the drag starts and the second moves it by 1 - (-1) = 2.
         // World 1 stays selected, so a step needs more than 2 units.
         d.DragTo({14, -1, 0});
         d.DragTo({14, 1, 0});
         // No release event passes through the input here, so the drag is ended by hand before the
         // next case begins its own.
         d.mouseDown = false;
       }, 1},
      {"a drag 2.5 up", [&] { Drag({14, -1}, {14, 1.5f}); }, 0},
      {"a sideways drag", [&] { Drag({12, 0}, {16, 0.5f}); }, 0},
  };
  for (const Case& c : cases) {
    c.act();
    // Keys are ignored during a slide, so each case must come to rest before the next.
    Seconds(0.4f);
    EXPECT_EQ(m.world, c.world) << c.how;
  }
}

TEST_F(Worlds, ATrainWithOnlyTheFirstWorldFallsBackFromWorldTwo) {
  Open([](Logic& l) {
    AllWorlds(l);
    l.progress().Unlock(1, 0);
    l.clock().SetSelectedWorld(2);
  });
  MenuBackground& m = bg();
  Seconds(0.5f);
  const int sounds = Sounds();
  Get<MenuRails>("Trains").Change(true);
  Frames(1);
  EXPECT_EQ(m.world, 0);
  EXPECT_EQ(m.previousY, 2);
  EXPECT_TRUE(m.interpolating);
  EXPECT_EQ(Sounds(), sounds + 2) << "the train's step and the world's fall-back";
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(m.currentY, 0);
}

TEST_F(Worlds, TheMenuBeatCarriesTheSlide) {
  Open([](Logic& l) { AllWorlds(l); });
  Logic& l = logic();
  for (int i = 0; i < 60; ++i) {
    EXPECT_LE(std::fabs(l.GetMusicGroove(0)), 0.5f);
    Frames(1);
  }
  Key(host::Key::Up);
  MenuBackground& m = bg();
  ASSERT_TRUE(m.interpolating);
  const float sliding = l.GetMusicGroove(0);
  // No frame runs between the two readings, so the beat is the same in both and the slide's share
  // is the only difference. The flag is then set again because Inertia is 0 at rest.
  m.interpolating = false;
  const float resting = l.GetMusicGroove(0);
  m.interpolating = true;
  // Makes sure the swing is large enough for the comparison below to mean something; two zeros
  // would match as well.
  EXPECT_LT(m.Inertia(), -0.1f);
  EXPECT_FLOAT_EQ(sliding - resting, m.Inertia());
}

}  // namespace
