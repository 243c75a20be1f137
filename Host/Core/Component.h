#pragma once
// The base of every behaviour attached to a scene object, with the call points the runtime makes.

#include <string>

#include "Host/Core/ComponentType.h"
#include "Host/Core/ContactInfo.h"
#include "Host/Core/Ref.h"

namespace host {

class FieldVisitor;
class GameObject;
class Runtime;
class Transform;

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  /// The type descriptor (name, factory, call points, messages).
  virtual const ComponentType& componentType() const = 0;
  /// Declares the designer-set values and references, once, for loading, cloning and dumps.
  virtual void Fields(FieldVisitor&) {}

  // Call points. Only the ones a type overrides cost anything per frame.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(const ContactInfo&) {}
  virtual void OnCollisionEnter(const ContactInfo&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}
  virtual void OnLayerChanged() {}  ///< the object moved to another layer

  /// The object this component is attached to.
  GameObject& gameObject() const { return *owner_; }
  /// The object's transform.
  Transform& transform() const;
  /// The runtime the object lives in.
  Runtime& runtime() const;

  /// Own enable flag.
  bool enabled() const { return enabled_; }
  /// Enables or disables; calls OnEnable / OnDisable when that changes whether it runs.
  void SetEnabled(bool on);
  /// Enabled and on an object active in the hierarchy: the component gets its calls.
  bool isActiveAndEnabled() const { return live_; }

 private:
  friend class GameObject;
  friend class Runtime;
  friend class ObjectBuilder;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  // Slots in the runtime's call lists (-1: not listed).
  int slot_[kCallListCount] = {-1, -1, -1};
};

template <class T>
ComponentType ComponentType::Make(const char* name) {
  static_assert(std::is_base_of_v<Component, T>);
  ComponentType t;
  t.name = name;
  t.create = [] { return std::unique_ptr<Component>(new T()); };
  // A call point counts when T (or a base between T and Component) overrides it.
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) t.calls |= CallFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) t.calls |= CallUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) t.calls |= CallLateUpdate;
  if constexpr (requires(MessageTable<T>& m) { T::Messages(m); }) {
    MessageTable<T> table{t};
    T::Messages(table);
  }
  return t;
}

}  // namespace host

/// Declares the type descriptor of a component class; put it first in the class body.
#define BOGIE_COMPONENT(T)                                                          \
 public:                                                                            \
  static const ::host::ComponentType& StaticType() {                                \
    static const ::host::ComponentType t = ::host::ComponentType::Make<T>(#T);     \
    return t;                                                                       \
  }                                                                                 \
  const ::host::ComponentType& componentType() const override { return StaticType(); }
