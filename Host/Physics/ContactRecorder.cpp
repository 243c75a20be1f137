/*
 * Turns Box2D's contacts between fixtures into one begun record per pair of colliders. touching_
 * counts the live contacts of each pair, raised in BeginContact and lowered in EndContact.
 */
#include "Host/Physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "Host/Physics/Collider2D.h"
#include "Host/Physics/PhysicsMath.h"

namespace host {

namespace {
// Relies on each fixture's user data holding its Collider2D pointer.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
}  // namespace

ContactRecorder::Pair ContactRecorder::Key(b2Contact* contact) {
  const Collider2D* a = ColliderOf(contact->GetFixtureA());
  const Collider2D* b = ColliderOf(contact->GetFixtureB());
  // Ordering by address gives the same key whichever fixture comes first.
  return a < b ? Pair{a, b} : Pair{b, a};
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  // Colliders with several fixtures can touch more than once; only the first contact is recorded.
  if (touching_[Key(contact)]++ > 0) return;
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  BegunContact c;
  c.a = ColliderOf(fa);
  c.b = ColliderOf(fb);
  c.trigger = fa->IsSensor() || fb->IsSensor();
  if (!c.trigger) {
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    const int n = contact->GetManifold()->pointCount;
    b2Vec2 p = m.points[0];
    // Two contact points are reduced to their midpoint.
    if (n > 1) p = 0.5f * (m.points[0] + m.points[1]);
    c.point = FromB2(p);
    c.normal = FromB2(m.normal);
    // This is B's velocity relative to A's at the contact point, spin included.
    c.relativeVelocity = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(p) -
                                fa->GetBody()->GetLinearVelocityFromWorldPoint(p));
  }
  begun_.push_back(std::move(c));
}

void ContactRecorder::EndContact(b2Contact* contact) {
  const auto it = touching_.find(Key(contact));
  // Once the last contact ends the pair is forgotten, so a new touch is recorded again.
  if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
}

}  // namespace host
