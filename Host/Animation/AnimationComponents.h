#pragma once
// Makes the animator nameable in content, and its controllers.

namespace host {

/// Registers the animator's component class, and the animation controllers (idempotent).
void RegisterAnimationComponents();

}  // namespace host
