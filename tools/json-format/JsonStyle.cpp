/*
 * Parses the whole text and writes it anew, so the layout depends on the values and not on the old
 * spacing. Write puts a value on one line through Inline if it fits, and otherwise breaks it and
 * calls itself for each member. The ordered JSON type keeps the keys in document order.
 */
#include "tools/json-format/JsonStyle.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// One line: `{"a": 1, "b": [2, 3]}`.
std::string Inline(const Json& v) {
  if (v.is_object()) {
    if (v.empty()) return "{}";
    std::string out = "{";
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it != v.begin()) out += ", ";
      // Dumping the key as a JSON value gives it its quotes and escapes.
      out += Json(it.key()).dump() + ": " + Inline(it.value());
    }
    return out + "}";
  }
  if (v.is_array()) {
    if (v.empty()) return "[]";
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Inline(v[i]);
    return out + "]";
  }
  return v.dump();
}

// `v` starting at column `column` (where its first character goes) of a line indented by
// `indent`; `tail` is what follows it on its last line (a comma).
void Write(const Json& v, int indent, int column, int tail, std::string& out) {
  const std::string one = Inline(v);
  // At column 10 with a comma to follow, 109 characters just fit in 120 and 110 do not. Plain
  // values and empty containers are never broken.
  if (!v.is_structured() || v.empty() || column + static_cast<int>(one.size()) + tail <= kJsonStyleWidth) {
    out += one;
    return;
  }
  const std::string inner(static_cast<size_t>(indent + 2), ' ');
  out += v.is_object() ? "{\n" : "[\n";
  size_t i = 0;
  for (auto it = v.begin(); it != v.end(); ++it, ++i) {
    const int comma = i + 1 < v.size() ? 1 : 0;
    out += inner;
    int at = indent + 2;
    if (v.is_object()) {
      const std::string key = Json(it.key()).dump() + ": ";
      out += key;
      at += static_cast<int>(key.size());
    }
    Write(*it, indent + 2, at, comma, out);
    out += comma ? ",\n" : "\n";
  }
  out += std::string(static_cast<size_t>(indent), ' ') + (v.is_object() ? "}" : "]");
}

}  // namespace

std::string FormatJson(const std::string& text) {
  const Json doc = Json::parse(text);
  std::string out;
  Write(doc, 0, 0, 0, out);
  return out + "\n";
}
