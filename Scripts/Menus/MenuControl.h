#pragma once
// What the menu's controls share: the blocker rule, the click sound and the pointer in the world.

#include "Host/Audio/AudioClip.h"
#include "Host/Core/Assets.h"
#include "Host/Core/GameObject.h"
#include "Host/Core/Ref.h"

namespace host {
class Runtime;
}

namespace menu {

/// True while `blocker` is set and active in the scene: an overlay covers the control.
inline bool Blocked(const host::Ref<host::GameObject>& blocker) { return blocker && blocker->activeInHierarchy(); }

/// Plays `clip` once, on top, on the main camera's sound source (nothing without either).
void PlayOnMainCamera(host::Runtime& rt, const host::Asset<host::AudioClip>& clip);

/// The pointer's screen position in the main camera's world (the origin without a camera).
host::Vec3 PointerInWorld(host::Runtime& rt, host::Vec2 screen);

}  // namespace menu
