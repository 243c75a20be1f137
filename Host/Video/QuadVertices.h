#pragma once
// The SDL side of drawing a sprite: colours and quad vertices as the draw list takes them. Only
// the renderers' sources include it, so SDL stays out of the headers the game sees.

#include <SDL.h>

#include "Host/Core/Math.h"
#include "Host/Video/Float4.h"
#include "Host/Video/Sprite.h"

namespace host {

/// A colour as SDL vertices carry it.
inline SDL_Color ToSdlColor(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// Fills four quad vertices (top-left, top-right, bottom-right, bottom-left on the sprite, output
/// x in `px` and y in `py`) with positions on whole pixels, one colour and the sprite's atlas
/// corners, mirrored when asked. Whole pixels keep pixel art sharp and close the seams between
/// neighbouring tiles, whose shared edges are computed from different transforms and differ in
/// the last bits.
inline void FillQuad(SDL_Vertex* v, Float4 px, Float4 py, SDL_Color color, const Sprite& s, bool flipX, bool flipY) {
  const float ul = flipX ? s.u1 : s.u0, ur = flipX ? s.u0 : s.u1;
  const float vt = flipY ? s.v1 : s.v0, vb = flipY ? s.v0 : s.v1;
  px = RoundHalfAway(px);
  py = RoundHalfAway(py);
  v[0] = {{px[0], py[0]}, color, {ul, vt}};
  v[1] = {{px[1], py[1]}, color, {ur, vt}};
  v[2] = {{px[2], py[2]}, color, {ur, vb}};
  v[3] = {{px[3], py[3]}, color, {ul, vb}};
}

/// The same for four output points.
inline void FillQuad(SDL_Vertex* v, const SDL_FPoint corners[4], SDL_Color color, const Sprite& s, bool flipX, bool flipY) {
  FillQuad(v, Float4{corners[0].x, corners[1].x, corners[2].x, corners[3].x},
           Float4{corners[0].y, corners[1].y, corners[2].y, corners[3].y}, color, s, flipX, flipY);
}

}  // namespace host
