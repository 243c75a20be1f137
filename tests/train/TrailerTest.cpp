// The credits: the crashing train brakes at its zone and breaks up at the next, the good train
// climbs past the wreck, the camera follows the rightmost train up to its stop, the backdrop fades
// to the thanks (the studio, the libraries and their licences), and a key, click or tap goes back
// to the menu.

#include <gtest/gtest.h>

#include <cmath>

#include "Host/Interface/TextMesh.h"
#include "Host/Video/SpriteRenderer.h"
#include "Scripts/Intro/Tandrevel.h"
#include "Scripts/Logic.h"
#include "Scripts/Trailer/CameraTrailer.h"
#include "Scripts/Trailer/GoodTrain.h"
#include "Scripts/Trailer/TrainCrash.h"
#include "Scripts/Train/Movement.h"
#include "Scripts/Train/TrainMaxSpeed.h"
#include "Scripts/Values.h"
#include "Scripts/World/Level/Rail.h"
#include "tests/support/GameRuntime.h"

namespace {

constexpr int kCredits = 4;

class Trailer : public ::testing::Test {
 protected:
  Trailer() : rt(MakeGameRuntime(host::RuntimeDef{})) { rt->LoadSceneNow(kCredits); }
  ~Trailer() override { rt.reset(); }
  TrainCrash& crash() { return *rt->Find("Crash Train")->GetComponent<TrainCrash>(); }
  TrainMaxSpeed& body() { return *rt->Find("Crash Train")->GetComponent<TrainMaxSpeed>(); }
  CameraTrailer& camera() { return *rt->Find("Main Camera")->GetComponent<CameraTrailer>(); }
  Logic& logic() { return *Logic::Find(*rt); }
  int Explosions() {
    int n = 0;
    for (const auto& o : rt->objects()) n += o->name() == "Explosion(Clone)" ? 1 : 0;
    return n;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0 / 60);
  }
  std::unique_ptr<host::Runtime> rt;
};

// Colours that come out of a fade are rarely exact, so each channel may differ by up to 0.001.
bool SameColor(host::Color a, host::Color b) {
  return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
         std::fabs(a.a - b.a) < 1e-3f;
}

TEST_F(Trailer, TheTrainBrakesCrashesAndTheGoodTrainClimbsPastTheWreckWithTheCameraBehind) {
  Frames(1);
  const float fullSpeed = body().maxSpeed;
  float lastCameraX = rt->Find("Main Camera")->transform().position().x;
  bool halfChecked = false;
  // -1 means the train has not crashed yet. From the crash on it counts frames, which gives the
  // fade checks their clock.
  int framesSinceCrash = -1;
  const host::SpriteRenderer& backdrop = *camera().backgroundSprite;
  for (int f = 0; f < 60 * 30; ++f) {
    Frames(1);
    const float x = rt->Find("Main Camera")->transform().position().x;
    // Checked on each of the 1800 frames, because a short jerk backwards would not show in the
    // final position.
    ASSERT_GE(x, lastCameraX - 1e-4f) << "the camera never goes back";
    lastCameraX = x;
    if (crash().broken && !halfChecked && crash().time >= 2.75f) {
      // Frame time steps past 2.75 s by less than a frame: the speed is within a frame's share of half.
      EXPECT_NEAR(body().maxSpeed, fullSpeed / 2, fullSpeed / (60 * TrainCrash::crashTime) + 1e-4f);
      halfChecked = true;
    }
    if (crash().dead && framesSinceCrash < 0) {
      framesSinceCrash = 0;
      EXPECT_TRUE(crash().broken) << "the brake zone comes first";
      EXPECT_TRUE(rt->Find("Good Train")->activeSelf());
      // The crash also turns this piece into a forced upward turn, which takes the good train to
      // the upper rail and past the wreck.
      EXPECT_EQ(rt->Find("Line/r0_12")->GetComponent<Rail>()->type, Rail::RailType::just_up);
    } else if (framesSinceCrash >= 0) {
      // At 60 frames a second the checks below fall at about 1.33 s, 3 s and 4.67 s: just before
      // the fade, at its middle and just after its end.
      ++framesSinceCrash;
      // The fade: the backdrop's colour until 1.5 s, halfway at 3 s, gone from 4.5 s.
      if (framesSinceCrash == 80) {
        EXPECT_TRUE(SameColor(backdrop.color, Values::background));
      } else if (framesSinceCrash == 180) {
        EXPECT_NEAR(backdrop.color.a, 0.5f, 0.02f);
      } else if (framesSinceCrash == 280) {
        EXPECT_TRUE(SameColor(backdrop.color, Values::transparent));
      }
    }
  }
  // The checks inside the loop run only if their moment comes. This and the next assertion fail
  // the test if the train was never braked or never crashed.
  EXPECT_TRUE(halfChecked) << "the train was braked";
  ASSERT_GE(framesSinceCrash, 0) << "the train crashed";
  EXPECT_EQ(Explosions(), 1);
  EXPECT_FLOAT_EQ(body().maxSpeed, 0) << "braked to a stop";
  EXPECT_FALSE(rt->Find("Crash Train")->GetComponent<host::AudioSource>()->isPlaying()) << "the screech is over";
  const host::Vec3 good = rt->Find("Good Front")->transform().position();
  EXPECT_GT(good.x, CameraTrailer::kEndX + 5) << "the good train runs on";
  EXPECT_NEAR(good.y, 1.8125f, 0.05f) << "on the upper rail, past the wreck";
  EXPECT_FLOAT_EQ(lastCameraX, CameraTrailer::kEndX) << "the camera stops at the end of the line";
}

