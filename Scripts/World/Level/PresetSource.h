#pragma once
// A library preset's template, built from its checked definition when the line first lays it:
// a run lays a few dozen of the library's presets and the menu none, so the others never stand
// in memory.

#include <string>

#include "Host/Core/DormantTree.h"
#include "Host/Core/Template.h"
#include "Scripts/World/Level/PresetDefinition.h"

namespace host {
class Runtime;
}

class PresetSource : public host::TemplateSource {
 public:
  /// The template `name` of a preset whose definition passed the checks, built in `runtime`.
  PresetSource(host::Runtime& runtime, PresetDefinition definition, std::string name);
  /// The preset's root, built on the first call.
  host::GameObject& Root() const override;

 private:
  host::Runtime& runtime_;
  PresetDefinition definition_;
  std::string name_;
  mutable host::DormantTree built_;
};
