// The autopilot in the real game scene: it sees only what the camera shows, steers by the keys a
// player holds, and carries each train through the first world's forty seconds.

#include <gtest/gtest.h>

#include "Host/Video/Camera.h"
#include "Scripts/Autopilot/Autopilot.h"
#include "Scripts/Logic.h"
#include "Scripts/World/Level/Rail.h"
#include "tests/support/GameRuntime.h"

namespace {

// Plays the real game scene with the autopilot on, from a fixed seed and at a fixed 60 frames a
// second. One test compares what LineView reports with the camera's right edge; the other plays
// each train in turn and reads the recorded input to see which keys were used. This helper sets
// the launch values before the scene is loaded, and each call gives a new runtime.
std::unique_ptr<host::Runtime> PilotedRun(int train, uint64_t seed) {
  host::RuntimeDef def;
  def.seed = seed;
  def.launch = {{"train", train}, {"world", 0}, {"autopilot", 1}};
  auto rt = MakeGameRuntime(def);
  rt->LoadSceneNow(SceneIndex::game);
  return rt;
}

TEST(Autopilot, SeesNothingBeyondTheViewThoughTheLineGoesOn) {
  auto rt = PilotedRun(1, 3);
  for (int frame = 0; frame < 300; ++frame) rt->Frame(1.0 / 60);
  LineView view;
  ASSERT_TRUE(view.Look(*rt, *rt->FindWithTag("Level")));
  const host::Camera& cam = *host::Camera::main(*rt);
  // The orthographic size is half the view's height, so times the aspect it is half the width.
  EXPECT_NEAR(view.right, cam.transform().position().x + cam.orthographicSize * cam.aspect(), 1e-3f);
  ASSERT_FALSE(view.pieces.empty());
  for (const SeenPiece& p : view.pieces) EXPECT_LE(p.at.x, view.right);
  // A hazard counts as seen once its left edge is in view, while a piece goes by its position.
  for (const SeenHazard& h : view.hazards) EXPECT_LE(h.at.x - h.half.x, view.right);
  float furthest = 0;
  for (const auto& o : rt->objects())
    if (o->GetComponent<Rail>()) furthest = std::max(furthest, o->transform().position().x);
  // Without line beyond the view, the checks above would pass even if nothing were left out.
  EXPECT_GT(furthest, view.right + 5) << "the line is laid well beyond what the view shows";
}

TEST(Autopilot, SteersByTheSwitchKeysAndCarriesEachTrainThroughTheFirstWorld) {
  for (int train = 0; train < 3; ++train) {
    auto rt = PilotedRun(train, 11);
    Logic& l = *Logic::Find(*rt);
    int keys = 0;
    for (int frame = 0; frame < 60 * 38 && l.clock().state() == Logic::GameState::Playing; ++frame) {
      rt->Frame(1.0 / 60);
      if (!rt->recording()) break;  // the run ended
      for (const host::InputEvent& e : rt->recording()->frames.back().events) {
        EXPECT_TRUE(e.key == host::Key::Up || e.key == host::Key::Down || e.key == host::Key::W || e.key == host::Key::S)
            << "only the switch keys";
        keys += e.type == host::InputEvent::Type::KeyDown;
      }
    }
    EXPECT_EQ(l.clock().state(), Logic::GameState::Playing) << "train " << train << " crashed at " << l.clock().time() << " s";
    EXPECT_GT(keys, 0) << "train " << train;
    const Autopilot::Record& r = rt->FindObjectOfType<Autopilot>()->record();
    EXPECT_GT(r.plans, 100);
    EXPECT_FALSE(r.stuck);
  }
}

}  // namespace
