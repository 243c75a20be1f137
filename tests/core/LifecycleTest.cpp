// The order of call points over scene loads, frames, destruction and activation.

#include <gtest/gtest.h>

#include "TestComponents.h"

namespace {

using Lines = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  Lifecycle() : rt(TestRuntimeDef()) {
    Journal::lines().clear();
    rt.AddSceneLoadedListener([](int index) { Journal::lines().push_back("sceneLoaded " + std::to_string(index)); });
  }
  Lines Take() {
    Lines l = std::move(Journal::lines());
    Journal::lines().clear();
    return l;
  }
  host::Runtime rt;
};

TEST_F(Lifecycle, SceneLoadWakesThenNotifiesThenStartsBeforeTheFirstFrame) {
  rt.LoadSceneNow(0);
  // Awake runs on every active object, even for a disabled component; the inactive object gets nothing.
  EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "Disabled.Awake", "sceneLoaded 0"}));
  rt.Frame(0.02);  // exactly one fixed step
  EXPECT_EQ(Take(), (Lines{"A.Start", "A1.Start", "A.FixedUpdate", "A1.FixedUpdate", "A.Update", "A1.Update",
                           "A.LateUpdate", "A1.LateUpdate"}));
  rt.Frame(0.01);  // half a step: no FixedUpdate
  EXPECT_EQ(Take(), (Lines{"A.Update", "A1.Update", "A.LateUpdate", "A1.LateUpdate"}));
  rt.Frame(0.05);  // 0.06 accumulated: three fixed steps
  EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "A.FixedUpdate"), 3);
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrame) {
  rt.LoadSceneNow(0);
  rt.Frame(0.01);
  Take();
  host::Ref<host::GameObject> a = rt.Find("A");
  ASSERT_TRUE(a);
  rt.Destroy(*a);
  EXPECT_TRUE(a);  // still there until the frame ends
  rt.Frame(0.01);  // completes a fixed step
  EXPECT_EQ(Take(), (Lines{"A.FixedUpdate", "A1.FixedUpdate", "A.Update", "A1.Update", "A.LateUpdate",
                           "A1.LateUpdate", "A.OnDisable", "A.OnDestroy",
                           "A1.OnDisable", "A1.OnDestroy"}));
  EXPECT_FALSE(a);
  EXPECT_EQ(rt.Find("A1"), nullptr);
  EXPECT_EQ(rt.objectCount(), 2u);
}

TEST_F(Lifecycle, SceneLoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
  rt.LoadSceneNow(0);
  rt.Frame(0.01);
  rt.DontDestroyOnLoad(*rt.Find("A/A1"));  // marks the root
  Take();
  rt.LoadScene("second");
  EXPECT_EQ(rt.activeSceneIndex(), 0);
  rt.Frame(0.01);  // completes a fixed step
  EXPECT_EQ(Take(), (Lines{"A.FixedUpdate", "A1.FixedUpdate", "A.Update", "A1.Update", "A.LateUpdate",
                           "A1.LateUpdate", "Disabled.OnDestroy",
                           "B.Awake", "B.OnEnable", "sceneLoaded 1"}));
  EXPECT_EQ(rt.activeSceneIndex(), 1);
  EXPECT_NE(rt.Find("A"), nullptr);
  EXPECT_EQ(rt.Find("Off"), nullptr);
  EXPECT_EQ(rt.Find("B")->layer(), 8);
  rt.Frame(0.01);
  EXPECT_EQ(Take(), (Lines{"B.Start", "A.Update", "A1.Update", "B.Update", "A.LateUpdate", "A1.LateUpdate",
                           "B.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsGetNoCallsUntilActivated) {
  rt.LoadSceneNow(0);
  rt.Frame(0.02);
  Take();
  // The name search sees active objects only; the object itself is still there.
  EXPECT_EQ(rt.Find("Off"), nullptr);
  host::GameObject* off = nullptr;
  for (const auto& o : rt.objects())
    if (o->name() == "Off") off = o.get();
  ASSERT_NE(off, nullptr);
  off->SendMessage("Touched");
  off->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"Off.Awake", "Off.OnEnable"}));
  rt.Frame(0.01);
  EXPECT_EQ(Take()[0], "Off.Start");

  // Deactivating a parent stops its children too; reactivating does not wake or start again.
  host::GameObject* a = rt.Find("A");
  a->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A1.OnDisable"}));
  EXPECT_FALSE(rt.Find("A")) << "inactive objects are not found by name";
  rt.Frame(0.02);
  for (const std::string& l : Take()) EXPECT_EQ(l.rfind("Off.", 0), 0u) << l;
  a->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"A.OnEnable", "A1.OnEnable"}));

  // A component enabled later starts then.
  host::GameObject* disabled = rt.Find("Disabled");
  disabled->GetComponent<Journal>()->SetEnabled(true);
  rt.Frame(0.01);
  const Lines l = Take();
  EXPECT_EQ(l[0], "Disabled.OnEnable");
  EXPECT_EQ(l[1], "Disabled.Start");
}

