#pragma once
// A designer-set reference to a template (a prefab): an object tree kept outside every scene,
// copied into the scene by Runtime::Instantiate.

#include <string>

namespace host {

class GameObject;

/// Builds a template's objects the first time they are asked for and keeps them: a library of
/// many templates, few of which a run places, holds only those it placed.
class TemplateSource {
 public:
  virtual ~TemplateSource() = default;
  /// The template's root, built on the first call; throws ContentError when it cannot be built.
  virtual GameObject& Root() const = 0;
};

struct Template {
  std::string name;                       ///< the template's content name
  GameObject* root = nullptr;             ///< the template's root object, owned by the runtime's library
  const TemplateSource* source = nullptr; ///< instead of a root: what builds it when first asked for

  /// The root, built now if this template is built on demand; null when not set.
  GameObject* Root() const { return root ? root : source ? &source->Root() : nullptr; }
  /// True when set.
  explicit operator bool() const { return root != nullptr || source != nullptr; }
};

}  // namespace host
