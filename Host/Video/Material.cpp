#include "Host/Video/Material.h"

namespace host {

Vec4 Material::GetVector(const std::string& name) const {
  const auto it = vectors_.find(name);
  return it == vectors_.end() ? Vec4{} : it->second;
}

}  // namespace host
