#pragma once

#include <cmath>

namespace host {

/// `x`, or 0 when it has decayed below anything audible. Feedback loops (filters, echoes,
/// reverb) otherwise sink into denormal floats during silences, which are very slow to compute.
inline float Flushed(float x) { return std::fabs(x) < 1e-20f ? 0.0f : x; }

}  // namespace host
