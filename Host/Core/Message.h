#pragma once
// The argument of a named message: nothing, a bool, an int, a float or a 2-vector.

#include <variant>

#include "Host/Core/Math.h"

namespace host {

/// At most one argument of a named message.
using MessageArg = std::variant<std::monostate, bool, int, float, Vec2>;

}  // namespace host
