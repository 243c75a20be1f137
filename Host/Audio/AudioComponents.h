#pragma once

namespace host {

/// Makes the audio components nameable in content (idempotent).
void RegisterAudioComponents();

}  // namespace host
