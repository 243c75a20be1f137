#pragma once
// A runtime with the physics components, helpers to build bodies and colliders, and a component
// that writes down the contacts its object hears of.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Host/Core/ComponentRegistry.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Runtime.h"
#include "Host/Physics/BoxCollider2D.h"
#include "Host/Physics/CircleCollider2D.h"
#include "Host/Physics/EdgeCollider2D.h"
#include "Host/Physics/HingeJoint2D.h"
#include "Host/Physics/PhysicsComponents.h"
#include "Host/Physics/PhysicsWorld.h"
#include "Host/Physics/PolygonCollider2D.h"
#include "Host/Physics/Rigidbody2D.h"
#include "Host/Physics/SliderJoint2D.h"

/// One contact as a component heard it.
struct Heard {
  std::string kind;   // "trigger" or "collision"
  std::string other;  // the other collider's object
  host::ContactInfo info;
};

/// Writes down every contact its object hears of; optionally destroys the other object.
class ContactLog : public host::Component {
  BOGIE_COMPONENT(ContactLog)
 public:
  std::vector<Heard> heard;
  bool destroyOther = false;
  void OnTriggerEnter(const host::ContactInfo& c) override { Note("trigger", c); }
  void OnCollisionEnter(const host::ContactInfo& c) override { Note("collision", c); }
  int Count(const std::string& kind) const {
    int n = 0;
    for (const Heard& h : heard) n += h.kind == kind;
    return n;
  }

 private:
  void Note(const std::string& kind, const host::ContactInfo& c) {
    heard.push_back({kind, c.other->name(), c});
    if (destroyOther) runtime().Destroy(*c.other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : rt(Def()) { rt.log().SetEcho(false); }

  static host::RuntimeDef Def() {
    host::RegisterPhysicsComponents();
    host::ComponentRegistry::Global().Add<ContactLog>();
    host::RuntimeDef def;
    def.contentDir = BOGIE_TEST_DATA "/content";
    return def;
  }

  /// An object at `at` with a body of that type.
  host::Rigidbody2D& Body(const std::string& name, host::Vec2 at,
                          host::Rigidbody2D::BodyType type = host::Rigidbody2D::BodyType::Dynamic) {
    host::GameObject& o = rt.CreateObject(name);
    o.transform().SetPosition(host::Vec3(at));
    auto& rb = o.AddComponent<host::Rigidbody2D>();
    rb.SetBodyType(type);
    return rb;
  }
  /// A box collider on `o`.
  host::BoxCollider2D& Box(host::GameObject& o, host::Vec2 size, bool trigger = false) {
    auto& box = o.AddComponent<host::BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    box.Rebuild();
    return box;
  }
  /// Runs `n` frames of exactly one fixed step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(rt.time().fixedDeltaTime());
  }
  host::PhysicsWorld& world() { return host::PhysicsWorld::Of(rt); }

  host::Runtime rt;
};
