#pragma once
// The SDL side of drawing a sprite: colours and quad vertices as the draw list takes them. Only
// the renderers' sources include it, so SDL stays out of the headers the game sees.

#include <SDL.h>

#include "Host/Core/Math.h"
#include "Host/Video/Sprite.h"

namespace host {

/// A colour as SDL vertices carry it.
inline SDL_Color ToSdlColor(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// Fills four quad vertices (top-left, top-right, bottom-right, bottom-left on the sprite) with
/// output positions on whole pixels, one colour and the sprite's atlas corners, mirrored when
/// asked. Whole pixels keep pixel art sharp and close the seams between neighbouring tiles,
/// whose shared edges are computed from different transforms and differ in the last bits.
inline void FillQuad(SDL_Vertex* v, const SDL_FPoint corners[4], SDL_Color color, const Sprite& s, bool flipX, bool flipY) {
  const float ul = flipX ? s.u1 : s.u0, ur = flipX ? s.u0 : s.u1;
  const float vt = flipY ? s.v1 : s.v0, vb = flipY ? s.v0 : s.v1;
  // Round half away from zero through an integer cast, which compiles to one instruction where
  // nearbyint would be a library call per corner.
  const auto round = [](float f) { return static_cast<float>(static_cast<int>(f + (f >= 0 ? 0.5f : -0.5f))); };
  const auto snap = [&](SDL_FPoint p) { return SDL_FPoint{round(p.x), round(p.y)}; };
  v[0] = {snap(corners[0]), color, {ul, vt}};
  v[1] = {snap(corners[1]), color, {ur, vt}};
  v[2] = {snap(corners[2]), color, {ur, vb}};
  v[3] = {snap(corners[3]), color, {ul, vb}};
}

}  // namespace host
