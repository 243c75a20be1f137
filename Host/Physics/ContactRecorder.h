#pragma once
// Collects the contacts that begin during a Box2D step, one per pair of colliders however many
// fixtures of theirs touch, so they can be delivered once the step is over and handlers may
// change the world freely.

#include <box2d/b2_world_callbacks.h>

#include <map>
#include <utility>
#include <vector>

#include "Host/Core/Math.h"
#include "Host/Core/Ref.h"

namespace host {

class Collider2D;

/// One contact that began, as seen from collider `a` (normal from a to b, velocity of b minus a).
struct BegunContact {
  Ref<Collider2D> a, b;
  bool trigger = false;
  Vec2 point{}, normal{}, relativeVelocity{};
};

class ContactRecorder : public b2ContactListener {
 public:
  /// The contacts begun since the last call, oldest first.
  std::vector<BegunContact> Take() { return std::exchange(begun_, {}); }

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  using Pair = std::pair<const Collider2D*, const Collider2D*>;
  static Pair Key(b2Contact* contact);

  std::vector<BegunContact> begun_;
  std::map<Pair, int> touching_;  // touching fixture pairs per collider pair
};

}  // namespace host
