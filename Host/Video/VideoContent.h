#pragma once
// Makes the sprites, images, animation controllers and fonts of a content folder the ones that
// content files name. Each kind is read on its first lookup.

#include <string>

namespace host {

/// Installs the finders of sprites, textures, animation controllers and fonts for `contentDir`.
void UseVideoContent(const std::string& contentDir);

}  // namespace host
