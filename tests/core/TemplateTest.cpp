// Templates: loading by name, copies with remapped references, and content errors.

#include <gtest/gtest.h>

#include "Host/Core/ContentError.h"
#include "Host/Core/ObjectBuilder.h"
#include "TestComponents.h"

namespace {

class Templates : public ::testing::Test {
 protected:
  // TestRuntimeDef registers the component types before the runtime is constructed, so they are
  // known by the time content names them.
  Templates() : rt(TestRuntimeDef()) {}
  host::Runtime rt;

  // The message of the ContentError that loading `scene` raises.
  std::string ErrorOf(const nlohmann::json& scene) {
    try {
      rt.LoadSceneFromJson(scene, "inline.json");
    } catch (const host::ContentError& e) {
      return e.what();
    }
    return "(no error)";
  }
};

TEST_F(Templates, EachCopyReferencesItselfAndOutsideReferencesStay) {
  host::GameObject& pair = rt.LoadTemplate("Pair");
  // A loaded template is a full object tree, but it stays out of the scene; only Instantiate
  // brings a copy in.
  EXPECT_FALSE(pair.inScene());
  host::GameObject& outside = rt.CreateObject("Outside");

  host::GameObject* first = rt.Instantiate(pair);
  host::GameObject* second = rt.Instantiate(pair, {5, 0, 0}, 0);
  // A scene object can be copied too, and its reference outside its own tree stays.
  first->transform().Find("Left")->gameObject().GetComponent<Holder>()->target = &outside;

  for (host::GameObject* copy : {first, second}) {
    SCOPED_TRACE(copy->name());
    EXPECT_EQ(copy->name(), "Pair(Clone)");
    EXPECT_EQ(copy->tag(), "Respawn");
    host::GameObject& left = copy->transform().Find("Left")->gameObject();
    host::GameObject& right = copy->transform().Find("Right")->gameObject();
    const Holder& h = *copy->GetComponent<Holder>();
    // Addresses are compared, because a reference to the template's Left or to the other copy's
    // would have the same name. The root's reference stays inside its copy even in first, where
    // only the Holder on Left was pointed outside.
    EXPECT_EQ(h.target.get(), &left);
    EXPECT_EQ(h.peer.get(), right.GetComponent<Holder>());
    ASSERT_EQ(h.others.size(), 3u);
    EXPECT_EQ(h.others[0].get(), &left);
    EXPECT_EQ(h.others[2].get(), copy);
    // Loading the same name again gives the same object, so its address can be compared. A
    // template reference is shared by the copies and not remapped.
    EXPECT_EQ(h.spawn.root, &rt.LoadTemplate("Spark")) << "template references stay";
    EXPECT_EQ(left.GetComponent<Holder>()->peer.get(), right.GetComponent<Holder>());
    EXPECT_EQ(left.GetComponent<Holder>()->count, 7);
    EXPECT_EQ(right.GetComponent<Holder>()->mood, Holder::Mood::Angry);
    EXPECT_FLOAT_EQ(right.GetComponent<Holder>()->tint.a, 128 / 255.0f);
  }
  // The second copy stands at x = 5, so 6 means that Right keeps its own distance of 1 from the
  // root.
  EXPECT_NEAR(second->transform().Find("Right")->position().x, 6, 1e-5f);
  EXPECT_NEAR(second->transform().Find("Right")->rotation(), 90, 1e-4f);

  // Copying a copy follows the same rule: the target outside the tree stays, while the root's
  // target moves to third's own Left. The name gets one more "(Clone)".
  host::GameObject* third = rt.Instantiate(*first);
  EXPECT_EQ(third->transform().Find("Left")->gameObject().GetComponent<Holder>()->target.get(), &outside);
  EXPECT_EQ(third->GetComponent<Holder>()->target.get(), &third->transform().Find("Left")->gameObject());
  EXPECT_EQ(third->name(), "Pair(Clone)(Clone)");
}

TEST_F(Templates, DumpShowsDeclaredFieldsReadably) {
  host::GameObject* copy = rt.Instantiate(rt.LoadTemplate("Pair"));
  const nlohmann::json dump = host::DumpFields(*copy->GetComponent<Holder>());
  // An object reference is shown as the path from its root, and a template by its name. The 1.5
  // below has an exact binary form, so it compares equal without a tolerance.
  EXPECT_EQ(dump["target"], "Pair(Clone)/Left");
  EXPECT_EQ(dump["spawn"], "Spark");
  EXPECT_EQ(dump["speed"], 1.5);
  EXPECT_EQ(dump["others"].size(), 3u);
}

TEST_F(Templates, ContentErrorsNameTheFileTheObjectTheFieldAndTheFault) {
  struct Case {
    const char* scene;
    const char* message;
  };
  // Nested objects are named by path, as in "R/K", and list entries by index, as in position[2].
  // 1e39 is a valid JSON number but exceeds the largest float. In the "/Q" case, Q stands after R
  // in the list and is still found, so references are resolved after the objects are known. Mood 1
  // lies between the two declared values and is refused, so a range check would not be enough.
  const Case cases[] = {
      {R"({"objects":[{"name":"R","children":[{"name":"K","components":[{"type":"Holder","speed":"fast"}]}]}]})",
       "inline.json: object \"R/K\": Holder.speed: expected a number"},
      {R"({"objects":[{"name":"R","components":[{"type":"Holder","spede":1}]}]})",
       "inline.json: object \"R\": Holder has no field \"spede\""},
      {R"({"objects":[{"name":"R","components":[{"type":"Nope"}]}]})",
       "inline.json: object \"R\": unknown component \"Nope\""},
      {R"({"objects":[{"name":"R","components":[{"type":"Holder","target":"Missing"}]}]})",
       "inline.json: object \"R\": Holder.target: no object at path \"Missing\""},
      {R"({"objects":[{"name":"R","components":[{"type":"Holder","peer":"/Q"}]},{"name":"Q"}]})",
       "inline.json: object \"R\": Holder.peer: object \"/Q\" has no Holder"},
      {R"({"objects":[{"name":"R","components":[{"type":"Holder","count":1.5}]}]})",
       "inline.json: object \"R\": Holder.count: expected a whole number"},
      {R"({"objects":[{"name":"R","components":[{"type":"Holder","spawn":"NoSuch"}]}]})",
       "inline.json: object \"R\": Holder.spawn: template \"NoSuch\" cannot be loaded: "},
      {R"({"objects":[{"name":"R","colour":1}]})", "inline.json: unknown key \"colour\" in an object description"},
      {R"({"objects":[{"name":"R","layer":"Nowhere"}]})",
       "inline.json: object \"R\": \"layer\" must be a layer name or a number from 0 to 31"},
      {R"({"objects":[{"name":"R","children":[{"name":"K","position":[1]}]}]})",
       "inline.json: object \"R/K\": position: expected a list of 2 to 3, not [1]"},
      {R"({"objects":[{"name":"R","scale":[1,"big"]}]})", "inline.json: object \"R\": scale[1]: expected a number, not \"big\""},
      {R"({"objects":[{"name":"R","position":[1,2,1e39]}]})",
       "inline.json: object \"R\": position[2]: the number 1e+39 is beyond the range of a float"},
      {R"({"objects":[{"name":"R","rotation":"left"}]})", "inline.json: object \"R\": rotation: expected a number, not \"left\""},
      {R"({"objects":[{"name":"R","active":1}]})", "inline.json: object \"R\": active: expected true or false, not 1"},
      {R"({"objects":[{"name":"R","layer":40}]})",
       "inline.json: object \"R\": layer: expected a whole number from 0 to 31, not 40"},
      {R"({"things":[]})", "inline.json: a scene is an object with an \"objects\" list"},
      {R"({"objects":[{"name":"R","components":[{"type":"Holder","mood":1}]}]})",
       "inline.json: object \"R\": Holder.mood: expected one of 0 (Calm), 2 (Angry), not 1"},
      {R"({"objects":[{"name":"R","components":[{"type":"Holder","mood":"Sulky"}]}]})",
       "inline.json: object \"R\": Holder.mood: expected one of 0 (Calm), 2 (Angry), not \"Sulky\""},
  };
  for (const Case& c : cases) {
    const std::string got = ErrorOf(nlohmann::json::parse(c.scene));
    // Only the front is compared, since the "NoSuch" message goes on with a reason after its last
    // colon.
    EXPECT_EQ(got.substr(0, std::string(c.message).size()), c.message) << c.scene;
  }
  // All the cases ran on this one runtime, so a zero here shows that none of them left an object
  // behind, whichever step it failed at.
  EXPECT_EQ(rt.objectCount(), 0u) << "a broken scene builds nothing";
}

TEST_F(Templates, AnEnumFieldTakesItsNumberOrItsName) {
  rt.LoadSceneFromJson(nlohmann::json::parse(R"({"objects":[{"name":"N","components":[{"type":"Holder","mood":2}]},
      {"name":"S","components":[{"type":"Holder","mood":"Angry"}]}]})"),
                       "inline.json");
  // The number 2 and the name "Angry" must give the same value. The default is Calm, so a field
  // that was skipped would show.
  EXPECT_EQ(rt.Find("N")->GetComponent<Holder>()->mood, Holder::Mood::Angry);
  EXPECT_EQ(rt.Find("S")->GetComponent<Holder>()->mood, Holder::Mood::Angry);
}

