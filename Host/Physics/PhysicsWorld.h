#pragma once
// The 2D physics world of a runtime: a Box2D world without gravity (the view is from above),
// stepped after FixedUpdate of all components at the fixed step. Before each step it moves
// bodies whose transforms the game changed and static colliders whose objects moved; after it,
// bodies write their transforms and the contacts that began reach the components of both sides.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Host/Core/Math.h"
#include "Host/Core/Subsystem.h"
#include "Host/Core/Transform.h"
#include "Host/Physics/ContactRecorder.h"
#include "Host/Physics/LayerMatrix.h"
#include "Host/Physics/StaticHost.h"

class b2Body;
class b2World;

namespace host {

class Collider2D;
class GameObject;
class Joint2D;
class Rigidbody2D;
class Runtime;

class PhysicsWorld : public Subsystem, private Transform::Watcher {
 public:
  /// A world for `runtime`, with the layer collisions of its scene list.
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The runtime's physics world, added to it on first use.
  static PhysicsWorld& Of(Runtime& runtime);

  /// One step of the runtime's fixed step length.
  void FixedStep() override;
  /// One step of `seconds`: move what the game moved, step, write transforms, deliver contacts.
  void Step(float seconds);

  /// Sets whether layers `a` and `b` collide; existing contacts are filtered again.
  void SetLayerCollision(int a, int b, bool collide);
  /// Whether layers `a` and `b` collide.
  bool LayersCollide(int a, int b) const { return layers_.Collide(a, b); }
  /// The world's gravity (zero unless set).
  Vec2 gravity() const;
  /// Sets the world's gravity.
  void SetGravity(Vec2 g);
  /// The live colliders containing the world point whose layers are in `layerMask`, by layer
  /// (lowest first), then nearest first (smallest world z); each collider once.
  std::vector<Collider2D*> CollidersAt(Vec2 point, uint32_t layerMask = ~0u) const;

  // ---- used by the physics components
  /// The Box2D world.
  b2World& b2world() { return *world_; }
  /// The fixed body in the world frame that slider joints hang on.
  b2Body& ground() { return *ground_; }
  /// A body came alive: it takes over the colliders on its object and below.
  void AddBody(Rigidbody2D& rb);
  /// A body goes: its joints and fixtures go, its colliders join the next body or stand alone.
  void RemoveBody(Rigidbody2D& rb);
  /// A collider came alive.
  void AddCollider(Collider2D& c);
  /// A collider goes.
  void RemoveCollider(Collider2D& c);
  /// Attaches the collider again; without `force` only when its nearest body changed.
  void Reattach(Collider2D& c, bool force);
  /// A joint came alive.
  void AddJoint(Joint2D& j);
  /// A joint goes.
  void RemoveJoint(Joint2D& j);

 private:
  void Attach(Collider2D& c);
  void Detach(Collider2D& c);
  void Build(Collider2D& c, b2Body& body, const Affine& placement);
  size_t HostFor(GameObject& o);
  void ReleaseHost(size_t index);
  void PullBody(Rigidbody2D& rb, std::vector<Collider2D*>& moved);
  void PushBody(Rigidbody2D& rb);
  void FollowHost(StaticHost& h, std::vector<Collider2D*>& moved);
  void TransformChanged(Transform& t) override;
  void Deliver(const BegunContact& c);
  static Rigidbody2D* NearestBody(const GameObject& o);

  Runtime& runtime_;
  LayerMatrix layers_;
  ContactRecorder contacts_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;  // live bodies, in the order they came alive
  std::vector<StaticHost> hosts_;  // watched every step: kept together in memory
  std::unordered_map<const GameObject*, size_t> hostIndex_;
  std::vector<const GameObject*> movedHosts_;  // hosts whose objects were reported moved
  std::vector<Joint2D*> joints_;
};

}  // namespace host
