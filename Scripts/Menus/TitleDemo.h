#pragma once
// The idle title shows the game playing: once the title has had no key, click, tap or pointer
// motion for `idleSeconds`, it plays the best run the player kept a replay of, or, with none kept,
// a demo run of the autopilot with a train and a world the player has unlocked.

#include <string>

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
  /// The kept replay of the best score on any leaderboard, or the empty text when none is kept.
  std::string BestKeptReplay();

 private:
  host::Vec2 pointer_{};
  bool started_ = false;
  bool watching_ = false;
};
