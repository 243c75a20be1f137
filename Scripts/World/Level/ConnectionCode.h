#pragma once
// The layout of a set of entering or exit rails as a number 0-3: one rail, two adjacent rails,
// three rails, two rails two apart.

#include <string>
#include <vector>

/// 0 for any count other than 2 or 3; 1 for two rails one row apart; 2 for three; 3 for two otherwise.
inline int ConnectionCode(const std::vector<float>& heights) {
  if (heights.size() == 3) return 2;
  if (heights.size() != 2) return 0;
  const float d = heights[1] - heights[0];
  return (d == 1 || d == -1) ? 1 : 3;
}

/// Suffix of a connection code in the preset library's names: "1", "2", "3", "3o"; empty for another code.
inline std::string ConnectionSuffix(int code) {
  static const char* const suffix[] = {"1", "2", "3", "3o"};
  return code >= 0 && code < 4 ? suffix[code] : "";
}
