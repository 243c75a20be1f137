#include "Host/Animation/AnimationComponents.h"

#include "Host/Animation/Animator.h"
#include "Host/Animation/AnimatorController.h"
#include "Host/Core/Assets.h"
#include "Host/Core/ComponentRegistry.h"
#include "Host/Core/ContentAssets.h"

namespace host {

namespace {
void UseControllers(Runtime& runtime, const std::string& contentDir) {
  AssetLibrary<AnimatorController>::SetFinder(
      runtime, [&runtime, contentDir](const std::string& name, std::string& error) -> const AnimatorController* {
        return AnimatorController::Find(runtime, contentDir, name, error);
      });
}
}  // namespace

void RegisterAnimationComponents() {
  ComponentRegistry::Global().Add<Animator>();
  AddContentAssets(&UseControllers);
}

}  // namespace host
