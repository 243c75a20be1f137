#pragma once
// Stands for a fresh copy of the template of its object's name: a placed object that is not one
// yet is replaced by one, at the same place under the same parent.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class EnsurePrefabInstance : public host::Component {
  BOGIE_COMPONENT(EnsurePrefabInstance)
 public:
  bool fromPrefab = true;  ///< scene: the object already is a fresh template copy

  void Fields(host::FieldVisitor& f) override { f("fromPrefab", fromPrefab); }
  void Start() override;
};
