// Colliders: shapes in the object's scaled local space, static colliders that follow their
// objects, colliders riding on a body above them, refused shapes, and loading from content.

#include <functional>
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"

namespace {

using host::Vec2;

class Colliders : public PhysicsTest {
 protected:
  /// A preset-like object under a level object scaled as the game's level is.
  host::GameObject& Piece(Vec2 local) {
    level = &rt.CreateObject("Level");
    level->transform().SetLocalScale({2.25f, 1.8125f, 1});
    host::GameObject& piece = rt.CreateObject("Piece", &level->transform());
    piece.transform().SetLocalPosition(host::Vec3(local));
    return piece;
  }
  host::GameObject* level = nullptr;
};

TEST_F(Colliders, ShapesTakeTheObjectsWorldScaleForSizesAndOffsets) {
  struct Probe {
    Vec2 world;
    bool inside;
  };
  struct Case {
    const char* name;
    std::function<void(host::GameObject&)> add;
    std::vector<Probe> probes;
  };
  // The piece sits at local (2, 1), world (4.5, 1.8125); each shape is offset by local (1, 0),
  // world (2.25, 0), so shapes are centred on world (6.75, 1.8125).
  const std::vector<Case> cases = {
      {"box 1 x 1",
       [](host::GameObject& o) {
         auto& c = o.AddComponent<host::BoxCollider2D>();
         c.offset = {1, 0};
         c.Rebuild();
       },
       {{{6.75f + 1.1f, 1.8125f}, true}, {{6.75f + 1.2f, 1.8125f}, false}, {{6.75f, 1.8125f + 0.85f}, true},
        {{6.75f, 1.8125f + 0.95f}, false}}},
      {"circle r 0.5",
       [](host::GameObject& o) {
         auto& c = o.AddComponent<host::CircleCollider2D>();
         c.offset = {1, 0};
         c.Rebuild();
       },
       // The larger scale (2.25) makes the radius 1.125 in both directions.
       {{{6.75f + 1.1f, 1.8125f}, true}, {{6.75f, 1.8125f + 1.1f}, true}, {{6.75f + 1.15f, 1.8125f}, false}}},
      {"triangle",
       [](host::GameObject& o) {
         auto& c = o.AddComponent<host::PolygonCollider2D>();
         c.points = {{0, 0}, {0, 1}, {1, 0}};  // clockwise: either winding is fine
         c.offset = {1, 0};
         c.Rebuild();
       },
       {{{6.75f + 0.2f, 1.8125f + 0.2f}, true}, {{6.75f + 2.0f, 1.8125f + 0.1f}, true},
        {{6.75f + 1.2f, 1.8125f + 1.0f}, false}, {{6.75f - 0.1f, 1.8125f + 0.1f}, false}}},
  };
  for (const Case& c : cases) {
    host::GameObject& piece = Piece({2, 1});
    c.add(piece);
    auto* col = piece.GetComponent<host::Collider2D>();
    for (const Probe& p : c.probes)
      EXPECT_EQ(col->OverlapPoint(p.world), p.inside) << c.name << " at " << p.world.x << ", " << p.world.y;
    rt.Destroy(*level);
    Steps(1);
  }
}

TEST_F(Colliders, AStaticColliderFollowsItsObjectWhenItIsPlacedAfterInstantiation) {
  host::GameObject& piece = Piece({0, 0});
  auto& sensor = Box(piece, {1, 1}, true);
  auto& log = piece.AddComponent<ContactLog>();
  EXPECT_TRUE(sensor.OverlapPoint({0, 0}));
  // The generator places the preset after making it: the collider goes with it at the next step.
  level->transform().SetLocalPosition({20, 0, 0});
  Steps(1);
  EXPECT_FALSE(sensor.OverlapPoint({0, 0}));
  EXPECT_TRUE(sensor.OverlapPoint({20.5f, 0.5f}));

  // A body running along the line meets it where it now stands.
  host::Rigidbody2D& bogie = Body("Bogie", {15, 0});
  Box(bogie.gameObject(), {0.5f, 0.5f}, true);
  bogie.SetVelocity({10, 0});
  Steps(40);
  EXPECT_EQ(log.Count("trigger"), 1);
  // Moved again and looked at before the step (which leaves its matrix fresh): still followed.
  level->transform().SetLocalPosition({30, 0, 0});
  EXPECT_NEAR(piece.transform().position().x, 30, 1e-4);
  piece.transform().SetLocalPosition({1, 0, 0});
  Steps(1);
  EXPECT_TRUE(sensor.OverlapPoint({32.25f + 0.5f, 0.5f}));
  // Moved under another parent.
  host::GameObject& other = rt.CreateObject("Other");
  other.transform().SetLocalPosition({0, 50, 0});
  piece.transform().SetParent(&other.transform(), false);
  Steps(1);
  EXPECT_TRUE(sensor.OverlapPoint({1, 50}));
  piece.transform().SetParent(&level->transform(), false);
  level->transform().SetLocalPosition({20, 0, 0});
  piece.transform().SetLocalPosition({0, 0, 0});
  Steps(1);
  // Scaled anew: the shapes are rebuilt with the new scale.
  level->transform().SetLocalScale({4, 4, 1});
  Steps(1);
  EXPECT_TRUE(sensor.OverlapPoint({21.9f, 1.9f}));
}

TEST_F(Colliders, AColliderBelowABodyRidesOnIt) {
  host::Rigidbody2D& train = Body("Train", {0, 0});
  host::GameObject& nose = rt.CreateObject("Nose", &train.transform());
  nose.transform().SetLocalPosition({2, 0, 0});
  auto& box = Box(nose, {1, 1});
  EXPECT_EQ(box.attachedRigidbody(), &train);
  EXPECT_EQ(box.bodyObject(), &train.gameObject());
  train.SetVelocity({1, 0});
  Steps(50);
  EXPECT_TRUE(box.OverlapPoint({3, 0}));
  EXPECT_FALSE(box.OverlapPoint({2, 0}));
  // The body's mass is its own; the collider only places the centre of mass.
  EXPECT_EQ(train.mass(), 1);
  // The nose moved on the body: its shape follows from the next step.
  nose.transform().SetLocalPosition({4, 0, 0});
  Steps(1);
  EXPECT_TRUE(box.OverlapPoint(nose.transform().position().xy()));
  // Without the body the collider stands on its own, where the object is.
  train.SetEnabled(false);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  EXPECT_TRUE(box.OverlapPoint(nose.transform().position().xy()));
  train.SetEnabled(true);
  EXPECT_EQ(box.attachedRigidbody(), &train);
}

TEST_F(Colliders, DisabledCollidersAndInactiveObjectsTakePartInNothing) {
  host::Rigidbody2D& bogie = Body("Bogie", {0, 0});
  Box(bogie.gameObject(), {0.5f, 0.5f}, true);
  host::GameObject& off = rt.CreateObject("Off");
  off.transform().SetPosition({1, 0, 0});
  Box(off, {0.5f, 2}, true).SetEnabled(false);
  host::GameObject& asleep = rt.CreateObject("Asleep");
  asleep.transform().SetPosition({2, 0, 0});
  Box(asleep, {0.5f, 2}, true);
  asleep.SetActive(false);
  auto& log = bogie.gameObject().AddComponent<ContactLog>();
  bogie.SetVelocity({10, 0});
  Steps(30);
  EXPECT_TRUE(log.heard.empty());
  EXPECT_TRUE(world().CollidersAt({1, 0}).empty());
  EXPECT_TRUE(world().CollidersAt({2, 0}).empty());
}

TEST_F(Colliders, ShapesBox2DCannotTakeAreRefusedWithAMessage) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"Dart", {{0, 0}, {2, 1}, {0, 0.2f}, {-2, 1}}, "not convex"},
      {"Line", {{0, 0}, {1, 0}, {2, 0}}, "no area"},
      {"Pair", {{0, 0}, {1, 0}}, "3 to 8 points"},
  };
  for (const Case& c : cases) {
    host::GameObject& o = rt.CreateObject(c.name);
    auto& poly = o.AddComponent<host::PolygonCollider2D>();
    poly.points = c.points;
    poly.Rebuild();
    EXPECT_FALSE(poly.OverlapPoint({0, 0.1f})) << c.name;
    const std::string& last = rt.log().lines().back();
    EXPECT_NE(last.find(std::string(c.name) + ": PolygonCollider2D: "), std::string::npos) << last;
    EXPECT_NE(last.find(c.reason), std::string::npos) << last;
  }
  host::GameObject& o = rt.CreateObject("Dot");
  auto& edge = o.AddComponent<host::EdgeCollider2D>();
  edge.points = {{1, 1}};
  edge.Rebuild();
  EXPECT_NE(rt.log().lines().back().find("Dot: EdgeCollider2D: an edge needs at least 2 points"), std::string::npos);
}

