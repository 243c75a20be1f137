/*
 * Keeps types in a map ordered by name, as pointers and not copies, so a registered descriptor
 * must live as long as lookups may return it.
 */
#include "Host/Core/ComponentRegistry.h"

namespace host {

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
  const auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, type] : types_) names.push_back(name);
  return names;
}

}  // namespace host
