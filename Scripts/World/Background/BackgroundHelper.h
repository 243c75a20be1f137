#pragma once
// The pattern preview: lays the six background patterns out side by side as tiles, so that a
// designer sees them in a scene of their own.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Scripts/World/Background/PersistentBackground.h"

class BackgroundHelper : public host::Component {
  BOGIE_COMPONENT(BackgroundHelper)
 public:
  host::Ref<PersistentBackground> bg;  ///< the sprite sets and patterns to preview

  void Fields(host::FieldVisitor& f) override { f("bg", bg); }
  void Start() override;
};
