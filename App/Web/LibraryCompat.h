#pragma once
// Included before every source of the web build: the parts of C++20 the game uses that the C++
// library of Debian's Emscripten (3.1.6) lacks, built from what its compiler has.

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace std {
#if !defined(__cpp_lib_bit_cast)
/// The bytes of `from` read as a `To` of the same size.
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

#if !defined(__cpp_lib_to_chars)
/// A decimal number (fixed or scientific, "inf", "nan") at the start of [first, last), as
/// from_chars reads it: no leading blank, no '+', no hexadecimal.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  if (first == last || isspace(static_cast<unsigned char>(*first)) || *first == '+') return {first, errc::invalid_argument};
  const string text(first, last);
  const size_t digits = text[0] == '-' ? 1 : 0;
  if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
    value = 0;
    return {first + digits + 1, errc()};
  }
  char* end = nullptr;
  const double parsed = strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  value = parsed;
  return {first + (end - text.c_str()), errc()};
}

/// `value` in the fewest digits that read back to it as a `Number` ("0.02", "1e-30", "nan"),
/// as to_chars writes a float or a double (a large one in the exponent form).
template <class Number>
to_chars_result ShortestChars(char* first, char* last, Number value) {
  char text[40];
  for (int digits = 1; digits <= 17; ++digits) {
    snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (static_cast<Number>(strtod(text, nullptr)) == value) break;
  }
  const size_t length = strlen(text);
  if (length > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
  memcpy(first, text, length);
  return {first + length, errc()};
}
inline to_chars_result to_chars(char* first, char* last, double value) { return ShortestChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, float value) { return ShortestChars(first, last, value); }
#endif
}  // namespace std
