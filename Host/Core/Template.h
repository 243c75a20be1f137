#pragma once
// A designer-set reference to a template (a prefab): an object tree kept outside every scene,
// copied into the scene by Runtime::Instantiate.

#include <string>

namespace host {

class GameObject;

struct Template {
  std::string name;            ///< the template's content name
  GameObject* root = nullptr;  ///< the template's root object, owned by the runtime's library

  /// True when set.
  explicit operator bool() const { return root != nullptr; }
};

}  // namespace host
