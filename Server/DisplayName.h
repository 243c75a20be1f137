#pragma once
// The one rule a display name keeps, on every path that sets one (sign-in, a change of name).

#include <optional>
#include <string>

namespace server {

inline constexpr size_t kShortestName = 3;
inline constexpr size_t kLongestName = 16;

/// Why `name` cannot be a display name, or nothing when it can: 3 to 16 characters of ASCII
/// letters, digits, space, '_', '-' and '.', starting and ending with a letter or digit, no two
/// spaces together. (Uniqueness, regardless of case, is the database's.)
std::optional<std::string> DisplayNameProblem(const std::string& name);

}  // namespace server