TEST_F(Colliders, ContentNamesEveryPhysicsClassAndItsFields) {
  const auto scene = nlohmann::json::parse(R"({ "objects": [
    { "name": "Rail", "position": [3, 0], "scale": [2, 1],
      "components": [ { "type": "BoxCollider2D", "size": [1, 0.5], "offset": [0.5, 0], "isTrigger": true } ] },
    { "name": "Bogie", "components": [
      { "type": "Rigidbody2D", "bodyType": 0, "mass": 2, "linearDamping": 0.5, "angularDamping": 1,
        "gravityScale": 0, "velocity": [1, 0] },
      { "type": "CircleCollider2D", "radius": 0.25 },
      { "type": "SliderJoint2D", "connectedBody": ".", "anchor": [0, 0], "angle": 25,
        "limits": { "min": -1.5, "max": 3.3 } } ] },
    { "name": "Train", "position": [-2, 0], "components": [
      { "type": "Rigidbody2D" },
      { "type": "HingeJoint2D", "connectedBody": "/Bogie", "anchor": [2, 0] },
      { "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]] },
      { "type": "EdgeCollider2D", "points": [[0, -1], [1, -1], [2, -2]] } ] } ] })");
  rt.LoadSceneFromJson(scene, "inline.json");
  host::GameObject* rail = rt.Find("Rail");
  host::GameObject* bogie = rt.Find("Bogie");
  ASSERT_TRUE(rail && bogie);
  EXPECT_TRUE(rail->GetComponent<host::BoxCollider2D>()->OverlapPoint({4.9f, 0.2f}));
  auto* rb = bogie->GetComponent<host::Rigidbody2D>();
  EXPECT_EQ(rb->mass(), 2);
  EXPECT_EQ(rb->linearDamping(), 0.5f);
  EXPECT_EQ(rb->gravityScale(), 0);
  auto* slider = bogie->GetComponent<host::SliderJoint2D>();
  EXPECT_EQ(slider->connectedBody.get(), rb);
  EXPECT_EQ(slider->limits, (host::JointLimits{-1.5f, 3.3f}));
  EXPECT_EQ(rt.Find("Train")->GetComponent<host::HingeJoint2D>()->connectedBody.get(), rb);
  Steps(1);
  EXPECT_TRUE(slider->isConnected());
  EXPECT_TRUE(rt.Find("Train")->GetComponent<host::HingeJoint2D>()->isConnected());

  // Limits upside down are refused with the file, the object and the field.
  const auto bad = nlohmann::json::parse(R"({ "objects": [ { "name": "B", "components": [
      { "type": "SliderJoint2D", "limits": [3, 1] } ] } ] })");
  try {
    rt.LoadSceneFromJson(bad, "bad.json");
    ADD_FAILURE() << "loaded";
  } catch (const host::ContentError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
    EXPECT_NE(what.find("limits"), std::string::npos) << what;
    EXPECT_NE(what.find("lower limit is above the upper"), std::string::npos) << what;
  }
}

}  // namespace
