/*
 * Runs the Box2D world and keeps it matched to the object tree. A collider hangs on the nearest
 * live body at or above its object, or else on a static body shared by that object's colliders. A
 * step pulls the game's moves into Box2D, rebuilds the affected colliders and syncs the joints;
 * then it simulates, pushes body poses back to the transforms and delivers the recorded contacts.
 * Stamps and remembered poses tell the game's moves from those the simulation wrote.
 */
#include "Host/Physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <utility>

#include "Host/Core/Fields.h"
#include "Host/Core/Runtime.h"
#include "Host/Physics/Collider2D.h"
#include "Host/Physics/Joint2D.h"
#include "Host/Physics/PhysicsMath.h"
#include "Host/Physics/Rigidbody2D.h"
#include "Host/Physics/ShapeSink.h"
#include "Host/Physics/StaticHost.h"

namespace host {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

template <class T>
void EraseOne(std::vector<T*>& v, const T* item) {
  // Erasing keeps the order of the remaining items, and an absent item is ignored.
  const auto it = std::find(v.begin(), v.end(), item);
  if (it != v.end()) v.erase(it);
}

// A collider that is about to go anyway (its object is being destroyed or deactivated) is not
// worth attaching anew.
bool Staying(const Collider2D& c) {
  return c.isActiveAndEnabled() && c.gameObject().activeInHierarchy() && !c.gameObject().destroyed();
}
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
  // Box2D keeps bare pointers to the listener and the filter. Both members are declared before
  // world_, so they are destroyed after it.
  world_->SetContactListener(&contacts_);
  world_->SetContactFilter(&layers_);
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
  if (!runtime.collisions().is_null()) layers_.Load(runtime.collisions(), runtime.ScenesFile(), runtime, runtime.log());
}

PhysicsWorld::~PhysicsWorld() {
  // A transform may outlive this world and must not be left reporting to a dead watcher.
  for (StaticHost& h : hosts_) h.transform->SetWatcher(nullptr);
}

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
  if (PhysicsWorld* w = runtime.GetSubsystem<PhysicsWorld>()) return *w;
  return runtime.AddSubsystem(std::make_unique<PhysicsWorld>(runtime));
}

// ---- settings and queries --------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  layers_.Set(a, b, collide);
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

std::vector<Collider2D*> PhysicsWorld::CollidersAt(Vec2 point, uint32_t layerMask) const {
  struct Query : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
      auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      const int layer = c->gameObject().layer();
      // The range check comes first because shifting a 32-bit mask by a negative count or by more
      // than 31 is undefined. Returning true lets the query go on.
      if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) return true;
      // The query only matches bounding boxes, so the shape itself is tested here. A collider with
      // several fixtures can be reported more than once, hence the search.
      if (!f->TestPoint(p) || std::find(found.begin(), found.end(), c) != found.end()) return true;
      found.push_back(c);
      return true;
    }
  } q;
  q.p = ToB2(point);
  q.mask = layerMask;
  b2AABB box;
  box.lowerBound = q.p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = q.p + b2Vec2(b2_linearSlop, b2_linearSlop);
  world_->QueryAABB(&q, box);
  // Colliders that tie on layer and depth stay in the order the query found them.
  std::stable_sort(q.found.begin(), q.found.end(), [](const Collider2D* x, const Collider2D* y) {
    const int lx = x->gameObject().layer(), ly = y->gameObject().layer();
    if (lx != ly) return lx < ly;
    return x->transform().position().z < y->transform().position().z;
  });
  return q.found;
}

// ---- bodies ----------------------------------------------------------------------------------

Rigidbody2D* PhysicsWorld::NearestBody(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body()) return rb;
  return nullptr;
}

