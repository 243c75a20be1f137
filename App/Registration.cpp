#include "App/Registration.h"

#include "Host/Audio/AudioComponents.h"
#include "Host/Video/VideoComponents.h"
#include "Scripts/GameComponents.h"

void RegisterAllComponents() {
  host::RegisterAudioComponents();
  host::RegisterVideoComponents();
  RegisterGameComponents();
}
