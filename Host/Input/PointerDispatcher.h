#pragma once
// Pointer press, release, drag, enter and exit on colliders, for the mouse and every finger.
// A pointer hits the interface hit area under it, else the collider under it as seen by the
// topmost camera (highest depth) whose viewport holds the point and whose layers include the
// collider's object. The object pressed keeps the pointer: it gets the drags and the release,
// even when the pointer has left it.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "Host/Core/ContactInfo.h"
#include "Host/Core/GameObject.h"
#include "Host/Core/Ref.h"
#include "Host/Core/Subsystem.h"

namespace host {

class HitArea;
class RenderRegistry;
class Runtime;

class PointerDispatcher : public Subsystem {
 public:
  /// The objects whose colliders on the masked layers lie under a world point, topmost first.
  using ColliderQuery = std::function<std::vector<GameObject*>(Vec2 world, uint32_t layerMask)>;

  /// The dispatcher of a runtime, added when missing.
  static PointerDispatcher& Of(Runtime& runtime);
  /// A dispatcher that finds colliders through the runtime's physics world.
  explicit PointerDispatcher(Runtime& runtime);

  /// Sets where colliders are looked up instead of the physics world (tools that have none).
  void SetQuery(ColliderQuery q) { query_ = std::move(q); }
  /// Sends `o` the press and the release a click on it sends: the keyboard's and the pad's way
  /// of pressing a control, by the very path of the pointer.
  static void Click(GameObject& o, const PointerEvent& at);
  /// Sends this frame's pointer events, after input is applied and before components update.
  void FrameStart() override;

  /// Makes an interface area pressable, over those added before it.
  void Add(HitArea& area);
  /// Forgets an area.
  void Remove(HitArea& area);
  /// The pointer (-1 the mouse, else a finger) last went down on an interface area; stays so
  /// through the frame it lifts, so a tap on a control is not also read as a touch on the game.
  bool PressedOnInterface(int pointerId) const;

 private:
  struct Pointer {
    Ref<GameObject> over, held;
    bool seen = false;
    bool onInterface = false;
  };
  GameObject* Hit(Vec2 screen, Vec2& world, bool& onInterface) const;
  void Track(int id, Vec2 screen, bool down, bool held, bool up);

  Runtime& runtime_;
  RenderRegistry& registry_;
  ColliderQuery query_;
  std::map<int, Pointer> pointers_;
  std::vector<Ref<HitArea>> areas_;
};

}  // namespace host
