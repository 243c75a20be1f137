#pragma once
// Creates the long-lived objects of the game from templates, unless they already exist.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class OneTimeInstantiate : public host::Component {
  BOGIE_COMPONENT(OneTimeInstantiate)
 public:
  std::vector<host::Template> toInstantiate;  ///< created in list order, once per program

  void Fields(host::FieldVisitor& f) override { f("toInstantiate", toInstantiate); }
  void Awake() override;
};
