#pragma once
// Makes the sprites and images of a content folder the ones that content files name. The atlas
// is packed on the first lookup.

#include <string>

namespace host {

/// Installs the finders of sprites and textures for `contentDir`.
void UseVideoContent(const std::string& contentDir);

}  // namespace host
