#pragma once
// What the viewer of a replay sees over it and presses: the "REPLAY" mark with the run clock and
// the speed, and the buttons slower, pause, faster and leave, inside the screen's safe area. They
// live in the watched runtime's interface but take no input there: the watch hit-tests them with
// the viewer's own pointer, so the run's recorded inputs and the viewer's never meet.

#include <string>

#include "Host/Core/Math.h"
#include "Host/Core/Ref.h"

namespace host {

class GameObject;
class Image;
class RectTransform;
class Runtime;
class Text;

class WatchControls {
 public:
  /// The viewer's buttons.
  enum class Button { None, Slower, Pause, Faster, Leave };

  /// The most the controls grow for a window of another shape than the run's screen.
  static constexpr float kMostZoom = 2.5f;

  /// Builds the controls in `runtime`'s interface, over everything the run draws; a demo gets
  /// only its "DEMO" mark. `zoom` (1 to kMostZoom) makes them that much larger, for a run shown
  /// smaller than a screen of its own would be (see WatchZoom).
  void Build(Runtime& runtime, bool demo = false, float zoom = 1);
  /// Shows the run clock, the speed and whether the watch stands still or the run has ended.
  void Show(float runClock, float speed, bool paused, bool ended);
  /// The button under a point in pixels from the bottom-left of the watched screen.
  Button ButtonAt(Vec2 screen) const;
  /// What the mark says now (for the report and tests).
  const std::string& markText() const;

 private:
  Ref<GameObject> root_;
  Ref<Text> mark_, pause_;
  Ref<RectTransform> buttons_[4];
  bool demo_ = false;
};

}  // namespace host
