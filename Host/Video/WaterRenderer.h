#pragma once
// The animated water surface: rows of a water sprite over an area, each row swaying on a wave
// that travels with the camera. It reads its material's "cameraPosition" (the camera's x, y, z)
// and "ownPosition" (a sideways sway and a vertical bob), which game code sets every frame.

#include "Host/Core/Assets.h"
#include "Host/Video/Renderer.h"
#include "Host/Video/Sprite.h"

namespace host {

class WaterRenderer : public Renderer {
  BOGIE_COMPONENT(WaterRenderer)
 public:
  void Fields(FieldVisitor& f) override;
  bool Visible(const View& view) const override;
  void Emit(const View& view, DrawContext& out) override;

  Asset<Sprite> sprite;        ///< one tile of water
  Color color{};
  Vec2 size{40, 20};           ///< the covered area in world units, centred on the object
  float waveAmplitude = 0.15f; ///< sideways swing of a row, world units
  float waveLength = 3;        ///< world units between wave crests, upwards
  float drift = 0.25f;         ///< how much the wave moves with the camera's x

  /// Sideways offset of the row at world height y, with the material's parameters.
  float RowOffset(float y) const;

 private:
  Vec2 Centre() const;
};

}  // namespace host