// The body's Box2D body must exist by now, or NearestBody would pass over it. Colliders that sit
// under a nearer live body keep that one, since Reattach is not forced.
void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  bodies_.push_back(&rb);
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
    if (c->isActiveAndEnabled()) Reattach(*c, false);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  b2Body* body = rb.body_;
  if (!body) return;
  // Box2D takes the joints with the body; their components must not keep pointers to them.
  for (Joint2D* j : joints_)
    if (j->joint_ && (j->joint_->GetBodyA() == body || j->joint_->GetBodyB() == body)) j->Release();
  // A copy, because each Detach erases its collider from rb.colliders_. The list is needed again
  // below to find the riders a new place.
  const std::vector<Collider2D*> riders = rb.colliders_;
  for (Collider2D* c : riders) Detach(*c);
  world_->DestroyBody(body);
  // Must be null before the riders attach again: NearestBody then skips this body and finds one
  // further up, or none.
  rb.body_ = nullptr;
  EraseOne(bodies_, &rb);
  for (Collider2D* c : riders)
    if (Staying(*c)) Attach(*c);
}

void PhysicsWorld::PullBody(Rigidbody2D& rb, std::vector<Collider2D*>& moved) {
  const Transform& t = rb.transform();
  if (!rb.written_.Matches(t)) {
    // The game moved the object since the last step: the body goes there.
    const Affine& m = t.localToWorld();
    rb.body_->SetTransform(ToB2(m.Translation().xy()), Radians(m.RotationDegrees()));
    rb.body_->SetAwake(true);
    rb.written_ = TransformStamp::Of(t);
    // Read back from Box2D rather than taken from the matrix, so that PushBody compares against
    // exactly what the body holds and does not take rounding for motion.
    rb.pushedPosition_ = FromB2(rb.body_->GetPosition());
    rb.pushedAngle_ = rb.body_->GetAngle();
    const Vec3 scale = m.Scale();
    if (scale != rb.colliderScale_) {
      rb.colliderScale_ = scale;
      // Only colliders on the body's own object are added here; those on objects below are judged
      // by their placement in the next loop.
      for (Collider2D* c : rb.colliders_)
        if (&c->gameObject() == &rb.gameObject()) moved.push_back(c);
    }
  }
  // Colliders on objects below the body ride on it as long as they keep their place on it.
  for (Collider2D* c : rb.colliders_)
    if (&c->gameObject() != &rb.gameObject() &&
        !NearAffine(RelativeTo(t.localToWorld(), c->transform().localToWorld()), c->placement_))
      moved.push_back(c);
}

void PhysicsWorld::PushBody(Rigidbody2D& rb) {
  const b2Body& body = *rb.body_;
  const Vec2 p = FromB2(body.GetPosition());
  const float angle = body.GetAngle();
  // An exact comparison: a body that did not move leaves its transform untouched, and with it the
  // stamp.
  if (p == rb.pushedPosition_ && angle == rb.pushedAngle_) return;
  Transform& t = rb.transform();
  // At the root the depth is the local one: no need to rebuild the matrix the last write made stale.
  const float z = t.parent() ? t.position().z : t.localPosition().z;
  t.SetPosition(Vec3(p, z));
  t.SetRotation(Degrees(angle));
  // Stamped after the writes, so the next PullBody does not mistake them for a move by the game.
  rb.written_ = TransformStamp::Of(t);
  rb.pushedPosition_ = p;
  rb.pushedAngle_ = angle;
}

// ---- colliders -------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D& c) { Attach(c); }

void PhysicsWorld::RemoveCollider(Collider2D& c) { Detach(c); }

void PhysicsWorld::Reattach(Collider2D& c, bool force) {
  // Also holds for a collider on a static host: rigidbody_ and the nearest body are then both
  // null, and it stays where it is.
  if (!force && c.body_ && NearestBody(c.gameObject()) == c.rigidbody_) return;
  Detach(c);
  if (Staying(c)) Attach(c);
}

void PhysicsWorld::Attach(Collider2D& c) {
  if (Rigidbody2D* rb = NearestBody(c.gameObject())) {
    c.rigidbody_ = rb;
    rb->colliders_.push_back(&c);
    Build(c, *rb->body_, RelativeTo(rb->transform().localToWorld(), c.transform().localToWorld()));
    // Box2D recomputes a body's mass when a fixture with density is added, so this follows Build.
    rb->ApplyMass();
    return;
  }
  StaticHost& h = hosts_[HostFor(c.gameObject())];
  c.onHost_ = true;
  h.colliders.push_back(&c);
  // The host body carries position and rotation, so only the rest goes into the shapes: an object
  // at (4, 1), turned 30 degrees and scaled by 2, gives a plain scale of 2.
  Build(c, *h.body, RelativeTo(h.placed, h.placed));
}

