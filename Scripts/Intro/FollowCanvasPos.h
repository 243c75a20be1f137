#pragma once
// Keeps an object under a pivot: it follows the pivot sideways and never rises above it.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Core/GameObject.h"

class FollowCanvasPos : public host::Component {
  BOGIE_COMPONENT(FollowCanvasPos)
 public:
  host::Ref<host::GameObject> pivot;  ///< scene: the object to stay under

  void Fields(host::FieldVisitor& f) override { f("pivot", pivot); }
  void Update() override;
};
