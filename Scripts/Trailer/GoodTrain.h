#pragma once
// The train of the credits that comes after the crash and climbs past the wreck.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class Rail;

class GoodTrain : public host::Component {
  BOGIE_COMPONENT(GoodTrain)
 public:
  host::Ref<Rail> goodRail;  ///< scene: the piece the good train must climb

  void Fields(host::FieldVisitor& f) override;
  /// Forces the good rail upward, whatever a bogie asks for.
  void Init();
};
