#pragma once
// The pause icon of the run's display: shown while a run goes on, hidden while the game is paused
// (time scale 0) or no run is under way, and never to a replay's onlooker.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Interface/Image.h"

class Logic;

class PauseImage : public host::Component {
  BOGIE_COMPONENT(PauseImage)
 public:
  host::Ref<host::Image> image, pauseIcon;  ///< scene: the button's face and its glyph

  void Fields(host::FieldVisitor& f) override {
    f("image", image);
    f("pauseIcon", pauseIcon);
  }
  void Start() override;
  void Update() override;

 private:
  void Show(bool shown);

  host::Ref<Logic> l;
  bool on = true;
  bool forPlayer = true;  // false in a replay watched: the button is never shown
};
