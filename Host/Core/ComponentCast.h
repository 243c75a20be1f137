#pragma once
// A dynamic_cast between components at the price of a table look-up. Looking a component up by
// its class runs every frame over every component of many objects, and the cast's walk of the
// class tree (with a compare of class names at each step) had become the larger share of a menu
// frame. Whether one component class is a T never changes, so the cast is made once for each pair
// of classes and its answer kept, apart for each T, at the index of the component's class.

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>

#include "Host/Core/Component.h"

namespace host {

namespace component_cast {
/// Classes with an index past this are cast each time (a game has about a hundred).
inline constexpr size_t kKnownTypes = 512;
enum : uint8_t { kUnknown = 0, kIsNot = 1, kIs = 2 };
/// What is known of each component class being a T. Atomic: runtimes on other threads (a replay
/// checked beside the game) ask too, and at worst cast twice before the answer lands.
template <class T>
std::array<std::atomic<uint8_t>, kKnownTypes>& Known() {
  static std::array<std::atomic<uint8_t>, kKnownTypes> known{};
  return known;
}
}  // namespace component_cast

/// `c` as a T, or null when it is not one; the same answer as dynamic_cast.
template <class T>
T* ComponentCast(Component* c) {
  static_assert(std::is_base_of_v<Component, T>, "a component class");
  if (!c) return nullptr;
  const size_t type = c->componentType().index;
  if (type >= component_cast::kKnownTypes) return dynamic_cast<T*>(c);
  std::atomic<uint8_t>& known = component_cast::Known<T>()[type];
  uint8_t is = known.load(std::memory_order_relaxed);
  if (is == component_cast::kUnknown) {
    is = dynamic_cast<T*>(c) ? component_cast::kIs : component_cast::kIsNot;
    known.store(is, std::memory_order_relaxed);
  }
  // A component's class is the one its type describes (every component is made by its type's
  // factory), so a class known to be a T makes the plain downcast exact.
  return is == component_cast::kIs ? static_cast<T*>(c) : nullptr;
}

}  // namespace host
