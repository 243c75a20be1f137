#pragma once
// Makes the physics component classes nameable in content.

namespace host {

/// Registers Rigidbody2D, the four colliders and the two joints with the component registry.
void RegisterPhysicsComponents();

}  // namespace host
