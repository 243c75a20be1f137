#pragma once
// Checked conversions of numbers that come from files or are reported to the outside into whole
// numbers: a value that is not finite or does not fit gives nothing, never a wrapped number.

#include <cmath>
#include <limits>
#include <optional>

namespace host {

/// `value` truncated toward zero, or nothing when it is not finite or does not fit in T.
template <class T>
std::optional<T> TruncatedTo(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::trunc(value);
  const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);  // one past the largest
  const double lowest = std::numeric_limits<T>::is_signed ? -limit : 0.0;
  if (whole < lowest || whole >= limit) return std::nullopt;
  return static_cast<T>(whole);
}

/// `value` rounded to the nearest whole number (halves away from zero), or nothing when it is
/// not finite or does not fit in T.
template <class T>
std::optional<T> RoundedTo(double value) {
  return std::isfinite(value) ? TruncatedTo<T>(std::round(value)) : std::nullopt;
}

}  // namespace host
