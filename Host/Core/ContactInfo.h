#pragma once
// What a component learns about a contact that began, and about a pointer on its collider.

#include "Host/Core/Math.h"

namespace host {

class Component;
class GameObject;

/// A trigger or collision contact that began during the last physics step.
struct ContactInfo {
  GameObject* other = nullptr;        ///< the object of the other collider
  Component* otherCollider = nullptr; ///< the other collider
  Component* collider = nullptr;      ///< this side's collider
  Vec2 point{};                       ///< a world point of the contact (collisions)
  Vec2 normal{};                      ///< contact normal from this side to the other (collisions)
  Vec2 relativeVelocity{};            ///< other's velocity minus this side's at the point
};

/// A pointer (mouse or touch) acting on a collider.
struct PointerEvent {
  Vec2 screen{};     ///< pixels from the bottom-left of the screen
  Vec2 world{};      ///< the same point in the world of the camera that hit the collider
  int pointerId = 0; ///< -1 for the mouse, otherwise the finger id
};

}  // namespace host