TEST_F(Lifecycle, TimeScaleZeroFreezesTheClockAndTheFixedSteps) {
  rt.LoadSceneNow(0);
  rt.Frame(0.02);
  rt.time().SetTimeScale(0);
  Take();
  const double before = rt.time().time();
  rt.Frame(0.5);
  EXPECT_EQ(rt.time().time(), before);
  EXPECT_EQ(rt.time().deltaTime(), 0.0f);
  EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "A.FixedUpdate"), 0);
  EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "A.Update"), 1);
  // One frame never counts more than the cap.
  rt.time().SetTimeScale(1);
  rt.Frame(10.0);
  EXPECT_FLOAT_EQ(static_cast<float>(rt.time().time() - before), rt.time().maximumDeltaTime());
  EXPECT_EQ(rt.time().frameCount(), 3);
}

TEST_F(Lifecycle, ComponentsAddedAtRunTimeWakeAtOnceAndStartNextFrame) {
  rt.LoadSceneNow(0);
  rt.Frame(0.01);
  Take();
  host::GameObject& made = rt.CreateObject("Made", &rt.Find("A")->transform());
  made.AddComponent<Journal>().label = "Made";  // Awake ran before the label was set
  EXPECT_EQ(Take(), (Lines{"?.Awake", "?.OnEnable"}));
  rt.Frame(0.01);
  EXPECT_EQ(Take(), (Lines{"Made.Start", "A.FixedUpdate", "A1.FixedUpdate", "Made.FixedUpdate", "A.Update",
                           "A1.Update", "Made.Update", "A.LateUpdate", "A1.LateUpdate", "Made.LateUpdate"}));
  // Removing one component leaves the object and its other calls.
  rt.Destroy(*made.GetComponent<Journal>());
  rt.Frame(0.01);
  const Lines l = Take();
  EXPECT_EQ(l.back(), "Made.OnDestroy");
  EXPECT_EQ(made.GetComponent<Journal>(), nullptr);
  EXPECT_NE(rt.Find("A/Made"), nullptr);
}

}  // namespace

namespace {

// A guest that plays a fixed number of frames and notes the events it was handed.
class CountedGuest : public host::FrameGuest {
 public:
  CountedGuest(host::Runtime& shown, int frames, std::vector<host::InputEvent>& seen)
      : shown_(shown), left_(frames), seen_(seen) {}
  bool Frame(double, const std::vector<host::InputEvent>& events) override {
    seen_.insert(seen_.end(), events.begin(), events.end());
    return --left_ > 0;
  }
  host::Runtime& shown() override { return shown_; }

 private:
  host::Runtime& shown_;
  int left_;
  std::vector<host::InputEvent>& seen_;
};

TEST_F(Lifecycle, LentFramesGoToTheGuestWhileTheRuntimeStandsStillAndComeBackAfterIt) {
  rt.LoadSceneNow(0);
  rt.Frame(0.02);
  Take();
  host::Runtime other(TestRuntimeDef());
  std::vector<host::InputEvent> seen, seenNext;
  auto first = std::make_unique<CountedGuest>(other, 3, seen);
  int ended = 0;
  auto next = std::make_unique<CountedGuest>(rt, 1, seenNext);
  rt.LendFrames(std::move(first), [&] {
    ++ended;
    EXPECT_EQ(&rt.shown(), &other) << "the guest stays on screen through the frame it ends";
    rt.LendFrames(std::move(next));  // a second guest may follow at once
  });
  host::InputEvent press;
  press.type = host::InputEvent::Type::KeyDown;
  press.key = host::Key::Up;
  rt.QueueEvent(press);
  const int64_t frames = rt.time().frameCount();
  for (int i = 0; i < 3; ++i) rt.Frame(0.02);
  EXPECT_EQ(Take(), Lines{}) << "the runtime's components waited";
  EXPECT_EQ(rt.time().frameCount(), frames);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].key, host::Key::Up);
  EXPECT_FALSE(rt.input().GetKey(host::Key::Up)) << "the guest's key never reached the runtime";
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(rt.framesLent()) << "the second guest has the frames";
  rt.Frame(0.02);  // the second guest's one frame
  EXPECT_FALSE(rt.framesLent());
  rt.Frame(0.02);
  EXPECT_EQ(&rt.shown(), &rt);
  EXPECT_EQ(rt.time().frameCount(), frames + 1);
  EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "A.Update"), 1);
}

}  // namespace
