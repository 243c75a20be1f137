/*
 * Adds AudioSource, the single type registered here, to the global component registry.
 */
#include "Host/Audio/AudioComponents.h"

#include "Host/Audio/AudioSource.h"
#include "Host/Core/ComponentRegistry.h"

namespace host {

void RegisterAudioComponents() { ComponentRegistry::Global().Add<AudioSource>(); }

}  // namespace host
