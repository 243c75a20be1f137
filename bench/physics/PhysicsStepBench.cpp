// One physics step of a world shaped like the game's: a driven train body, two bogies on
// slider joints, two hinges, 200 static rail sensors under the scaled level and 30 hazards.
// Our layer (transform sync, joints, contact delivery) against bare Box2D stepping the same world.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "Host/Core/Runtime.h"
#include "Host/Physics/BoxCollider2D.h"
#include "Host/Physics/HingeJoint2D.h"
#include "Host/Physics/PhysicsWorld.h"
#include "Host/Physics/Rigidbody2D.h"
#include "Host/Physics/SliderJoint2D.h"

namespace {

using host::Vec2;

constexpr Vec2 kLevelScale{2.25f, 1.8125f};
constexpr int kRails = 200, kHazards = 30;
constexpr float kSpeed = 12;       // world units per second, about twice the base speed
constexpr int kStepsPerLeg = 1500; // the train runs out and back within the line
constexpr float kStep = 0.02f;
constexpr Vec2 kTrainStart{10, 0};
constexpr float kHalfTrain = 1.5f;

struct Piece {
  Vec2 local, size;  // in the level's local units
};

std::vector<Piece> Rails() {
  std::vector<Piece> out;
  for (int i = 0; i < kRails; ++i) out.push_back({{static_cast<float>(i), i % 4 == 0 ? 1.0f : 0.0f}, {0.4f, 0.3f}});
  return out;
}
std::vector<Piece> Hazards() {
  std::vector<Piece> out;
  for (int i = 0; i < kHazards; ++i) out.push_back({{6.5f * static_cast<float>(i) + 3, 2}, {0.5f, 0.5f}});
  return out;
}

/// Counts the contacts its object hears of, as the bogies' handlers do.
class ContactCounter : public host::Component {
  BOGIE_COMPONENT(ContactCounter)
 public:
  int heard = 0;
  void OnTriggerEnter(const host::ContactInfo&) override { ++heard; }
};

/// The world built of objects and components, stepped by our layer.
struct LayerWorld {
  host::Runtime rt;
  host::Rigidbody2D* train = nullptr;
  std::vector<ContactCounter*> counters;
  int step = 0;

  LayerWorld() : rt(Def()) {
    host::GameObject& level = rt.CreateObject("Level");
    level.transform().SetLocalScale({kLevelScale.x, kLevelScale.y, 1});
    auto place = [&](const Piece& p, const char* name) {
      host::GameObject& o = rt.CreateObject(name, &level.transform());
      o.transform().SetLocalPosition({p.local.x, p.local.y, 0});
      auto& box = o.AddComponent<host::BoxCollider2D>();
      box.size = p.size;
      box.isTrigger = true;
      box.Rebuild();
    };
    for (const Piece& p : Rails()) place(p, "Rail");
    for (const Piece& p : Hazards()) place(p, "Hazard");
    train = &Body("Train", kTrainStart, {3, 0.8f});
    host::GameObject& rails = rt.CreateObject("Rails");
    for (float side : {1.0f, -1.0f}) {
      host::Rigidbody2D& bogie = Body("Bogie", kTrainStart + Vec2{side * kHalfTrain, 0}, {0.6f, 0.6f});
      counters.push_back(&bogie.gameObject().AddComponent<ContactCounter>());
      auto& slider = rails.AddComponent<host::SliderJoint2D>();
      slider.connectedBody = &bogie;
      slider.anchor = bogie.position();
      slider.limits = {-20, 460};
      auto& hinge = train->gameObject().AddComponent<host::HingeJoint2D>();
      hinge.connectedBody = &bogie;
      hinge.anchor = {side * kHalfTrain, 0};
    }
  }
  static host::RuntimeDef Def() {
    host::RuntimeDef def;
    def.contentDir = "/nonexistent";
    return def;
  }
  host::Rigidbody2D& Body(const char* name, Vec2 at, Vec2 size) {
    host::GameObject& o = rt.CreateObject(name);
    o.transform().SetPosition({at.x, at.y, 0});
    auto& rb = o.AddComponent<host::Rigidbody2D>();
    auto& box = o.AddComponent<host::BoxCollider2D>();
    box.size = size;
    box.isTrigger = true;
    box.Rebuild();
    return rb;
  }
  void Step() {
    const float dir = (step++ / kStepsPerLeg) % 2 == 0 ? 1.0f : -1.0f;
    train->SetVelocity({dir * kSpeed, 0});
    host::PhysicsWorld::Of(rt).FixedStep();
  }
};

/// The same world made directly in Box2D, stepped bare.
struct BareWorld {
  b2World world{b2Vec2(0, 0)};
  b2Body* train = nullptr;
  int step = 0;

