#pragma once
// Pattern textures are authored as images whose red byte names a sprite role; this turns the
// texture's 0..1 colours back into those bytes exactly once, so a tile's role is one byte read.

#include <cstdint>

#include "Host/Core/Math.h"

/// A colour with 8 bits per channel.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};

/// Each channel clamped to [0, 1], times 255, rounded to the nearest integer with halves to even.
Color32 ToColor32(host::Color c);
