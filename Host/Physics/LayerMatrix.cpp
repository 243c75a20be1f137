/*
 * Keeps a symmetric table of 32 rows of 32 bits and answers Box2D's filter question from the
 * layers of the two colliders' objects. Load only clears bits, so pairs it does not name keep
 * their setting.
 */
#include "Host/Physics/LayerMatrix.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "Host/Core/GameObject.h"
#include "Host/Core/Log.h"
#include "Host/Core/Runtime.h"
#include "Host/Physics/Collider2D.h"

namespace host {

void LayerMatrix::Set(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  // Both rows are written so that the order of arguments never matters: Set(3, 5, false) clears
  // bit 5 of row 3 and bit 3 of row 5.
  auto set = [collide](uint32_t& row, int bit) { row = collide ? row | (1u << bit) : row & ~(1u << bit); };
  set(rows_[static_cast<size_t>(a)], b);
  set(rows_[static_cast<size_t>(b)], a);
}

void LayerMatrix::Load(const nlohmann::json& section, const std::string& file, const Runtime& names, Log& log) {
  if (!section.is_object() || !section.contains("ignore") || !section["ignore"].is_array()) {
    log.Warning(file + ": \"collisions\" must be an object with an \"ignore\" list of layer pairs");
    return;
  }
  const auto& ignore = section["ignore"];
  for (size_t i = 0; i < ignore.size(); ++i) {
    const std::string place = file + ": collisions.ignore[" + std::to_string(i) + "]: ";
    const auto& pair = ignore[i];
    if (!pair.is_array() || pair.size() != 2) {
      log.Warning(place + "expected a pair of layers, like [\"Water\", \"UI\"]");
      continue;
    }
    int layer[2] = {-1, -1};
    for (size_t k = 0; k < 2; ++k) {
      const auto& v = pair[k];
      // Compared before narrowing: 4294967297 must not wrap round to layer 1.
      if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 31) layer[k] = v.get<int>();
      else if (v.is_string()) layer[k] = names.LayerFromName(v.get<std::string>());
      if (layer[k] < 0 || layer[k] > 31) {
        log.Warning(place + "unknown layer " + v.dump() + " (a name from \"layers\" or a number 0..31)");
        // Leaves only the inner loop. The layer that failed is still out of range, so the check
        // below skips this pair and loading goes on with the next.
        break;
      }
    }
    if (layer[0] >= 0 && layer[0] <= 31 && layer[1] >= 0 && layer[1] <= 31) Set(layer[0], layer[1], false);
  }
}

// Replaces Box2D's own test of category and mask bits. Both fixtures must carry their collider in
// the user data, as PhysicsWorld::Build sets it.
bool LayerMatrix::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const auto* ca = reinterpret_cast<const Collider2D*>(a->GetUserData().pointer);
  const auto* cb = reinterpret_cast<const Collider2D*>(b->GetUserData().pointer);
  return Collide(ca->gameObject().layer(), cb->gameObject().layer());
}

}  // namespace host
