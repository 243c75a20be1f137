#pragma once
// The credits' camera: follows the rightmost running train up to the end of the line, fades the
// backdrop after the crash to the thanks, and goes back to the menu on a press.

#include <vector>

#include "Host/Audio/AudioSource.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Input.h"
#include "Host/Video/SpriteRenderer.h"

class TrainMaxSpeed;

class CameraTrailer : public host::Component {
  BOGIE_COMPONENT(CameraTrailer)
 public:
  /// The camera goes no further right than this.
  static constexpr float kEndX = 61;

  std::vector<host::Ref<host::GameObject>> trains;  ///< scene: the trains it may follow, in order
  host::Ref<host::SpriteRenderer> backgroundSprite; ///< scene: faded after the crash
  host::Vec3 pos{};
  host::Vec3 wantedPos{};
  host::Ref<TrainMaxSpeed> train;                   ///< scene: the crashing train's body
  host::Ref<host::AudioSource> source;              ///< scene: the music
  host::Asset<host::AudioClip> beatenClip;          ///< scene: the music once the game is won
  bool transition = false;
  float time = 0;

  void Fields(host::FieldVisitor& f) override;
  void Start() override;
  void Update() override;

  /// Starts the backdrop's fade.
  void ShowBackground() { transition = true; }

 private:
  /// True in the frame of a click, a tap, or Escape, Space or Return.
  static bool ReturnPressed(host::Runtime& rt);
};
