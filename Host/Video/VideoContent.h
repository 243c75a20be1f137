#pragma once
// Makes the sprites and images of a content folder the ones that a runtime's content files name.
// The atlas is packed on the first lookup and shared by every runtime on that folder.

#include <string>

namespace host {

class Runtime;

/// Installs on `runtime` the finders of sprites and textures for `contentDir`.
void UseVideoContent(Runtime& runtime, const std::string& contentDir);

}  // namespace host
