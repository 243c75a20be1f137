#include "Server/DisplayName.h"

namespace server {

namespace {
bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsAllowed(char c) { return IsLetterOrDigit(c) || c == ' ' || c == '_' || c == '-' || c == '.'; }
}  // namespace

std::optional<std::string> DisplayNameProblem(const std::string& name) {
  if (name.size() < kShortestName || name.size() > kLongestName)
    return "a name has " + std::to_string(kShortestName) + " to " + std::to_string(kLongestName) + " characters";
  for (char c : name)
    if (!IsAllowed(c)) return "a name has only letters, digits, spaces, '_', '-' and '.'";
  if (!IsLetterOrDigit(name.front()) || !IsLetterOrDigit(name.back()))
    return "a name starts and ends with a letter or a digit";
  if (name.find("  ") != std::string::npos) return "a name has no two spaces together";
  return std::nullopt;
}

}  // namespace server
