#pragma once
// Four floats worked on at once: the four corners of a quad. Each lane gets the products and
// sums the scalar code would compute for it, in the same order, so the results are the same
// to the last bit with a quarter of the instructions. GCC and Clang both know the extension.

#include <cstdint>

namespace host {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));

/// Four lanes of `f`.
inline Float4 Splat(float f) { return Float4{f, f, f, f}; }

/// Rounds each lane half away from zero to a whole number, through an integer as the scalar
/// `static_cast<int>(f + (f >= 0 ? 0.5f : -0.5f))` does.
inline Float4 RoundHalfAway(Float4 f) {
  // -0.5 with its sign bit cleared where the lane is not below zero.
  const Int4 nonNegative = f >= Splat(0.0f);
  const Int4 half = reinterpret_cast<Int4>(Splat(-0.5f)) ^ (nonNegative & Int4{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN});
  return __builtin_convertvector(__builtin_convertvector(f + reinterpret_cast<Float4>(half), Int4), Float4);
}

}  // namespace host
