#pragma once
// The drawing test scene (Content/Scenes/video-test.json) played for a second and checked at
// chosen pixels, for the off-screen target and for the real window alike.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Host/Animation/Animator.h"
#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Host/Video/VideoSystem.h"

namespace videotest {

/// An RGBA pixel of a captured frame.
struct Rgba {
  int r, g, b, a;
};

inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
  x = std::clamp(x, 0, s->w - 1);
  y = std::clamp(y, 0, s->h - 1);
  Uint32 p;
  std::memcpy(&p, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

/// The frame's pixel under a world point of the main camera.
inline Rgba WorldPixel(host::Runtime& rt, SDL_Surface* s, float x, float y) {
  const host::Vec3 p = host::Camera::main(rt)->WorldToScreenPoint({x, y, 0});
  const float sx = static_cast<float>(s->w) / static_cast<float>(rt.screen().width);
  const float sy = static_cast<float>(s->h) / static_cast<float>(rt.screen().height);
  return PixelAt(s, static_cast<int>(p.x * sx), static_cast<int>((static_cast<float>(rt.screen().height) - p.y) * sy));
}

inline bool Near(Rgba p, int r, int g, int b, int tolerance = 12) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

inline std::string Show(Rgba p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

/// Pixels in a block of the frame (top-left origin) that satisfy `pred`.
template <class Pred>
int Count(SDL_Surface* s, int x0, int y0, int x1, int y1, Pred pred) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) n += pred(PixelAt(s, x, y)) ? 1 : 0;
  return n;
}

/// Plays the scene for a second: the trail object moves right, the lamp is switched on.
inline void Play(host::Runtime& rt) {
  rt.LoadSceneNow(rt.sceneNames().size() > 5 ? 5 : 0);
  ASSERT_EQ(rt.sceneNames()[static_cast<size_t>(rt.activeSceneIndex())], "video-test");
  host::GameObject* trail = rt.Find("Trail");
  host::GameObject* lamp = rt.Find("Lamp");
  ASSERT_TRUE(trail && lamp);
  lamp->GetComponent<host::Animator>()->SetBool("show", true);
  for (int frame = 0; frame < 60; ++frame) {
    trail->transform().SetPosition({-6.0f + 5.0f * static_cast<float>(frame) / 59.0f, -2, 0});
    rt.Frame(1.0 / 60.0);
  }
}

/// Checks what the test scene shows at chosen places.
inline void Check(host::Runtime& rt, SDL_Surface* s) {
  const int w = s->w, h = s->h;
  // Background between things.
  EXPECT_TRUE(Near(WorldPixel(rt, s, 0, -2.8f), 26, 26, 51)) << Show(WorldPixel(rt, s, 0, -2.8f));
  // An upright tile has its red block at the top-left; the tile turned by a half turn at the bottom-right.
  EXPECT_TRUE(Near(WorldPixel(rt, s, -1.125f + 0.2f, 2.5f + 0.906f - 0.2f), 208, 32, 32));
  EXPECT_TRUE(Near(WorldPixel(rt, s, -4.5f + 1.125f - 0.2f, 2.5f - 0.906f + 0.2f), 208, 32, 32))
      << "flipped tile: " << Show(WorldPixel(rt, s, -4.5f + 1.125f - 0.2f, 2.5f - 0.906f + 0.2f));
  EXPECT_TRUE(Near(WorldPixel(rt, s, -4.5f - 1.125f + 0.2f, 2.5f + 0.906f - 0.2f), 60, 154, 60));
  // The roof lies farther away than the tile but on a later sorting layer, so it covers it.
  EXPECT_TRUE(Near(WorldPixel(rt, s, -2.25f, 2.5f), 224, 112, 32)) << Show(WorldPixel(rt, s, -2.25f, 2.5f));
  // Same layer: the higher order draws over the lower.
  EXPECT_TRUE(Near(WorldPixel(rt, s, 3.25f, -1), 224, 112, 32)) << Show(WorldPixel(rt, s, 3.25f, -1));
  EXPECT_TRUE(Near(WorldPixel(rt, s, 2.7f, -1), 240, 208, 240)) << Show(WorldPixel(rt, s, 2.7f, -1));
  // The bogie turned a quarter to the left points its yellow nose up.
  EXPECT_TRUE(Near(WorldPixel(rt, s, 3, 2.8f), 240, 224, 64)) << Show(WorldPixel(rt, s, 3, 2.8f));
  EXPECT_TRUE(Near(WorldPixel(rt, s, 3, 1.5f), 32, 64, 192)) << Show(WorldPixel(rt, s, 3, 1.5f));
  // The lamp was switched on half a second ago and blinks at 2 frames a second: now lit.
  EXPECT_TRUE(Near(WorldPixel(rt, s, 6, 2), 255, 255, 255)) << Show(WorldPixel(rt, s, 6, 2));
  // The trail lies along the path the object took.
  EXPECT_TRUE(Near(WorldPixel(rt, s, -4, -2), 0, 255, 255)) << Show(WorldPixel(rt, s, -4, -2));
  // The water runs along the bottom.
  const Rgba water = WorldPixel(rt, s, 0, -4.25f);
  EXPECT_TRUE(Near(water, 24, 80, 160) || Near(water, 40, 112, 200)) << Show(water);
  // Sparks have flown out around their emitter.
  const host::Vec3 spark = host::Camera::main(rt)->WorldToScreenPoint({6, -1.5f, 0});
  const int sx = static_cast<int>(spark.x * static_cast<float>(w) / static_cast<float>(rt.screen().width));
  const int sy = h - static_cast<int>(spark.y * static_cast<float>(h) / static_cast<float>(rt.screen().height));
  EXPECT_GT(Count(s, sx - h / 4, sy - h / 4, sx + h / 4, sy + h / 4, [](Rgba p) { return Near(p, 255, 153, 26, 20); }), 50);
  // The caption is white text around the middle.
  EXPECT_GT(Count(s, w / 2 - w / 8, h / 2 - h / 8, w / 2 + w / 8, h / 2, [](Rgba p) { return Near(p, 255, 255, 255, 10); }), 100);
  // Interface: panels in the top-left and bottom-right corners, the clock top-right, the hint bottom-left.
  EXPECT_TRUE(Near(PixelAt(s, 1, 1), 192, 32, 192)) << Show(PixelAt(s, 1, 1));
  EXPECT_TRUE(Near(PixelAt(s, w / 40, h / 40), 240, 208, 240)) << Show(PixelAt(s, w / 40, h / 40));
  EXPECT_TRUE(Near(PixelAt(s, w - 2, h - 2), 192, 32, 192)) << Show(PixelAt(s, w - 2, h - 2));
  EXPECT_GT(Count(s, w * 3 / 4, 0, w, h / 8, [](Rgba p) { return Near(p, 255, 255, 255, 10); }), 100);
  EXPECT_GT(Count(s, 0, h * 7 / 8, w / 4, h, [](Rgba p) { return Near(p, 255, 255, 0, 10); }), 100);
}

}  // namespace videotest
