/*
 * Reads the file whole into a string, then parses it, turning stream and parser failures into
 * ContentError with the file's name in front.
 */
#include "Host/Core/ContentFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Host/Core/ContentError.h"

namespace host {

nlohmann::json ReadContentFile(const std::string& path) {
  std::error_code ec;
  // Opening a folder as a stream can succeed on some platforms, so it is ruled out first. The
  // error-code form keeps filesystem exceptions from escaping.
  if (std::filesystem::is_directory(path, ec)) throw ContentError(path + ": is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ContentError(path + ": cannot read the file");
  return ParseContent(text.str(), path);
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
