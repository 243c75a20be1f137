#pragma once
// The game's texts that name a control, written with the player's own bindings and device.

#include <string>

#include "Scripts/Controls/Bindings.h"

/// How to steer the two bogies, two lines.
std::string SteeringHint(const Bindings& bindings, ControlDevice device);
/// The prompt under the run clock after a crash ("SPACE TO RETRY", "A TO RETRY", "TAP TO RETRY").
std::string RetryPrompt(const Bindings& bindings, ControlDevice device);
