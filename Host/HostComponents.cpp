#include "Host/HostComponents.h"

#include "Host/Animation/AnimationComponents.h"
#include "Host/Audio/AudioComponents.h"
#include "Host/Input/InputComponents.h"
#include "Host/Interface/InterfaceComponents.h"
#include "Host/Physics/PhysicsComponents.h"
#include "Host/Video/VideoComponents.h"

namespace host {

void RegisterHostComponents() {
  RegisterAudioComponents();
  RegisterPhysicsComponents();
  RegisterVideoComponents();
  RegisterInterfaceComponents();
  RegisterAnimationComponents();
  RegisterInputComponents();
}

}  // namespace host
