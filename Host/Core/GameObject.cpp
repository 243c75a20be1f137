#include "Host/Core/GameObject.h"

#include "Host/Core/Runtime.h"

namespace host {

GameObject::GameObject(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string t) {
  tag_ = std::move(t);
  if (inScene_) runtime_.Retag(*this);
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshActivation();
}

void GameObject::OnParentChanged() { RefreshActivation(); }

void GameObject::SetLayer(int l) {
  if (l == layer_) return;
  layer_ = l;
  // Index loop: a component told may add another.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

void GameObject::RefreshActivation() {
  const Transform* p = transform_.parent();
  const bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
  const bool now = inScene_ && !destroyed_ && activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: a call point may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) runtime_.RefreshComponent(*components_[i]);
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().RefreshActivation();
}

Component& GameObject::AddComponent(const ComponentType& type) {
  components_.push_back(type.create());
  Component& c = *components_.back();
  c.owner_ = this;
  runtime_.StructureChanged();
  if (inScene_) runtime_.RefreshComponent(c);
  return c;
}

void GameObject::SendMessage(const std::string& name, MessageArg arg) {
  if (inScene_ && !activeInHierarchy_) return;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    const auto& table = c.componentType().messages;
    if (const auto it = table.find(name); it != table.end()) it->second(c, arg);
  }
}

void GameObject::BroadcastMessage(const std::string& name, MessageArg arg) {
  Ref<GameObject> self(this);
  SendMessage(name, arg);
  if (!self) return;
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().BroadcastMessage(name, arg);
}

}  // namespace host
