/*
 * Registers the audio, physics, video and game components in one call, which RunApplication makes
 * before building the runtime.
 */
#include "App/Registration.h"

#include "Host/Audio/AudioComponents.h"
#include "Host/Physics/PhysicsComponents.h"
#include "Host/Video/VideoComponents.h"
#include "Scripts/GameComponents.h"

void RegisterAllComponents() {
  host::RegisterAudioComponents();
  host::RegisterPhysicsComponents();
  host::RegisterVideoComponents();
  RegisterGameComponents();
}
