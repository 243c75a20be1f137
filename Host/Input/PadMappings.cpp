#include "Host/Input/PadMappings.h"

#include <algorithm>
#include <cctype>

namespace host {

namespace {
constexpr std::string_view kPlatformField = "platform:";

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The platform a line is for: what follows its first "platform:" up to the next comma ("" when
// it names none, or names it without closing it).
std::string_view PlatformOf(std::string_view line) {
  const size_t at = line.find(kPlatformField);
  if (at == std::string_view::npos) return {};
  const size_t from = at + kPlatformField.size(), comma = line.find(',', from);
  return comma == std::string_view::npos ? std::string_view{} : line.substr(from, comma - from);
}
}  // namespace

std::vector<std::string> PadMappingLines(std::string_view text, std::string_view platform) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    // SDL stops a mapping at a NUL: a line holding one is not what it says.
    if (line.find('\0') != std::string_view::npos) continue;
    const std::string_view lineFor = PlatformOf(line);
    if (!lineFor.empty() && SameIgnoringCase(lineFor, platform)) lines.emplace_back(line);
  }
  return lines;
}

}  // namespace host
