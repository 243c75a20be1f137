/*
 * Delays the object build to the first Root() call and keeps the tree for later ones.
 */
#include "Scripts/World/Level/PresetSource.h"

#include "Host/Core/ObjectBuilder.h"
#include "Scripts/World/Level/PresetBuilder.h"

PresetSource::PresetSource(host::Runtime& runtime, PresetDefinition definition, std::string name)
    : runtime_(runtime), definition_(std::move(definition)), name_(std::move(name)) {}

host::GameObject& PresetSource::Root() const {
  // built_ is mutable so that this const method can fill it once.
  if (!built_.root) {
    host::ObjectBuilder builder(runtime_, definition_.file);
    built_ = builder.BuildOne(BuildPresetObject(definition_), name_);
  }
  return *built_.root;
}
