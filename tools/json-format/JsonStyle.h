#pragma once
// The one layout of the game's scene files: two-space indents, and each object or list on one
// line where it fits in the width, `{"key": value, ...}` and `[a, b]`, broken one member a line
// where it does not. Keys keep their order, numbers and texts are written as they read.

#include <string>

/// Widest line the layout writes on its own (a single long text or number may run past it).
inline constexpr int kJsonStyleWidth = 120;

/// `text` (a whole JSON document) laid out in the style, ending in a newline; throws
/// nlohmann::json::parse_error for text that is not JSON.
std::string FormatJson(const std::string& text);
