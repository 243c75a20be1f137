#pragma once
// The kinds of asset content files name (sprites, animation controllers, fonts...), each found
// in a content folder by finders its own layer installs on a runtime. A layer adds its kinds as it
// registers its components, so a runtime started on a content folder makes them all nameable at
// once without knowing the layers above it.

#include <string>

namespace host {

class Runtime;

/// Adds `use`, which installs on a runtime the finders of a kind of asset for a content folder;
/// adding one twice is harmless.
void AddContentAssets(void (*use)(Runtime& runtime, const std::string& contentDir));

/// Makes the assets of `contentDir` the ones `runtime`'s content files name, every kind added.
void UseContent(Runtime& runtime, const std::string& contentDir);

}  // namespace host