void PhysicsWorld::Build(Collider2D& c, b2Body& body, const Affine& placement) {
  b2FixtureDef def;
  def.isSensor = c.isTrigger;
  def.density = 1;
  // The way back from a fixture to its collider, read by the layer filter and by CollidersAt.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  ShapeSink sink(body, placement, def, c.fixtures_);
  c.Shapes(sink);
  if (!sink.problem().empty())
    runtime_.log().Warning(ObjectPath(&c.gameObject()) + ": " + c.componentType().name + ": " + sink.problem() +
                           "; that part of the shape takes part in nothing");
  // Set even when a shape was refused, so a collider without fixtures still counts as attached and
  // is detached in the same way.
  c.body_ = &body;
  c.placement_ = placement;
}

// Does nothing to a collider that is not attached. Fixtures are destroyed through c.body_, so that
// pointer is cleared only afterwards.
void PhysicsWorld::Detach(Collider2D& c) {
  for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
  c.fixtures_.clear();
  c.body_ = nullptr;
  if (Rigidbody2D* rb = c.rigidbody_) {
    c.rigidbody_ = nullptr;
    EraseOne(rb->colliders_, &c);
    rb->ApplyMass();
  }
  if (c.onHost_) {
    c.onHost_ = false;
    const size_t index = hostIndex_.at(&c.gameObject());
    EraseOne(hosts_[index].colliders, &c);
    // A host lives only as long as it has colliders. Releasing one can move another host to a new
    // index.
    if (hosts_[index].colliders.empty()) ReleaseHost(index);
  }
}

size_t PhysicsWorld::HostFor(GameObject& o) {
  if (const auto it = hostIndex_.find(&o); it != hostIndex_.end()) return it->second;
  StaticHost h;
  h.object = &o;
  h.transform = &o.transform();
  h.placed = o.transform().localToWorld();  // clean now: the next change is reported
  o.transform().SetWatcher(this);
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToB2(h.placed.Translation().xy());
  def.angle = Radians(h.placed.RotationDegrees());
  h.body = world_->CreateBody(&def);
  hostIndex_[&o] = hosts_.size();
  hosts_.push_back(std::move(h));
  return hosts_.size() - 1;
}

void PhysicsWorld::ReleaseHost(size_t index) {
  hosts_[index].transform->SetWatcher(nullptr);
  world_->DestroyBody(hosts_[index].body);
  hostIndex_.erase(hosts_[index].object);
  // Fills the gap with the last host to keep the array dense: releasing the first of A, B, C
  // leaves C, B, and C's index becomes 0. Indices and references held from before are no longer
  // valid.
  if (index + 1 != hosts_.size()) {
    hosts_[index] = std::move(hosts_.back());
    hostIndex_[hosts_[index].object] = index;
  }
  hosts_.pop_back();
}

void PhysicsWorld::FollowHost(StaticHost& h, std::vector<Collider2D*>& moved) {
  // Cleared so that the next change is recorded again; reading the matrix below makes the
  // transform clean for that report.
  h.told = false;
  const Affine& m = h.transform->localToWorld();
  if (SameAffine(m, h.placed)) return;
  // An unchanged linear part settles a pure shift cheaply. Otherwise the placements are compared
  // without their rotation: a quarter turn keeps the shape, a scale going from 1 to 2 does not.
  const bool sameShape = (m.a == h.placed.a && m.b == h.placed.b && m.c == h.placed.c && m.d == h.placed.d) ||
                         NearAffine(RelativeTo(m, m), RelativeTo(h.placed, h.placed));
  h.placed = m;
  h.body->SetTransform(ToB2(m.Translation().xy()), Radians(m.RotationDegrees()));
  // A new scale needs new shapes; a body above now takes the colliders over.
  if (!sameShape || NearestBody(*h.object))
    for (Collider2D* c : h.colliders) moved.push_back(c);
}

