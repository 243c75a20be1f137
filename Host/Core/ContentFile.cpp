#include "Host/Core/ContentFile.h"

#include "Host/Core/CappedFile.h"
#include "Host/Core/ContentError.h"

namespace host {

nlohmann::json ReadContentFile(const std::string& path) {
  return ParseCappedFile(path, kContentFileMostBytes, "a content file",
                         [&](const std::string& text) { return ParseContent(text, path); });
}

nlohmann::json ParseContent(std::string_view text, const std::string& file) {
  // out_of_range derives from exception, so its handler must come first to be reached.
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::out_of_range& e) {
    // The library reports a number such as 1e400 this way, not as a syntax error.
    throw ContentError(file + ": holds a number beyond the range of numbers (" + e.what() + ")");
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(file + ": not valid JSON (" + e.what() + ")");
  }
}

}  // namespace host
