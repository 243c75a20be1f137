#pragma once
// Hides from a replay's onlooker what of the run is for its player alone: the pause overlay's
// resume and menu, the steering hint and its arrows. Only its drawing goes: it still takes the
// player's recorded presses, so the watched run plays as it was played.

#include "Host/Core/Component.h"

class PlayerOnly : public host::Component {
  BOGIE_COMPONENT(PlayerOnly)
 public:
  /// In a replay watched, stops every image and text of the object and below it drawing.
  void Awake() override;
};
