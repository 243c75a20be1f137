/*
 * Copies one template per parallax level and returns the copies with their movers in two parallel
 * lists. Layer 0 keeps the template's scale and factors. Each further layer gets the same factors
 * in its scale and in its mover, so size and movement agree.
 */
#include "Scripts/World/Background/BackgroundLayers.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Values.h"
#include "Scripts/World/Background/ParallaxBackground.h"

BackgroundLayers BuildBackgroundLayers(host::Runtime& rt, const host::GameObject& anchor) {
  const int levels = Values::parallaxLevels;
  BackgroundLayers out;
  out.anchors.reserve(static_cast<size_t>(levels));
  out.parallaxes.reserve(static_cast<size_t>(levels));
  host::GameObject* ground = rt.Instantiate(anchor);
  out.anchors.emplace_back(ground);
  out.parallaxes.emplace_back(ground->GetComponent<ParallaxBackground>());

  const host::Vec3 templateScale = anchor.transform().localScale();
  // The factors compound per layer: x is 1.01, then 1.0201, and the last of four layers gets 0.99
  // instead.
  host::Vec2 f{Values::parallaxFactorX, Values::parallaxFactorY};
  for (int i = 1; i < levels; ++i) {
    // The deepest layer shrinks where the upper ones grow, so it reads as lying below the ground.
    if (i == levels - 1) f = {2 - Values::parallaxFactorX, 2 - Values::parallaxFactorY};
    host::GameObject* layer = rt.Instantiate(anchor);
    const host::Vec3 own = layer->transform().localScale();
    layer->transform().SetLocalScale({templateScale.x * f.x, templateScale.y * f.y, own.z});
    ParallaxBackground* p = layer->GetComponent<ParallaxBackground>();
    if (p) p->parallax = f;
    out.anchors.emplace_back(layer);
    // Added even when the copy has no mover, so that index k means the same layer in both lists.
    out.parallaxes.emplace_back(p);
    f = {f.x * Values::parallaxFactorX, f.y * Values::parallaxFactorY};
  }
  return out;
}
