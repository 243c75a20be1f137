#pragma once
// Something that plays in a runtime's place for a while: its frames and input go to the guest,
// and the runtime itself stands still (a replay watched inside the game).

#include <vector>

#include "Host/Core/InputEvent.h"

namespace host {

class Runtime;

class FrameGuest {
 public:
  virtual ~FrameGuest() = default;
  /// One frame of `realSeconds` with the events the window queued for it; false once it is over.
  virtual bool Frame(double realSeconds, const std::vector<InputEvent>& events) = 0;
  /// The runtime on screen meanwhile.
  virtual Runtime& shown() = 0;
};

}  // namespace host
