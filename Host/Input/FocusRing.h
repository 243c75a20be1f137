#pragma once
// The focus look: a bright frame with a dark edge around the focused control, over everything
// (the game service's screens too), as thick as the screen is large so it reads on a desktop and
// on a phone alike. Made the first time it shows, it lives for the whole program.

#include "Host/Core/Ref.h"
#include "Host/Core/Screen.h"

namespace host {

class GameObject;
class Runtime;

class FocusRing {
 public:
  explicit FocusRing(Runtime& runtime) : runtime_(runtime) {}

  /// Frames `around` (pixels from the bottom-left of the screen).
  void Show(const PixelRect& around);
  /// Takes the frame away.
  void Hide();
  /// The frame's outer rectangle while shown (for tests and tools); empty when hidden.
  PixelRect shown() const { return shown_; }

 private:
  void Build();

  Runtime& runtime_;
  Ref<GameObject> root_;
  PixelRect shown_{};
};

}  // namespace host
