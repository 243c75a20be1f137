// Animation controllers: parameters, transitions, frames, and the messages of bad controllers.

#include <gtest/gtest.h>

#include "Host/Animation/Animator.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Video/SpriteRenderer.h"

namespace {

class Animation : public ::testing::Test {
 protected:
  Animation() {
    host::RegisterHostComponents();
    host::GameObject& o = rt.CreateObject("Lamp");
    rt.CreateObject("Glow", &o.transform());
    renderer = &o.AddComponent<host::SpriteRenderer>();
    anim = &o.AddComponent<host::Animator>();
    anim->controller = host::AssetLibrary<host::AnimatorController>::Get(rt, "test-lamp");
  }
  std::string Shown() const { return renderer->sprite ? renderer->sprite->name : "-"; }
  host::Runtime rt;
  host::SpriteRenderer* renderer;
  host::Animator* anim;
};

TEST_F(Animation, BoolParameterSwitchesToALoopingState) {
  ASSERT_TRUE(anim->controller);
  anim->Advance(0);
  EXPECT_EQ(anim->currentState(), "off");
  EXPECT_EQ(Shown(), "test-lamp_0");
  anim->SetBool("show", true);
  EXPECT_TRUE(anim->GetBool("show"));
  anim->Advance(0.25f);  // enters "blink" at 2 frames a second: still frame 0
  EXPECT_EQ(anim->currentState(), "blink");
  EXPECT_EQ(Shown(), "test-lamp_0");
  // At 2 frames a second a frame lasts 0.5 s, so each of these steps moves on by one: frame 1,
  // then past the last back to 0.
  anim->Advance(0.5f);
  EXPECT_EQ(Shown(), "test-lamp_1");
  anim->Advance(0.5f);  // loops back
  EXPECT_EQ(Shown(), "test-lamp_0");
  anim->SetBool("show", false);
  anim->Advance(0);
  EXPECT_EQ(anim->currentState(), "off");
}

TEST_F(Animation, TriggerFiresOnceAndANonLoopingStateEndsItself) {
  anim->SetTrigger("flash");
  anim->Advance(0);
  EXPECT_EQ(anim->currentState(), "flash");
  anim->Advance(0.1f);
  EXPECT_EQ(anim->currentState(), "flash");  // the trigger was used up, and the frame still shows
  anim->Advance(0.2f);                       // 0.3 s at 4 frames a second: its one frame has ended
  // A further step of no length, so the check holds whether an ended state is left at once or on
  // the following step.
  anim->Advance(0);
  EXPECT_EQ(anim->currentState(), "off");
}

TEST_F(Animation, IntegerConditionsColoursAndUnknownParameters) {
  anim->SetInteger("state", 1);
  anim->Advance(0);
  EXPECT_EQ(anim->currentState(), "up");
  EXPECT_EQ(renderer->color, (host::Color{1, 0.5f, 0, 1}));
  // Names the controller lacks, or of another type, change nothing.
  anim->SetBool("state", false);
  // "show" is a bool, so an integer write to it must be ignored rather than converted.
  anim->SetInteger("show", 3);
  anim->SetTrigger("walk");
  anim->SetBool("dead", true);
  // Still 1, so the bool write to "state" did not overwrite the integer.
  EXPECT_EQ(anim->GetInteger("state"), 1);
  EXPECT_FALSE(anim->GetBool("dead"));
  anim->SetInteger("state", 0);
  anim->Advance(0);
  EXPECT_EQ(anim->currentState(), "off");
}

TEST_F(Animation, StatesShowAndHideChildrenAndTheGameClockDrivesFrames) {
  const auto ctrl = host::AnimatorController::Parse(rt, R"({
    "parameters": { "menu": { "type": "bool" } },
    "states": { "closed": { "active": { "Glow": false } },
                "open": { "frames": ["test-lamp_0", "test-lamp_1"], "frameRate": 10, "active": { "Glow": true } } },
    "start": "closed",
    "transitions": [ { "from": "closed", "to": "open", "when": [["menu", true]] } ] })", "inline.json");
  anim->controller = {"inline", &ctrl};
  anim->Advance(0);
  EXPECT_FALSE(rt.Find("Lamp/Glow"));
  anim->SetBool("menu", true);
  rt.Frame(0.05);  // Update enters "open"
  EXPECT_TRUE(rt.Find("Lamp/Glow"));
  rt.time().SetTimeScale(0);  // the pause freezes animations with the game clock
  rt.Frame(0.5);
  EXPECT_EQ(anim->currentFrame(), 0);
  rt.time().SetTimeScale(1);
  rt.Frame(0.11);
  EXPECT_EQ(anim->currentFrame(), 1);
}

TEST(AnimationFiles, EachFaultNamesTheFileAndThePlace) {
  host::RegisterHostComponents();
  host::Runtime rt;
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"[1]", "bad.json: top level: expected"},
      {R"({"states": {}})", "bad.json: states: expected at least one state"},
      {R"({"parameters": {"x": {"type": "float"}}, "states": {"a": {}}})", "parameter \"x\": unknown type \"float\""},
      {R"({"parameters": {"x": {"type": "int", "default": true}}, "states": {"a": {}}})", "the default true does not suit a int"},
      {R"({"states": {"a": {"frames": ["no-such-sprite"]}}})", "state \"a\": there is no sprite \"no-such-sprite\""},
      {R"({"states": {"a": {"frameRate": 0}}})", "\"frameRate\" must be a positive number"},
      {R"({"states": {"a": {}}, "start": "b"})", "start: names no state: \"b\""},
      {R"({"states": {"a": {}}, "transitions": [{"from": "a", "to": "c"}]})", "transitions[0]: \"to\" names no state"},
      {R"({"states": {"a": {}}, "transitions": [{"from": "a", "to": "a", "when": [["q", true]]}]})", "names no parameter: \"q\""},
      {R"({"parameters": {"n": {"type": "int"}}, "states": {"a": {}}, "transitions": [{"from": "a", "to": "a", "when": [["n", ">=", 1]]}]})",
       "unknown comparison \">=\""},
      {R"({"parameters": {"b": {"type": "bool"}}, "states": {"a": {}}, "transitions": [{"from": "a", "to": "a", "when": [["b", 1]]}]})",
       "does not suit the parameter's type"},
      {"{ nope", "bad.json: not valid JSON"},
      {R"({"states": {"a": {"frameRate": 1e400}}})", "bad.json: holds a number beyond the range of numbers"},  // found by fuzz_animation
  };
  for (const Case& c : cases) {
    try {
      host::AnimatorController::Parse(rt, c.text, "bad.json");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const host::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  std::string error;
  EXPECT_FALSE(host::AnimatorController::Find(rt, BOGIE_CONTENT_DIR, "no-such-controller", error));
  EXPECT_NE(error.find("Animations/no-such-controller.json"), std::string::npos) << error;
}

}  // namespace
