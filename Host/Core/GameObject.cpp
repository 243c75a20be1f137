/*
 * Keeps an object's tag, layer and activation in step with its components and the runtime, and
 * delivers messages by name. Activation is worked out from the object's own flag and its parent's
 * cached state, then pushed down the tree whenever either changes. Components and children are
 * walked by index because the code called on the way may add more of them.
 */
#include "Host/Core/GameObject.h"

#include <mutex>
#include <set>

#include "Host/Core/Runtime.h"

namespace host {

GameObject::GameObject(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

GameObject::~GameObject() = default;

const std::string& GameObject::SharedTag(std::string_view t) {
  // Never freed, so an object torn down as the program ends still has its tag.
  static auto* const guard = new std::mutex;  // runtimes of tests and tools may build objects on several threads
  // Set nodes never move, so the references handed out stay valid as tags are added.
  static auto* const tags = new std::set<std::string, std::less<>>;
  const std::lock_guard<std::mutex> lock(*guard);
  auto it = tags->find(t);
  if (it == tags->end()) it = tags->emplace(t).first;
  return *it;
}

const std::string* GameObject::UntaggedTag() {
  static const std::string* const untagged = &SharedTag(kUntagged);
  return untagged;
}

void GameObject::SetTag(std::string t) {
  // The new tag is in place before the runtime is told; a dormant object just keeps it.
  tag_ = &SharedTag(t);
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
  // An unchanged state ends the walk here: when a parent wakes, a child switched off by itself
  // stays inactive, and so does everything below it.
  if (now == activeInHierarchy_) return;
  // Stored before the loops, since the children read this flag to work out their own.
  activeInHierarchy_ = now;
  // Index loops: a call point may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) runtime_.RefreshComponent(*components_[i]);
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().RefreshActivation();
}

Component& GameObject::AddComponent(const ComponentType& type) {
  components_.push_back(type.create());
  Component& c = *components_.back();
  // The owner must be set before the refresh, which may already run the component's code.
  c.owner_ = this;
  runtime_.StructureChanged();
  if (inScene_) runtime_.RefreshComponent(c);
  return c;
}

void GameObject::SendMessage(const std::string& name, MessageArg arg) {
  // Dormant objects pass this test and do get messages; only inactive ones in a scene are skipped.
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
  // A handler may have ended this object, and then its children must not be touched.
  if (!self) return;
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().BroadcastMessage(name, arg);
}

}  // namespace host
