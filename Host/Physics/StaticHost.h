#pragma once
// The static Box2D body that carries the colliders of an object with no body on it or above it,
// kept where the object is.

#include <vector>

#include "Host/Core/Math.h"

class b2Body;

namespace host {

class Collider2D;
class GameObject;
class Transform;

struct StaticHost {
  GameObject* object = nullptr;        ///< the object whose colliders it carries
  Transform* transform = nullptr;      ///< that object's transform, watched for moves
  b2Body* body = nullptr;              ///< the static body, at the object's position and rotation
  Affine placed;                       ///< the object's world matrix the body was placed by
  bool told = false;                   ///< the object was reported moved since the last step
  std::vector<Collider2D*> colliders;  ///< the live colliders on it
};

}  // namespace host
