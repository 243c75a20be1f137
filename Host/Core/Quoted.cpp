#include "Host/Core/Quoted.h"

#include <algorithm>
#include <charconv>

namespace host {

namespace {
bool Control(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}
}  // namespace

std::string Quoted(std::string_view text, size_t limit) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < limit; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (Control(byte) || byte >= 0x80) {
      AppendEscaped(out, byte);
    } else {
      out += static_cast<char>(byte);
    }
  }
  out += '"';
  if (text.size() > limit) out += "...";
  return out;
}

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (Control(static_cast<unsigned char>(c))) AppendEscaped(out, static_cast<unsigned char>(c));
    else out += c;
  }
  return out;
}

std::string ShownPath(std::string_view path) {
  const bool plain = std::all_of(path.begin(), path.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
  return plain ? std::string(path) : Quoted(path, path.size());
}

namespace {
template <class Number>
std::string Shortest(Number value) {
  char text[48];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}
}  // namespace

std::string ShownNumber(double value) { return Shortest(value); }
std::string ShownNumber(float value) { return Shortest(value); }

}  // namespace host
