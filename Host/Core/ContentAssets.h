#pragma once
// The kinds of asset content files name (sprites, animation controllers, fonts...), each found
// in a content folder by finders its own layer installs. A layer adds its kinds as it registers
// its components, so whoever starts a runtime on a content folder makes them all nameable at once
// without knowing the layers above it.

#include <string>

namespace host {

/// Adds `use`, which installs the finders of a kind of asset for a content folder; adding one
/// twice is harmless.
void AddContentAssets(void (*use)(const std::string& contentDir));

/// Makes the assets of `contentDir` the ones content files name, every kind added.
void UseContent(const std::string& contentDir);

}  // namespace host
