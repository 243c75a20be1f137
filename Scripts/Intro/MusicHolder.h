#pragma once
// Carries the intro comic's music source on the main camera, where the comic looks for it.

#include "Host/Audio/AudioSource.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class MusicHolder : public host::Component {
  BOGIE_COMPONENT(MusicHolder)
 public:
  host::Ref<host::AudioSource> music;  ///< scene: the comic's music

  void Fields(host::FieldVisitor& f) override { f("music", music); }
};
