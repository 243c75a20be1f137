#pragma once
// Which of the 32 layers collide with which (all of them by default), and Box2D's contact
// filter that asks it: colliders on layers that do not collide make no contact of any kind.

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace host {

class Log;
class Runtime;

class LayerMatrix : public b2ContactFilter {
 public:
  LayerMatrix() { rows_.fill(~0u); }

  /// Whether layers `a` and `b` (0..31) collide; out-of-range layers collide with nothing.
  bool Collide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (rows_[static_cast<size_t>(a)] >> b) & 1u;
  }
  /// Sets whether layers `a` and `b` collide (both ways); out-of-range layers are ignored.
  void Set(int a, int b, bool collide);
  /// Applies the "collisions" section of the scene list: {"ignore": [[LAYER, LAYER], ...]},
  /// layers by name or number. Faulty entries are skipped with one warning each, naming `file`.
  void Load(const nlohmann::json& section, const std::string& file, const Runtime& names, Log& log);

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  std::array<uint32_t, 32> rows_;
};

}  // namespace host
