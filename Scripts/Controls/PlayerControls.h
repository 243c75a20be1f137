#pragma once
// Where the game's components find the player's controls and the device to name to the player.

#include "Scripts/Controls/Bindings.h"

namespace host {
class Runtime;
}

/// The player's bindings: the controller's, or the game's own in a demo and where a scene runs
/// without a controller.
const Bindings& CurrentBindings(const host::Runtime& rt);
/// The kind of control to name to the player: the pad once it was the last thing pressed, else
/// touch on a phone, else keys.
ControlDevice CurrentDevice(const host::Runtime& rt);
