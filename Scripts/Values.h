#pragma once
// Colours, parallax factors and background scales shared by the menus, the background and the intro.

#include "Host/Core/Math.h"

struct Values {
  static constexpr host::Color background{238 / 255.0f, 228 / 255.0f, 225 / 255.0f, 1};
  static constexpr host::Color titleBackground{178 / 255.0f, 204 / 255.0f, 211 / 255.0f, 1};
  static constexpr host::Color disabled{0.13f, 0.13f, 0.13f, 1};
  static constexpr host::Color transparent{0, 0, 0, 0};
  static constexpr host::Color whiteTransparent{1, 1, 1, 0};
  static constexpr float parallaxFactorY = 1.015f;
  static constexpr float parallaxFactorX = 1.01f;
  static constexpr float addedParallax = 7.0f;
  static constexpr int parallaxLevels = 4;
  /// One background tile is 2.25 by 1.8125 world units; its sprites are drawn at the inverse.
  static constexpr host::Vec3 inverseBackgroundScale{1 / 2.25f, 1 / 1.8125f, 1};
};
