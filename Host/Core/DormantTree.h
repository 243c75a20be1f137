#pragma once
// An object tree that is in no scene yet (or never will be: a template). It owns its objects
// until the runtime adopts them.

#include <memory>
#include <vector>

#include "Host/Core/GameObject.h"

namespace host {

struct DormantTree {
  std::vector<std::unique_ptr<GameObject>> objects;  ///< every object of the tree, root first
  GameObject* root = nullptr;                        ///< the tree's root

  /// Moves another tree's objects into this one (its root stays where it hangs).
  void Absorb(DormantTree&& other) {
    for (auto& o : other.objects) objects.push_back(std::move(o));
    other.objects.clear();
  }
};

}  // namespace host
