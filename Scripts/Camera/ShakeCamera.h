#pragma once
// One control pad of the interface camera: shows up, down or neutral as its bogie's switch
// request says, and jitters for a moment when the train is hit. With the interface
// preference off it shows nothing and stays still for the whole scene.
//
// The pad is placed and jittered in its parent's space, so the parent's scale sets how far a
// jitter reaches on screen.

#include "Host/Core/Assets.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Interface/Image.h"
#include "Host/Video/Sprite.h"
#include "Scripts/Camera/Shakeable.h"

class ShakeCamera : public Shakeable {
  BOGIE_COMPONENT(ShakeCamera)
 public:
  host::Vec2 shaking{};                      ///< the jitter offset of this step, in the parent's units
  float shakingTime = 0.5f;                  ///< scene: how long a jitter lasts, seconds
  float lastShake = 0;                       ///< game clock of the last shake
  bool shake = false;                        ///< a jitter is running
  host::Vec3 originalPos{};                  ///< the pad's position in its parent at start-up
  bool front = false;                        ///< scene: the front bogie's pad, else the back one's
  host::Ref<host::Image> image;              ///< the pad's own picture
  host::Asset<host::Sprite> upTexture;       ///< scene: shown for request +1
  host::Asset<host::Sprite> downTexture;     ///< scene: shown for request -1
  host::Asset<host::Sprite> neutralTexture;  ///< scene: shown for no request
  const host::Vec2 shakeAmount{2, 2};        ///< the largest jitter offset per axis
  bool guiOn = true;                         ///< the pad is shown

  void Fields(host::FieldVisitor& f) override {
    f("shakingTime", shakingTime);
    f("front", front);
    f("upTexture", upTexture);
    f("downTexture", downTexture);
    f("neutralTexture", neutralTexture);
  }
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  /// Starts a jitter of the pad's own size, restarting a running one; the amount sent is not used.
  void Shake(host::Vec2 amount) override;
};
