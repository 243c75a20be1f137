#pragma once
// A scene object: name, tag, layer, activation, transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/ComponentCast.h"
#include "Host/Core/Message.h"
#include "Host/Core/Ref.h"
#include "Host/Core/Transform.h"

namespace host {

class Runtime;

class GameObject : public Tracked {
 public:
  /// A dormant object: not in any scene until the runtime adopts it.
  GameObject(Runtime& runtime, std::string name);
  ~GameObject() override;

  /// The object's name.
  const std::string& name() const { return name_; }
  /// Renames the object.
  void SetName(std::string n) { name_ = std::move(n); }
  /// The tag every object has until it is given one.
  static constexpr std::string_view kUntagged = "Untagged";
  /// The tag (kUntagged by default).
  const std::string& tag() const { return *tag_; }
  /// Sets the tag.
  void SetTag(std::string t);
  /// True when the tag equals `t`.
  bool CompareTag(std::string_view t) const { return *tag_ == t; }
  /// The physics / camera layer, 0..31.
  int layer() const { return layer_; }
  /// Sets the layer and tells its components.
  void SetLayer(int l);

  /// Own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active: only then do its components get calls.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; components below are enabled or disabled accordingly.
  void SetActive(bool on);

  /// The transform.
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  /// The runtime this object belongs to.
  Runtime& runtime() const { return runtime_; }
  /// True while in a scene (not a template, not yet adopted, not destroyed).
  bool inScene() const { return inScene_; }
  /// True once Destroy was called on it or an ancestor.
  bool destroyed() const { return destroyed_; }
  /// Survives scene loads (only meaningful on roots).
  bool survivesSceneLoad() const { return survives_; }

  /// All components in the order added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Adds a component of class T; on an object in a scene it wakes at once.
  template <class T>
  T& AddComponent() { return static_cast<T&>(AddComponent(T::StaticType())); }
  /// Adds a component of the given type; on an object in a scene it wakes at once.
  Component& AddComponent(const ComponentType& type);

  /// The first component that is a T, or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = c->destroyed_ ? nullptr : ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  /// Every component that is a T.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (T* t = c->destroyed_ ? nullptr : ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  /// The first T on this object or below it, depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && inScene_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const Transform* c : transform_.children())
      if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every T on this object and below it, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// The first T on this object or one of its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  /// Calls the message `name` on every component of this object that answers it.
  void SendMessage(const std::string& name, MessageArg arg = {});
  /// Calls the message on this object and every object below it.
  void BroadcastMessage(const std::string& name, MessageArg arg = {});

  /// Called by Transform when the parent changes: activation follows the new parent.
  void OnParentChanged();

 private:
  friend class Runtime;
  friend class ObjectBuilder;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && inScene_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const Transform* c : transform_.children())
      c->gameObject().CollectInChildren(out, includeInactive);
  }
  void RefreshActivation();
  /// The table's text equal to `t`, added on first use; it lives as long as the program.
  static const std::string& SharedTag(std::string_view t);
  /// The table's kUntagged, looked up once.
  static const std::string* UntaggedTag();

  Runtime& runtime_;
  std::string name_;
  // The game has a dozen tags and thousands of objects: each names its tag in one shared table.
  const std::string* tag_ = UntaggedTag();
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool inScene_ = false;
  bool destroyed_ = false;
  bool survives_ = false;
  size_t slot_ = 0;  // index in the runtime's object list
  size_t taggedSlot_ = kNotTagged;  // index in the runtime's list of tagged objects
  static constexpr size_t kNotTagged = static_cast<size_t>(-1);
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace host
