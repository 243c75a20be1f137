// The game scene as the menu starts it: the selected train on the starting preset, driven at its
// speed, the camera fitted to it, and a crash that shows the retry prompt and restarts.

#include <algorithm>
#include <cmath>

#include "Host/Physics/Rigidbody2D.h"
#include "Host/Video/Camera.h"
#include "Host/Video/ParticleSystem.h"
#include "Host/Video/SpriteRenderer.h"
#include "Scripts/Camera/CameraFollow.h"
#include "Scripts/Train/Movement.h"
#include "Scripts/Train/TrainMaxSpeed.h"
#include "Scripts/World/Level/Rail.h"
#include "Scripts/World/Level/RailPreset.h"
#include "tests/train/GameSceneFixture.h"

namespace {

// Starts real runs by train and world, advances them in frames of a sixtieth of a second, and then
// inspects the objects of the scene, mostly found by tag. The parameterised test checks each
// train's speed, bogies and camera, and the others check track coverage, smoke, rail colours and
// the way from a crash to a new run. StartRun throws the previous runtime away, so pointers and
// references into the scene must be fetched again after each call.
struct RunCase {
  int train;
  const char* visual;
  float halfHeight;  // the camera's, on 1920 × 1080 with 12 units ahead at factor 1
};

class Runs : public GameScene, public ::testing::WithParamInterface<RunCase> {};

TEST_P(Runs, TheSelectedTrainRunsOnTheStartingPreset) {
  const RunCase& c = GetParam();
  StartRun(c.train, 0);
  ASSERT_EQ(rt->activeSceneIndex(), 3);
  for (int i = 0; i < 60; ++i) rt->Frame(1.0 / 60);
  Logic& l = logic();
  ASSERT_EQ(l.clock().state(), Logic::GameState::Playing);
  host::GameObject& train = *rt->FindWithTag("Train");
  EXPECT_NE(train.transform().Find(c.visual), nullptr);
  EXPECT_TRUE(train.transform().Find(c.visual)->gameObject().activeSelf());
  const host::Vec2 v = train.GetComponent<host::Rigidbody2D>()->velocity();
  EXPECT_NEAR(std::hypot(v.x, v.y), 6 * l.GetSpeedFactor(), 0.05f);
  ASSERT_TRUE(l.f && l.b);
  EXPECT_EQ(l.f->name(), "Player");
  EXPECT_TRUE(l.f->GetComponent<Movement>()->front);
  EXPECT_FALSE(l.b->GetComponent<Movement>()->front);
  EXPECT_NE(l.f->GetComponent<Movement>()->currentRail.get(), nullptr);
  host::Camera& cam = *host::Camera::main(*rt);
  EXPECT_FLOAT_EQ(cam.orthographicSize, c.halfHeight);
  EXPECT_NEAR(cam.transform().position().x,
              train.transform().position().x + cam.gameObject().GetComponent<CameraFollow>()->margin, 1e-3f);
  EXPECT_NE(rt->FindWithTag("Start"), nullptr);
  EXPECT_NE(rt->FindWithTag("Control"), nullptr);
}

// Views 16, 20 and 24 units wide at 16:9 give half heights of 4.5, 5.625 and 6.75. At factor 1 the
// 12 units ahead are half the width, 8, plus the margin of 4.
INSTANTIATE_TEST_SUITE_P(Trains, Runs,
                         ::testing::Values(RunCase{0, "Double Handcart", 16 / (16.0f / 9) / 2},
                                           RunCase{1, "Steam Locomotive", 20 / (16.0f / 9) / 2},
                                           RunCase{2, "High-Speed Drifter", 24 / (16.0f / 9) / 2}));

TEST_F(GameScene, TheFirstStretchHasItsTrackDrawnFromEdgeToEdge) {
  StartRun(1, 0);
  rt->Frame(1.0 / 60);
  const host::GameObject* start = rt->FindWithTag("Start");
  ASSERT_NE(start, nullptr);
  // The stretches of track, left and right ends in the world, in the order they lie.
  std::vector<std::pair<float, float>> track;
  for (const auto& o : rt->objects()) {
    const auto* r = o->GetComponent<host::SpriteRenderer>();
    if (!r || !r->sprite || r->sprite.name != "rail_track" || !start->transform().IsAncestorOf(&o->transform())) continue;
    const float left = o->transform().position().x;
    // The object's x is taken as the left end of the sprite, and the sprite's size is multiplied
    // by the scale inherited from its parents to get the right end in the world.
    track.emplace_back(left, left + r->sprite->worldSize().x * o->transform().lossyScale().x);
  }
  ASSERT_FALSE(track.empty()) << "the first stretch shows no track";
  // Pairs sort by left end first, which the sweep below relies on: a piece out of order would look
  // like a gap.
  std::sort(track.begin(), track.end());
  const float from = start->transform().position().x;
  const float to = from + start->GetComponent<RailPreset>()->width * start->transform().lossyScale().x;
  EXPECT_NEAR(track.front().first, from, 0.01f);
  float reached = from;
  for (const auto& [left, right] : track) {
    EXPECT_LE(left, reached + 0.01f) << "a gap in the track at x " << reached;
    // Taking the maximum keeps a short piece inside a longer one from pulling the end back: pieces
    // 0 to 4, 1 to 3 and 4 to 8 give 4, 4 and 8, with no gap.
    reached = std::max(reached, right);
  }
  EXPECT_NEAR(reached, to, 0.01f);
}

TEST_F(GameScene, TheLocomotivesSmokeRisesBehindItsChimneyClearOfTheBody) {
  StartRun(1, 0);
  for (int i = 0; i < 120; ++i) rt->Frame(1.0 / 60);
  ASSERT_EQ(logic().clock().state(), Logic::GameState::Playing);
  const host::GameObject& train = *rt->FindWithTag("Train");
  const host::Transform* smoke = train.transform().Find("Steam Locomotive/Smoke");
  const host::Transform* body = train.transform().Find("Steam Locomotive/Body");
  ASSERT_TRUE(smoke && body);
  const auto& particles = smoke->gameObject().GetComponent<host::ParticleSystem>()->particles();
  ASSERT_GT(particles.size(), 5u);
  // The train still runs straight along x: its body is an upright rectangle about its centre.
  const host::Vec3 chimney = smoke->position(), centre = body->position();
  const host::Vec2 half = body->gameObject().GetComponent<host::SpriteRenderer>()->sprite->worldSize() * 0.5f;
  size_t overBody = 0;
  for (const auto& p : particles) {
    EXPECT_LE(p.position.x, chimney.x + 0.05f) << "smoke ahead of the chimney";
    EXPECT_GE(p.position.y, chimney.y - 0.05f) << "smoke sinking below the chimney";
    if (std::fabs(p.position.x - centre.x) < half.x && std::fabs(p.position.y - centre.y) < half.y) ++overBody;
  }
  EXPECT_LE(overBody * 4, particles.size()) << overBody << " of " << particles.size() << " puffs lie over the body";
}

TEST_F(GameScene, TheRailsTakeTheLookOfTheWorldTheyAreLaidIn) {
  // World 3 has to come last, because the credits check after the loop goes on with the runtime
  // that its run leaves behind.
  for (const int world : {0, 3}) {
    StartRun(1, world);
    for (int i = 0; i < 30; ++i) rt->Frame(1.0 / 60);
    const host::GameObject* level = rt->FindWithTag("Level");
    ASSERT_NE(level, nullptr);
    const host::GameObject* start = rt->FindWithTag("Start");
    int onStart = 0, laidLater = 0;
    for (const auto& o : rt->objects()) {
      const auto* r = o->GetComponent<host::SpriteRenderer>();
      // Searching backwards from position 0 can match only at the start of the name, so this keeps
      // the sprites whose names begin with "rail_", provided they lie under the level.
      if (!r || !r->sprite || r->sprite.name.rfind("rail_", 0) != 0 || !level->transform().IsAncestorOf(&o->transform()))
        continue;
      // The conditional picks which counter is incremented. Without a start object each rail
      // counts as laid later, and the check on onStart then fails.
      ++(start && start->transform().IsAncestorOf(&o->transform()) ? onStart : laidLater);
      // The mean of the three channels is 1 for white, and a night tint such as 0.5, 0.6, 0.8
      // gives 0.63. Alpha is left out and checked separately, since darkening must not make the
      // rails transparent.
      const float brightness = (r->color.r + r->color.g + r->color.b) / 3;
      if (world == 0) EXPECT_EQ(r->color, (host::Color{1, 1, 1, 1})) << o->name() << ": daylight rails keep their colours";
      else EXPECT_LT(brightness, 0.7f) << o->name() << ": night rails in daylight colours";
      EXPECT_EQ(r->color.a, 1.0f) << o->name();
    }
    // Both counts must be above zero, or a level without rails would pass the colour checks
    // unseen. They also make sure that rails added beyond the starting preset are covered.
    EXPECT_GT(onStart, 0) << "world " << world;
    EXPECT_GT(laidLater, 0) << "world " << world;
  }
  // The credits' line lies in no world: after a night run it keeps its daylight colours.
  rt->LoadSceneNow(4);
  for (int i = 0; i < 3; ++i) rt->Frame(1.0 / 60);
  int credits = 0;
  for (const auto& o : rt->objects()) {
    const auto* r = o->GetComponent<host::SpriteRenderer>();
    // No ancestor is asked for here, so rail sprites anywhere in the credits scene are checked.
    if (!r || !r->sprite || r->sprite.name.rfind("rail_", 0) != 0) continue;
    ++credits;
    EXPECT_EQ(r->color, (host::Color{1, 1, 1, 1})) << o->name() << " in the credits";
  }
  EXPECT_GT(credits, 0);
}

TEST_F(GameScene, ARunEndsInACrashAndSpaceStartsANewOne) {
  StartRun(0, 0);
  // No key held: the line soon reaches a switch the train had to take, or a hazard.
  for (int i = 0; i < 60 * 60 && logic().clock().state() == Logic::GameState::Playing; ++i) rt->Frame(1.0 / 60);
  ASSERT_EQ(logic().clock().state(), Logic::GameState::Lost);
  const auto run = rt->Report()["lastRun"];
  EXPECT_FALSE(run["cause"].is_null());
  EXPECT_GT(run["time"].get<double>(), 0);
  for (int i = 0; i < 60; ++i) rt->Frame(1.0 / 60);
  host::InputEvent e;
  e.type = host::InputEvent::Type::KeyDown;
  e.key = host::Key::Space;
  rt->QueueEvent(e);
  for (int i = 0; i < 5; ++i) rt->Frame(1.0 / 60);
  EXPECT_EQ(rt->activeSceneIndex(), 3);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing);
}

}  // namespace