  BareWorld() {
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    auto place = [&](const Piece& p) {
      b2BodyDef def;
      def.position.Set(p.local.x * kLevelScale.x, p.local.y * kLevelScale.y);
      b2Body* b = world.CreateBody(&def);
      Sensor(*b, {p.size.x * kLevelScale.x, p.size.y * kLevelScale.y});
    };
    for (const Piece& p : Rails()) place(p);
    for (const Piece& p : Hazards()) place(p);
    train = Body(kTrainStart, {3, 0.8f});
    for (float side : {1.0f, -1.0f}) {
      const Vec2 at = kTrainStart + Vec2{side * kHalfTrain, 0};
      b2Body* bogie = Body(at, {0.6f, 0.6f});
      b2PrismaticJointDef slider;
      slider.Initialize(ground, bogie, b2Vec2(at.x, at.y), b2Vec2(1, 0));
      slider.enableLimit = true;
      slider.lowerTranslation = -20;
      slider.upperTranslation = 460;
      world.CreateJoint(&slider);
      b2RevoluteJointDef hinge;
      hinge.Initialize(train, bogie, b2Vec2(at.x, at.y));
      world.CreateJoint(&hinge);
    }
  }
  static void Sensor(b2Body& b, Vec2 size) {
    b2PolygonShape box;
    box.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef def;
    def.shape = &box;
    def.isSensor = true;
    def.density = 1;
    b.CreateFixture(&def);
  }
  b2Body* Body(Vec2 at, Vec2 size) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x, at.y);
    def.angularDamping = 0.05f;
    b2Body* b = world.CreateBody(&def);
    Sensor(*b, size);
    return b;
  }
  void Step() {
    const float dir = (step++ / kStepsPerLeg) % 2 == 0 ? 1.0f : -1.0f;
    train->SetLinearVelocity(b2Vec2(dir * kSpeed, 0));
    world.Step(kStep, 8, 3);
    world.Step(0, 0, 0);  // contacts judged where the step left the bodies, as the layer has them
  }
};

void BM_LayerStep(benchmark::State& state) {
  LayerWorld w;
  for (auto _ : state) w.Step();
  int heard = 0;
  for (const ContactCounter* c : w.counters) heard += c->heard;
  // The bogies cross a rail sensor every few steps, as in a run.
  state.counters["contacts_per_step"] = heard / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LayerStep)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep(benchmark::State& state) {
  BareWorld w;
  for (auto _ : state) w.Step();
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond);

// Both worlds stepped in turn in the same loop, so the ratio sees the same machine state.
void BM_LayerOverBareRatio(benchmark::State& state) {
  LayerWorld layer;
  BareWorld bare;
  using Clock = std::chrono::steady_clock;
  Clock::duration layerTime{}, bareTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    layer.Step();
    const auto t1 = Clock::now();
    bare.Step();
    const auto t2 = Clock::now();
    layerTime += t1 - t0;
    bareTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["layer_us"] = std::chrono::duration<double, std::micro>(layerTime).count() / n;
  state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / n;
  state.counters["ratio"] = static_cast<double>(layerTime.count()) / static_cast<double>(bareTime.count());
}
BENCHMARK(BM_LayerOverBareRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
