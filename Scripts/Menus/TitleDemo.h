#pragma once
// The idle title shows the game playing: once the title has had no key, click, tap or pointer
// motion for `idleSeconds`, a demo run starts with a train and a world the player has unlocked.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Math.h"

class TitleDemo : public host::Component {
  BOGIE_COMPONENT(TitleDemo)
 public:
  float idleSeconds = 20;  ///< scene: how long the title waits for the player
  float idle = 0;          ///< seconds since the last input

  void Fields(host::FieldVisitor& f) override { f("idleSeconds", idleSeconds); }
  void Update() override;

  /// True when the player touched anything this frame: a key, the pointer's button, a finger, the pointer's place.
  bool AnyInput();

 private:
  host::Vec2 pointer_{};
  bool started_ = false;
};
