#pragma once
// The layer objects of a tiled background, made from one layer template: the game's persistent
// background and the menu's world selector build theirs the same way.

#include <vector>

#include "Host/Core/GameObject.h"
#include "Host/Core/Ref.h"

namespace host {
class Runtime;
}
class ParallaxBackground;

/// The layer objects and their parallax movers, entry k for layer k.
struct BackgroundLayers {
  std::vector<host::Ref<host::GameObject>> anchors;
  std::vector<host::Ref<ParallaxBackground>> parallaxes;
};

/// One copy of `anchor` (which carries a ParallaxBackground) per layer, unnamed copies in the
/// active scene: layer 0 as the template is, the upper layers scaled up and the last one scaled
/// down by the parallax factors, each mover given its layer's factors.
BackgroundLayers BuildBackgroundLayers(host::Runtime& rt, const host::GameObject& anchor);
