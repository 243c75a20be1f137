#pragma once
// Hands the water's material the camera position and an offset that bobs with the switch
// requests and the beat, as the parallax layers do, and sways after a crash.

#include "Host/Core/Component.h"
#include "Host/Video/Material.h"
#include "Host/Video/Renderer.h"
#include "Scripts/World/Background/SwitchBob.h"

class Logic;

class AnimatedWater : public host::Component {
  BOGIE_COMPONENT(AnimatedWater)
 public:
  host::Vec4 position;                ///< the camera position handed to the material
  host::Ref<Logic> l;
  host::Ref<host::Renderer> rend;     ///< the object's renderer, whose material gets the parameters
  SwitchBob bob;                      ///< smoothed requests (controlDeltaY) and bob (deltaY)

  void Start() override;
  void Update() override;
};
