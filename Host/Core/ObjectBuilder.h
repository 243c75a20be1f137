#pragma once
// Builds object trees from content (scenes and templates) and copies of existing trees.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Host/Core/DormantTree.h"

namespace host {

class Runtime;

class ObjectBuilder {
 public:
  /// A builder for the content file `fileName` (used in every error message).
  ObjectBuilder(Runtime& runtime, std::string fileName);

  /// Builds one dormant tree per entry of a list of object descriptions. References between
  /// them are resolved after all exist. Throws ContentError naming file, object, field and fault.
  std::vector<DormantTree> BuildAll(const nlohmann::json& objects);
  /// Builds the one tree of a template file; the root is named `defaultName` unless it says otherwise.
  DormantTree BuildOne(const nlohmann::json& object, const std::string& defaultName);

  /// A dormant copy of `original` and everything below it, with the declared fields copied and
  /// references into the tree remapped to the copy.
  static DormantTree Clone(Runtime& runtime, const GameObject& original);

 private:
  struct PendingFields {
    Component* component;
    GameObject* object;
    const nlohmann::json* fields;
  };
  /// Builds `desc` under `parent`; `depth` counts the levels above it, bounded.
  GameObject* Build(const nlohmann::json& desc, Transform* parent, DormantTree& tree, const std::string& defaultName,
                    int depth);
  void ApplyFields(const PendingFields& p);
  [[noreturn]] void Fail(const GameObject* at, const std::string& what) const;

  Runtime& runtime_;
  std::string fileName_;
  std::vector<GameObject*> roots_;
  std::vector<PendingFields> pending_;
};

}  // namespace host
