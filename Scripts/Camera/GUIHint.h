#pragma once
// The first run's teaching hint: with the cart train, and while the interface preference is on,
// it shows how to steer, naming the player's own controls on the device last used (on a phone
// with an arrow per pad), until the player has used each pad
// once after the first moments of the run, or until the run is lost. It never comes back.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Interface/Text.h"

class Logic;

class GUIHint : public host::Component {
  BOGIE_COMPONENT(GUIHint)
 public:
  host::Ref<Logic> l;                    ///< the game controller
  bool leftPressed = false;              ///< the back bogie's pad has been used
  bool rightPressed = false;             ///< the front bogie's pad has been used
  float time = 0;                        ///< seconds shown so far
  host::Ref<host::Text> text;            ///< scene: a text emptied at start-up
  host::Ref<host::Text> words;           ///< scene: the text that tells how to steer, with the player's controls
  host::Ref<host::GameObject> arrowBack;   ///< scene: the arrow at the back bogie's pad
  host::Ref<host::GameObject> arrowFront;  ///< scene: the arrow at the front bogie's pad

  void Fields(host::FieldVisitor& f) override {
    f("text", text);
    f("words", words);
    f("arrowBack", arrowBack);
    f("arrowFront", arrowFront);
  }
  void Start() override;
  void Update() override;

  /// Removes the hint and whichever of its arrows are still there.
  void Clean();

 private:
  void NameControls();
};
