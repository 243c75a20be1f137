#include "Host/Core/ContentAssets.h"

#include <algorithm>
#include <vector>

namespace host {

namespace {
// Process-wide like the component registry: the kinds of asset are those of the code, the same
// for every runtime.
std::vector<void (*)(Runtime&, const std::string&)>& Kinds() {
  static std::vector<void (*)(Runtime&, const std::string&)> kinds;
  return kinds;
}
}  // namespace

void AddContentAssets(void (*use)(Runtime& runtime, const std::string& contentDir)) {
  if (std::find(Kinds().begin(), Kinds().end(), use) == Kinds().end()) Kinds().push_back(use);
}

void UseContent(Runtime& runtime, const std::string& contentDir) {
  for (const auto use : Kinds()) use(runtime, contentDir);
}

}  // namespace host