// Only notes the object; the move is applied in the next Step. The told flag keeps a host from
// being listed again before then.
void PhysicsWorld::TransformChanged(Transform& t) {
  const auto it = hostIndex_.find(&t.gameObject());
  if (it == hostIndex_.end() || hosts_[it->second].told) return;
  hosts_[it->second].told = true;
  // Objects are stored rather than indices, because ReleaseHost may shuffle hosts_ before the list
  // is read. Step skips objects that no longer have a host.
  movedHosts_.push_back(&t.gameObject());
}

// ---- joints ----------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint2D& j) {
  // No Box2D joint is made yet; the next Step does that through Sync.
  j.world_ = this;
  joints_.push_back(&j);
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
  j.Release();
  j.world_ = nullptr;
  EraseOne(joints_, &j);
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::FixedStep() { Step(runtime_.time().fixedDeltaTime()); }

void PhysicsWorld::Step(float seconds) {
  std::vector<Collider2D*> moved;
  for (Rigidbody2D* rb : bodies_) PullBody(*rb, moved);
  // Static hosts are many and rarely move: only those reported moved are looked at.
  for (const GameObject* o : std::exchange(movedHosts_, {}))
    if (const auto it = hostIndex_.find(o); it != hostIndex_.end()) FollowHost(hosts_[it->second], moved);
  // Held back until the loops above are done, because reattaching edits the collider lists and the
  // host array they walk.
  for (Collider2D* c : moved) Reattach(*c, true);
  // Runs after the bodies took their new places, so a new joint is built from the current poses.
  for (Joint2D* j : joints_) j->Sync(*this);
  world_->Step(seconds, kVelocityIterations, kPositionIterations);
  // Box2D judges touching at the start of a step, where the previous step left the bodies. A
  // zero-length step judges it again where this one left them, so the contacts delivered now are
  // those of the bodies' present places: a fast body is told of what it reached a step sooner.
  world_->Step(0, 0, 0);
  // Every body is written before the first contact goes out, so handlers see the transforms of
  // this step on both sides.
  for (Rigidbody2D* rb : bodies_) PushBody(*rb);
  for (const BegunContact& c : contacts_.Take()) Deliver(c);
}

// Tells the side of a first, then that of b. On each side the collider's own object comes before
// the object carrying its body, and one object in both roles is told once.
void PhysicsWorld::Deliver(const BegunContact& contact) {
  // A handler may switch either side off, or free objects; a side that is off takes part in nothing.
  auto bothLive = [&contact] {
    return contact.a && contact.b && contact.a->isActiveAndEnabled() && contact.b->isActiveAndEnabled();
  };
  const bool trigger = contact.trigger;
  auto notify = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& other, Vec2 normal, Vec2 relative) {
    const ContactInfo info{&other->gameObject(), other.get(), self.get(), contact.point, normal, relative};
    const Ref<GameObject> own(&self->gameObject());
    const Ref<GameObject> carrier(self->bodyObject());
    auto call = [&](const Ref<GameObject>& o) {
      // Goes by index and reads the size anew each round, since a handler may add or remove
      // components and so invalidate iterators. Liveness is checked again before each component
      // for the same reason.
      for (size_t i = 0; o && bothLive() && i < o->components().size(); ++i) {
        Component* comp = o->components()[i].get();
        if (!comp->isActiveAndEnabled()) continue;
        if (trigger) comp->OnTriggerEnter(info);
        else comp->OnCollisionEnter(info);
      }
    };
    call(own);
    if (carrier != own) call(carrier);
  };
  if (bothLive()) notify(contact.a, contact.b, contact.normal, contact.relativeVelocity);
  // Seen from b the directions turn round: a normal of (1, 0) arrives as (-1, 0). The check is
  // repeated because handlers on the first side may have ended the contact's validity.
  if (bothLive()) notify(contact.b, contact.a, -contact.normal, -contact.relativeVelocity);
}

}  // namespace host
