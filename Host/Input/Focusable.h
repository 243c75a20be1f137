#pragma once
// Marks a control as a stop of the keyboard and pad focus: an interface rectangle or a world
// object with a box collider. Its screen's focus reaches it when it can be pressed (its object
// active, its collider or hit area and its picture enabled); Accept presses it as a click does.

#include <cstdint>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Screen.h"

namespace host {

class BoxCollider2D;
class Collider2D;
class FocusGroup;
class Graphic;
class HitArea;
class RectTransform;
class Renderer;

class Focusable : public Component {
  BOGIE_COMPONENT(Focusable)
 public:
  bool first = false;      ///< the focus of its screen until the player moves it
  bool passUpDown = false; ///< while focused, Up and Down are left to the screen (the menu's start: they pick the world)

  void Fields(FieldVisitor& f) override {
    f("first", first);
    f("passUpDown", passUpDown);
  }
  void OnEnable() override;
  void OnDisable() override;

  /// Where it lies, in pixels from the bottom-left of the screen; empty when it cannot be placed.
  PixelRect ScreenRect() const;
  /// True when it can be pressed now and lies on the screen.
  bool Available() const;
  /// Presses and releases it, as a click on it does.
  void Activate();
  /// The focus group on its object or the nearest above it, or null.
  const FocusGroup* group() const { return parts().group; }

 private:
  /// What it looks up on its object and above it, every frame while its screen shows.
  struct Parts {
    uint64_t version = UINT64_MAX;  ///< the runtime's structure version they were looked up at
    const RectTransform* rect = nullptr;
    const BoxCollider2D* box = nullptr;
    const Collider2D* collider = nullptr;
    const HitArea* hitArea = nullptr;
    const Renderer* renderer = nullptr;
    const Graphic* graphic = nullptr;
    const FocusGroup* group = nullptr;
  };
  /// Its parts, looked up again once components or parents have changed anywhere in the runtime.
  const Parts& parts() const;

  mutable Parts parts_;
};

}  // namespace host
