// The game's own animation controllers: every file loads, and the menu's button and switch looks
// follow their parameters the way the menu drives them.

#include <gtest/gtest.h>

#include <filesystem>

#include "Host/Animation/Animator.h"
#include "Host/Animation/AnimatorController.h"
#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Video/SpriteRenderer.h"

namespace {

namespace fs = std::filesystem;

// A scene names a controller only when it is loaded, so a broken file that no scene uses yet
// would go unnoticed until the scene that needs it is opened.
TEST(GameControllers, EveryFileLoadsWithTheSpritesItNames) {
  host::RegisterHostComponents();
  host::Runtime rt;
  const fs::path root = fs::path(BOGIE_CONTENT_DIR) / "Animations";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = fs::relative(entry.path(), root).replace_extension().generic_string();
    std::string error;
    EXPECT_TRUE(host::AnimatorController::Find(rt, BOGIE_CONTENT_DIR, name, error)) << error;
    ++files;
  }
  EXPECT_GT(files, 0);
}

class MenuLook : public ::testing::Test {
 protected:
  void Use(const std::string& controller) {
    host::RegisterHostComponents();
    host::GameObject& o = rt.CreateObject("Control");
    anim = &o.AddComponent<host::Animator>();
    o.AddComponent<host::SpriteRenderer>();
    anim->controller = host::AssetLibrary<host::AnimatorController>::Get(rt, controller);
    ASSERT_TRUE(anim->controller) << controller;
    anim->Advance(0);
  }
  // Lets a press look play out: a fraction of a second, a frame at a time.
  void Settle() {
    for (int i = 0; i < 30; ++i) anim->Advance(1.0f / 30);
  }
  host::Runtime rt;
  host::Animator* anim = nullptr;
};

TEST_F(MenuLook, AStepButtonShowsItsPressEvenWhenThePressDisablesIt) {
  Use("Menu/step-up");
  anim->SetBool("hover", true);
  anim->Advance(0);
  EXPECT_EQ(anim->currentState(), "hover");
  // The step that reaches the last train fires "down" and disables the button in the same frame.
  anim->SetTrigger("down");
  anim->SetBool("enabled", false);
  anim->Advance(0);
  EXPECT_EQ(anim->currentState(), "pressed");
  Settle();
  EXPECT_EQ(anim->currentState(), "disabled");
  // A press on the disabled button is refused and used up: it does not play once re-enabled.
  anim->SetTrigger("down");
  anim->Advance(0);
  EXPECT_EQ(anim->currentState(), "refused");
  Settle();
  EXPECT_EQ(anim->currentState(), "disabled");
  anim->SetBool("enabled", true);
  anim->SetBool("hover", false);
  Settle();
  EXPECT_EQ(anim->currentState(), "idle");
}

TEST_F(MenuLook, ASwitchPlaysThePressOnItsOldWayThenShowsTheNewOne) {
  Use("Menu/switch-music");
  EXPECT_EQ(anim->currentState(), "on");
  anim->SetBool("hover", true);
  anim->Advance(0);
  anim->SetTrigger("down");
  anim->SetBool("state", false);
  anim->Advance(0);
  EXPECT_EQ(anim->currentState(), "on-pressed");
  Settle();
  EXPECT_EQ(anim->currentState(), "off-hover");
  // The control pads held on while the second train is locked: the switch stays on, greyed.
  anim->SetBool("state", true);
  anim->SetBool("enabled", false);
  anim->SetBool("hover", false);
  Settle();
  EXPECT_EQ(anim->currentState(), "on-disabled");
  anim->SetTrigger("down");
  Settle();
  EXPECT_EQ(anim->currentState(), "on-disabled");
}

TEST_F(MenuLook, AMenuTrainShowsItsCrewOnceBothHaveBoardedAndItsRunLookOutsideTheMenu) {
  host::RegisterHostComponents();
  struct Train {
    const char* templateName;
    const char* body;
    bool hatch;  // the drifter is boarded through a roof hatch, open while it waits
  };
  for (const Train& t : {Train{"Menu/Cart", "train_handcart", false}, Train{"Menu/Steam", "train_locomotive", false},
                         Train{"Menu/Drifter", "train_drifter", true}}) {
    SCOPED_TRACE(t.templateName);
    host::GameObject* train = rt.Instantiate(rt.LoadTemplate(t.templateName));
    ASSERT_TRUE(train);
    auto* look = train->GetComponent<host::Animator>();
    ASSERT_TRUE(look);
    const auto shown = [&](const char* child) {
      const host::Transform* c = train->transform().Find(child);
      return c && c->gameObject().activeSelf();
    };
    // The train selector parks every train empty; a figure that arrives puts the crew aboard.
    look->SetBool("empty", true);
    look->SetBool("menu", true);
    look->Advance(0);
    EXPECT_FALSE(shown("Crew"));
    EXPECT_EQ(shown("Hatch"), t.hatch);
    // The crew shows aboard only a moment after the first figure arrives: the second figure,
    // still walking up, is not seen in the train before it gets there.
    look->SetBool("empty", false);
    look->Advance(0);
    look->Advance(0.3f);
    EXPECT_FALSE(shown("Crew"));
    look->Advance(0.3f);
    look->Advance(0);
    EXPECT_TRUE(shown("Crew"));
    look->SetBool("menu", false);
    look->Advance(0);
    EXPECT_FALSE(shown("Crew"));
    EXPECT_FALSE(shown("Hatch"));
    // The body is the run's in every look, so the selector's tint of a locked train stays on it.
    EXPECT_EQ(train->GetComponent<host::SpriteRenderer>()->sprite->name, t.body);
  }
}

TEST_F(MenuLook, TheTrainStackLeadsWithTheThreeTrainsAndSlidesTheSelectedOneOntoTheRail) {
  host::RegisterHostComponents();
  host::GameObject* stack = rt.Instantiate(rt.LoadTemplate("Menu/TrainStack"));
  ASSERT_TRUE(stack);
  // The train selector takes the first three children as trains 0-2, and the start control finds
  // the one that leaves by these names.
  const auto& children = stack->transform().children();
  ASSERT_GE(children.size(), 3u);
  const char* names[] = {"cart", "steam", "high_speed"};
  for (size_t t = 0; t < 3; ++t) {
    EXPECT_EQ(children[t]->gameObject().name(), names[t]);
    EXPECT_TRUE(children[t]->gameObject().GetComponent<host::Animator>()) << names[t];
  }
  auto* marks = stack->GetComponent<host::Animator>();
  ASSERT_TRUE(marks);
  for (int t : {1, 2, 0}) {
    marks->SetInteger("train", t);
    marks->Advance(0);
    marks->Advance(0.5f);  // the stack's slide has ended
    // The selected train stands on the world's rail.
    EXPECT_NEAR(children[static_cast<size_t>(t)]->position().y, -0.16f, 1e-4f) << "train " << t;
    for (int m = 0; m < 3; ++m) {
      const host::Transform* mark = stack->transform().Find("Mark" + std::to_string(m));
      ASSERT_TRUE(mark);
      EXPECT_EQ(mark->gameObject().activeSelf(), m == t) << "train " << t << ", mark " << m;
    }
  }
}

}  // namespace
