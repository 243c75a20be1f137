#pragma once
// A picture in the atlas: where it lies, its pivot and its size in the world.

#include <string>

#include "Host/Core/Math.h"

namespace host {

struct Texture;

struct Sprite {
  std::string name;
  const Texture* texture = nullptr;  ///< the image the sprite was cut from
  int x = 0, y = 0;                  ///< top-left corner in the source image, pixels
  int width = 0, height = 0;         ///< pixels
  Vec2 pivot{0.5f, 0.5f};            ///< as a fraction of the size, from the bottom-left
  float pixelsPerUnit = 16;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< atlas coordinates (v from the top), set when packed

  /// Size in world units.
  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

}  // namespace host
