#pragma once
// An event without arguments that any code may subscribe to: raising it calls every handler, in
// the order they subscribed.

#include "Scripts/Utils/Signal.h"

using GameEvent = Signal<>;
