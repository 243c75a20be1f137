// The menu's camera and crew: the camera's left edge on the scene's, its pan with the crew sent
// to work, the walk into the train, the train leaving and the run starting in the shown choice.

#include <gtest/gtest.h>

#include <cmath>

#include "Host/Animation/Animator.h"
#include "Host/Physics/Rigidbody2D.h"
#include "Host/Video/Camera.h"
#include "Host/Video/SpriteRenderer.h"
#include "Scripts/Camera/CameraMenu.h"
#include "Scripts/Menus/ClickToStart.h"
#include "Scripts/Menus/MenuBackground.h"
#include "Scripts/Menus/MenuRails.h"
#include "Scripts/Menus/MoveToPoint.h"
#include "tests/menu/MenuFixture.h"

namespace {

using State = MoveToPoint::PlayerMenuState;

// Drives the menu scene through the fixture's keys, presses and drags, then reads back the camera,
// the two figures and the start sign. The helpers look their component up again on each call,
// because Open replaces the whole runtime and a started run replaces the scene. The start sign's
// state ties the later tests together: 0 before a press, 1 while a figure still walks, 2 once both
// are aboard and the train leaves. Time passes only through Frames, Seconds and the input helpers,
// so the order of calls fixes the frame counts.
class Crew : public MenuScene {
 protected:
  MoveToPoint& Figure(const char* who) { return Get<MoveToPoint>(who); }
  ClickToStart& start() { return Get<ClickToStart>("Start"); }
  float CameraX() { return rt->Find("Main Camera")->transform().position().x; }
  static host::Screen Window(int w, int h, host::PixelRect safe = {}) {
    host::Screen s;
    s.width = w;
    s.height = h;
    // A safe area of zero width, the default, stands for the whole window.
    s.safeArea = safe.width > 0 ? safe : host::PixelRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    return s;
  }
};

TEST_F(Crew, TheViewsLeftEdgeIsTheScenesOnEveryScreen) {
  struct Case {
    const char* screen;
    host::Screen s;
    // The size is half the view's height, so half its width is size times aspect: 5 * 16 / 9 =
    // 8.89 puts the left edge at x = 0. With the 120 pixel inset the factor 1 - 240 / 1800 brings
    // that down to 7.70.
    float size, x;
  } cases[] = {
      {"16:9", Window(1920, 1080), 5, 5 * 16.0f / 9},
      {"4:3", Window(1024, 768), 5, 5 * 4.0f / 3},
      {"a portrait phone, zoomed out to 9.4 across", Window(1080, 2340, {0, 102, 1080, 2136}), 4.7f * 2340 / 1080, 4.7f},
      {"a left inset", Window(1920, 1080, {120, 0, 1800, 1080}), 5, 5 * 16.0f / 9 * (1 - 240.0f / 1800)},
  };
  for (const Case& c : cases) {
    Open({}, c.s);
    EXPECT_NEAR(host::Camera::main(*rt)->orthographicSize, c.size, 1e-4f) << c.screen;
    EXPECT_NEAR(CameraX(), c.x, 1e-4f) << c.screen;
    Frames(5);
    EXPECT_NEAR(CameraX(), c.x, 1e-4f) << c.screen << ": the camera rests there";
  }
}

TEST_F(Crew, DraggingSideWaysPansToTheWorkshopWhereTheCrewGoesToWork) {
  Open();
  const float minX = CameraX();
  Drag({16, 3}, {9, 3}, 20);  // the scene pulled left: the camera goes right
  EXPECT_GT(CameraX(), minX * CameraMenu::changeFactor);
  Seconds(2);
  EXPECT_LE(CameraX(), CameraMenu::maxX);
  EXPECT_EQ(Figure("Yellow").state, State::working);
  // The state is checked before the place: these extra seconds leave time for the walk to end.
  Seconds(4);
  EXPECT_NEAR(rt->Find("Yellow")->transform().position().x, 19, 1e-3f) << "at the workshop";
  Drag({5, 3}, {17, 3}, 20);
  Seconds(2);
  EXPECT_FLOAT_EQ(CameraX(), minX) << "never further left than the scene's edge";
  EXPECT_EQ(Figure("Purple").state, State::idle);
}

TEST_F(Crew, FiguresStandingAtTheirPlacesAsTheMenuOpensShowNoStepOfAWalk) {
  contentDir = BOGIE_CONTENT_DIR;  // the game's menu, whose figures stand at their idle points
  Open();
  // Open has already run one frame of the menu, so the first pass sees the figures as that frame
  // left them.
  for (int frame = 0; frame < 3; ++frame) {
    for (const char* who : {"Yellow", "Purple"}) {
      EXPECT_NE(Get<host::Animator>(who).currentState(), "walk") << who << " in frame " << frame + 1;
      EXPECT_FALSE(Figure(who).moving) << who;
    }
    Frames(1);
  }
}

TEST_F(Crew, AFigureWalksAtFiveUnitsASecondAndTheStartWaitsForTheSlower) {
  Open();
  rt->Find("Points/YellowTrain")->transform().SetPosition({-0.5f, -1.2f, 0});  // 7.5 units to the left
  Key(host::Key::Return);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::MenuLocked);
  EXPECT_FALSE(Get<host::SpriteRenderer>("Start").enabled()) << "the start sign goes";
  EXPECT_NEAR(rt->Find("Yellow")->transform().rotation(), 180, 1e-3f) << "turned along its walk";
  EXPECT_TRUE(Get<host::Animator>("Yellow").GetBool("walk"));
  Seconds(1.45f);
  EXPECT_TRUE(Figure("Yellow").moving);
  EXPECT_FALSE(Figure("Purple").moving);
  EXPECT_FALSE(Get<host::SpriteRenderer>("Purple").enabled()) << "aboard";
  EXPECT_EQ(start().state, 1);
  Seconds(0.1f);
  EXPECT_FALSE(Figure("Yellow").moving);
  EXPECT_FALSE(Get<host::Animator>("Yellow").GetBool("walk"));
  EXPECT_FALSE(Figure("Yellow").trainAnims[0]->GetBool("empty")) << "the crew shows in the train";
  EXPECT_EQ(start().state, 2);
}

