#pragma once
// Removes a preset, or any other object, once the main camera has left it far enough behind.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Scripts/World/Level/RailPreset.h"

class DestroyOnDistance : public host::Component {
  BOGIE_COMPONENT(DestroyOnDistance)
 public:
  bool isPreset = false;  ///< measure from the preset's first exit, and keep it only 90 % of the radius

  void Fields(host::FieldVisitor& f) override { f("isPreset", isPreset); }
  void Start() override;
  void Update() override;

  /// How far behind the camera, in world units, the object is kept.
  float Limit() const { return isPreset ? radius + radius * -0.1f : radius; }

 private:
  float radius = 40;
  host::Ref<RailPreset> preset_;
};