TEST_F(Templates, ABrokenSceneFileLeavesTheRunningSceneAlone) {
  rt.LoadSceneNow(0);
  const size_t before = rt.objectCount();
  // Scene 2 must fail before the running scene is taken down: the object count and the active
  // index are the same as before the call.
  EXPECT_THROW(rt.LoadSceneNow(2), host::ContentError);
  EXPECT_EQ(rt.objectCount(), before);
  EXPECT_EQ(rt.activeSceneIndex(), 0);
  // A template is loaded by name, and a name that climbs to another folder with ".." is refused.
  EXPECT_THROW(rt.LoadTemplate("../Scenes/order"), host::ContentError);
}

TEST_F(Templates, SceneObjectsCanStartFromATemplateAndOverrideIt) {
  rt.LoadSceneFromJson(nlohmann::json::parse(R"({"objects":[
      {"template":"Pair","name":"Mine","position":[3,4],
       "components":[{"type":"Holder","count":42}]}]})"),
                       "inline.json");
  // The object is found under the name given in the scene, which replaces the template's "Pair".
  host::GameObject* mine = rt.Find("Mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->GetComponents<Holder>().size(), 1u) << "the template's component was changed, not doubled";
  EXPECT_EQ(mine->GetComponent<Holder>()->count, 42);
  // The override names only count, so target keeps what the template declared, remapped to this
  // object's own Left.
  EXPECT_EQ(mine->GetComponent<Holder>()->target.get(), &mine->transform().Find("Left")->gameObject());
  // The scene gives two numbers for the position, and the missing z becomes 0.
  EXPECT_EQ(mine->transform().position(), (host::Vec3{3, 4, 0}));
}

}  // namespace