TEST_F(Trailer, WithTheGameWonTheTrainRunsAtTwelveToTheBeatenMusic) {
  logic().progress().SetGameWon(true);
  Frames(1);
  EXPECT_FLOAT_EQ(body().maxSpeed, 12);
  EXPECT_EQ(camera().source->clip().name, "trailer-beaten");
  EXPECT_TRUE(camera().source->isPlaying());
}

TEST_F(Trailer, EachZoneActsOnceAndACrashWithoutBrakingLeavesTheBogiesAtRest) {
  Frames(1);
  TrainCrash& c = crash();
  // Die is called without Break, as if the brake zone had been missed. The second call must not
  // add an explosion.
  c.Die();
  c.Die();
  EXPECT_EQ(Explosions(), 1);
  for (const auto& a : c.boogies) EXPECT_EQ(a->GetInteger("state"), 0);
  for (const auto& m : c.movements) EXPECT_TRUE(m->dead);
  EXPECT_TRUE(rt->Find("Good Train")->activeSelf());
  EXPECT_TRUE(rt->Find("Good Front")->activeSelf());

  const float speed = body().maxSpeed;
  c.Break();
  Frames(30);
  c.Break();  // a second entry must not restart the slow-down from the slowed speed
  // The first Break stores the speed to slow down from. After 30 frames of braking, a second one
  // that stored it again would keep a lower value.
  EXPECT_FLOAT_EQ(c.originalSpeed, speed);
  // Braking sets the two bogies' animators to opposite states, -1 and 1, in place of the 0 left by
  // the crash.
  EXPECT_EQ(c.boogies[0]->GetInteger("state"), -1);
  EXPECT_EQ(c.boogies[1]->GetInteger("state"), 1);
}

TEST_F(Trailer, TheThanksNameTheStudioOfTheSplashTheLibrariesTheirLicencesAndHowToLeave) {
  rt->LoadSceneNow(0);
  // The text is copied into a string, because the splash scene and its components are gone once
  // the credits load.
  const std::string studio = rt->Find("Splash")->GetComponent<Tandrevel>()->text->text;
  rt->LoadSceneNow(kCredits);
  Frames(1);
  std::string thanks;
  for (const host::TextMesh* t : rt->Find("Main Camera/Thanks")->GetComponentsInChildren<host::TextMesh>()) {
    thanks += t->text + "\n";
    // A lower sort key is drawn earlier, so the backdrop covers the text until it fades.
    EXPECT_LT(t->SortKey(), camera().backgroundSprite->SortKey()) << "shown before the backdrop fades: " << t->text;
  }
  // The phrases are searched for in the joined text of all meshes. The newline after each mesh
  // keeps a phrase from matching across two of them.
  for (const std::string& words : {studio, std::string("made with SDL2 and Box2D"), std::string("zlib licence"),
                                   std::string("Sam Lantinga"), std::string("MIT licence"), std::string("Erin Catto"),
                                   std::string("Bitstream Vera licence"), std::string("PRESS SPACE OR CLICK TO RETURN")}) {
    EXPECT_NE(thanks.find(words), std::string::npos) << "missing \"" << words << "\" in:\n" << thanks;
  }
}

struct Leave {
  const char* how;
  host::InputEvent::Type down, up;
  // Pointer and touch events have no key, so those rows hold Key::Count.
  host::Key key;
};

TEST_F(Trailer, AKeyAClickOrATapLeavesForTheMenu) {
  using T = host::InputEvent::Type;
  const Leave ways[] = {
      {"Space", T::KeyDown, T::KeyUp, host::Key::Space},
      {"Escape", T::KeyDown, T::KeyUp, host::Key::Escape},
      {"Return", T::KeyDown, T::KeyUp, host::Key::Return},
      {"a click", T::PointerDown, T::PointerUp, host::Key::Count},
      {"a tap", T::TouchDown, T::TouchUp, host::Key::Count},
  };
  for (const Leave& way : ways) {
    // Each way needs a fresh load, since the one before has already left the credits.
    rt->LoadSceneNow(kCredits);
    Frames(1);
    for (const T type : {way.down, way.up}) {
      host::InputEvent e;
      e.type = type;
      e.key = way.key;
      e.x = e.y = 0.5f;
      rt->QueueEvent(e);
      // Press and release each get a frame of their own, so the game sees both, whichever of the
      // two it acts on.
      Frames(1);
    }
    EXPECT_EQ(rt->activeSceneIndex(), 2) << way.how;
  }
}

}  // namespace
