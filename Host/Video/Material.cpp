/*
 * Keeps named vectors in a map made by the first SetVector; GetVector gives zeros while map or
 * name is missing.
 */
#include "Host/Video/Material.h"

namespace host {

void Material::SetVector(const std::string& name, Vec4 v) {
  if (!vectors_) vectors_ = std::make_unique<std::map<std::string, Vec4>>();
  (*vectors_)[name] = v;
}

Vec4 Material::GetVector(const std::string& name) const {
  if (!vectors_) return {};
  const auto it = vectors_->find(name);
  return it == vectors_->end() ? Vec4{} : it->second;
}

}  // namespace host