TEST_F(Crew, TheTrainLeavesAndTheRunStartsInTheShownWorldAndTrain) {
  Open([](Logic& l) {
    l.progress().Unlock(0, 1); l.progress().Unlock(1, 0); l.progress().Unlock(1, 1);
  });
  Key(host::Key::W);
  Key(host::Key::Up);
  Seconds(0.5f);
  PressAt({7.3f, -3.6f});
  int frames = 0;
  while (start().state != 2 && frames++ < 600) Frames(1);
  ASSERT_EQ(start().state, 2);
  host::GameObject* steam = rt->Find("steam");
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(steam->transform().parent(), nullptr) << "off the stack";
  const float x0 = steam->transform().position().x;
  Seconds(1);
  EXPECT_NEAR(steam->transform().position().x - x0, 5, 0.2f);
  EXPECT_NEAR(steam->GetComponent<host::Rigidbody2D>()->velocity().x, 5, 1e-3f);
  int more = 0;
  while (rt->activeSceneIndex() == 2 && more++ < 600) Frames(1);
  EXPECT_EQ(rt->activeSceneIndex(), 3);
  EXPECT_GT(more + 60, 2 * 60) << "a little over 2 s after the train left";
  EXPECT_LT(more + 60, 2 * 60 + 5);
  EXPECT_EQ(logic().GetMode(), 1);
  EXPECT_EQ(logic().clock().selectedWorld(), 1);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing);
}

TEST_F(Crew, ASecondPressAndABlockedPressDoNothing) {
  Open();
  Any("StorePanel")->SetActive(true);
  Key(host::Key::Return);
  PressAt({7.3f, -3.6f});
  EXPECT_EQ(start().state, 0) << "the store panel is open over the menu";
  Any("StorePanel")->SetActive(false);
  Key(host::Key::Return);
  EXPECT_EQ(start().state, 1);
  Seconds(1.5f);  // aboard, the train leaving, the menu still shown
  // The start sign is looked up in the menu scene, so the checks below need that scene to be still
  // loaded.
  ASSERT_EQ(rt->activeSceneIndex(), 2);
  const int state = start().state;
  Key(host::Key::Return);
  EXPECT_EQ(start().state, state);
  EXPECT_EQ(Figure("Yellow").state, State::train);
  Figure("Yellow").SetState(State::idle);
  EXPECT_EQ(Figure("Yellow").state, State::train) << "a boarded figure stays aboard";
}

}  // namespace
