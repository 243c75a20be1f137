// Contacts: begun during the step, delivered after it to both sides (the collider's object and
// its body's object), filtered by layers, safe to act on in the handlers.

#include <cmath>
#include <filesystem>
#include <fstream>

#include "PhysicsFixture.h"

namespace {

using host::Vec2;

class Contacts : public PhysicsTest {
 protected:
  /// A bogie: a body with a small trigger on a child object, running right at 10 units/s.
  host::Rigidbody2D& Bogie(Vec2 at, int layer = 0, bool trigger = true) {  // its sensor is its first child
    host::Rigidbody2D& rb = Body("Bogie", at);
    host::GameObject& sensor = rt.CreateObject("BogieSensor", &rb.transform());
    sensor.SetLayer(layer);
    Box(sensor, {0.5f, 0.5f}, trigger);
    rb.SetVelocity({10, 0});
    return rb;
  }
  /// A static trigger or wall across the line at x.
  host::GameObject& Gate(const std::string& name, float x, bool trigger, int layer = 0) {
    host::GameObject& g = rt.CreateObject(name);
    g.transform().SetPosition({x, 0, 0});
    g.SetLayer(layer);
    Box(g, {0.5f, 3}, trigger);
    return g;
  }
};

TEST_F(Contacts, PassingThroughATriggerGivesOneBeginToEachSide) {
  host::Rigidbody2D& bogie = Bogie({0, 0});
  auto& bodyLog = bogie.gameObject().AddComponent<ContactLog>();
  auto& sensorLog = bogie.transform().GetChild(0)->gameObject().AddComponent<ContactLog>();
  host::GameObject& rail = Gate("Rail", 3, true);
  auto& railLog = rail.AddComponent<ContactLog>();
  Steps(60);  // through the rail and well past it
  ASSERT_EQ(railLog.heard.size(), 1u);
  EXPECT_EQ(railLog.heard[0].kind, "trigger");
  EXPECT_EQ(railLog.heard[0].other, "BogieSensor");
  // The bogie's side hears of it on the collider's object and on the body's object.
  ASSERT_EQ(sensorLog.heard.size(), 1u);
  ASSERT_EQ(bodyLog.heard.size(), 1u);
  EXPECT_EQ(bodyLog.heard[0].other, "Rail");
  EXPECT_EQ(&bodyLog.heard[0].info.collider->gameObject(), rt.Find("Bogie/BogieSensor"));
  EXPECT_EQ(bodyLog.heard[0].info.otherCollider, rail.GetComponent<host::Collider2D>());
}

TEST_F(Contacts, ACollisionTellsWhereAndHowHardFromEachSide) {
  host::Rigidbody2D& ball = Body("Ball", {0, 0});
  ball.gameObject().AddComponent<host::CircleCollider2D>();
  ball.SetVelocity({10, 0});
  auto& ballLog = ball.gameObject().AddComponent<ContactLog>();
  host::GameObject& wall = Gate("Wall", 3, false);
  auto& wallLog = wall.AddComponent<ContactLog>();
  Steps(30);
  ASSERT_EQ(ballLog.Count("collision"), 1);
  ASSERT_EQ(wallLog.Count("collision"), 1);
  const host::ContactInfo& b = ballLog.heard[0].info;
  const host::ContactInfo& w = wallLog.heard[0].info;
  EXPECT_NEAR(b.point.x, 2.75f, 0.05f);
  EXPECT_NEAR(b.normal.x, 1, 1e-4);   // from the ball to the wall
  EXPECT_NEAR(w.normal.x, -1, 1e-4);  // from the wall to the ball
  EXPECT_NEAR(b.relativeVelocity.x, -10, 1e-3);  // the wall comes at the ball
  EXPECT_NEAR(w.relativeVelocity.x, 10, 1e-3);
}

TEST_F(Contacts, LayersThatDoNotCollideMakeNoContactOfAnyKind) {
  constexpr int kBogies = 8, kRails = 9;
  world().SetLayerCollision(kBogies, kRails, false);
  EXPECT_FALSE(world().LayersCollide(kRails, kBogies));
  EXPECT_TRUE(world().LayersCollide(kBogies, kBogies));
  for (bool trigger : {true, false}) {
    const float y = trigger ? 0 : 10;
    host::Rigidbody2D& bogie = Bogie({0, y}, kBogies, trigger);
    bogie.gameObject().SetName(trigger ? "TriggerBogie" : "SolidBogie");
    auto& log = bogie.transform().GetChild(0)->gameObject().AddComponent<ContactLog>();
    Gate("Rail", 3, trigger, kRails).transform().SetPosition({3, y, 0});
    Gate("Same", 5, trigger, kBogies).transform().SetPosition({5, y, 0});
    Steps(60);
    ASSERT_EQ(log.heard.size(), 1u) << trigger;
    EXPECT_EQ(log.heard[0].other, "Same");
    EXPECT_EQ(log.heard[0].kind, trigger ? "trigger" : "collision");
    EXPECT_GT(bogie.transform().position().x, 3.5f) << "went through the rail";
  }
}

TEST_F(Contacts, ASwitchedMatrixFiltersContactsThatAlreadyExist) {
  host::Rigidbody2D& bogie = Bogie({0, 0});
  bogie.SetVelocity({0, 0});
  host::GameObject& wide = Gate("Wide", 0, true, 3);
  auto& log = wide.AddComponent<ContactLog>();
  Steps(1);
  ASSERT_EQ(log.heard.size(), 1u);
  world().SetLayerCollision(0, 3, false);
  Steps(1);
  world().SetLayerCollision(0, 3, true);
  Steps(2);  // Box2D pairs the proxies again at the end of one step, the contact begins in the next
  EXPECT_EQ(log.heard.size(), 2u);  // the contact was dropped and began again
}

TEST_F(Contacts, ManySegmentsOfOneEdgeStillBeginOnce) {
  host::Rigidbody2D& ball = Body("Ball", {0, 0});
  auto& circle = ball.gameObject().AddComponent<host::CircleCollider2D>();
  circle.isTrigger = true;
  circle.radius = 1;
  circle.Rebuild();
  host::GameObject& fence = rt.CreateObject("Fence");
  auto& edge = fence.AddComponent<host::EdgeCollider2D>();
  edge.points = {{3, -0.2f}, {3, 0}, {3, 0.1f}, {3.05f, 0.2f}};
  edge.Rebuild();
  auto& log = fence.AddComponent<ContactLog>();
  ball.SetVelocity({10, 0});
  Steps(60);
  EXPECT_EQ(log.heard.size(), 1u);
}

/// A hazard that wrecks what touches it: drops a hinge, re-aims a slider, destroys the toucher.
class Wreck : public host::Component {
  BOGIE_COMPONENT(Wreck)
 public:
  host::HingeJoint2D* hinge = nullptr;
  host::SliderJoint2D* slider = nullptr;
  int* hits = nullptr;
  void OnTriggerEnter(const host::ContactInfo& c) override {
    ++*hits;
    hinge->SetEnabled(false);
    slider->angle = 25;
    host::Transform* parent = c.other->transform().parent();
    runtime().Destroy(parent ? parent->gameObject() : *c.other);
  }
};

TEST_F(Contacts, HandlersMayDestroyTheOtherObjectAndChangeJoints) {
  host::Rigidbody2D& train = Body("Train", {-3, 0});
  train.SetVelocity({10, 0});
  host::Rigidbody2D& bogie = Bogie({0, 0});
  auto& hinge = train.gameObject().AddComponent<host::HingeJoint2D>();
  hinge.connectedBody = &bogie;
  hinge.anchor = {3, 0};
  auto& slider = rt.CreateObject("Line").AddComponent<host::SliderJoint2D>();
  slider.connectedBody = &train;
  slider.anchor = {-3, 0};
  slider.limits = {-100, 100};
  host::GameObject& hazard = Gate("Hazard", 3, true);
  int hits = 0;
  auto& wreck = hazard.AddComponent<Wreck>();
  wreck.hinge = &hinge;
  wreck.slider = &slider;
  wreck.hits = &hits;
  // The bogie's own handler destroys the hazard in the same delivery.
  bogie.transform().GetChild(0)->gameObject().AddComponent<ContactLog>().destroyOther = true;
  const host::Ref<host::GameObject> bogieRef(&bogie.gameObject()), hazardRef(&hazard);
  Steps(2);
  EXPECT_TRUE(hinge.isConnected());
  Steps(40);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(bogieRef);
  EXPECT_FALSE(hazardRef);
  EXPECT_FALSE(hinge.isConnected());
  // The re-aimed slider holds the train on the 25 degree line through (-3, 0) from the next step.
  EXPECT_TRUE(slider.isConnected());
  const host::Vec3 p = train.transform().position();
  EXPECT_NEAR(p.y, (p.x + 3) * std::tan(25 * 3.14159265f / 180), 0.01f);
  EXPECT_GT(p.y, 0.5f);
}

TEST_F(Contacts, TheSceneListCanSayWhichLayersIgnoreEachOther) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "physics-layers-test";
  std::filesystem::create_directories(dir / "Scenes");
  std::ofstream(dir / "Scenes" / "scenes.json") << R"({ "scenes": [], "layers": ["Default", "", "", "Rails", "", "", "", "", "Bogies"],
    "collisions": { "ignore": [["Bogies", "Rails"], [8, 8], ["Nowhere", 1], [3], [40, 1]] } })";
  host::RuntimeDef def = Def();
  def.contentDir = dir.string();
  host::Runtime local(def);
  local.log().SetEcho(false);
  host::PhysicsWorld& w = host::PhysicsWorld::Of(local);
  EXPECT_FALSE(w.LayersCollide(3, 8));
  EXPECT_FALSE(w.LayersCollide(8, 8));
  EXPECT_TRUE(w.LayersCollide(3, 3));
  EXPECT_TRUE(w.LayersCollide(0, 1));
  const std::string file = (dir / "Scenes" / "scenes.json").string();
  EXPECT_TRUE(local.log().Contains(file + ": collisions.ignore[2]: unknown layer \"Nowhere\" (a name from \"layers\" or a number 0..31)"));
  EXPECT_TRUE(local.log().Contains(file + ": collisions.ignore[3]: expected a pair of layers, like [\"Water\", \"UI\"]"));
  EXPECT_TRUE(local.log().Contains(file + ": collisions.ignore[4]: unknown layer 40 (a name from \"layers\" or a number 0..31)"));
  std::filesystem::remove_all(dir);
}

}  // namespace
