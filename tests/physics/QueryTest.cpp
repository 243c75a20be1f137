// Pointer queries: the live colliders under a world point, by layer, then nearest first.

#include "PhysicsFixture.h"

namespace {

// Puts 2 × 2 boxes on chosen layers and depths, asks the world which colliders cover a point, and
// compares object names in the order returned. At stands its boxes at the origin, so layer and z
// alone decide their order.
class Queries : public PhysicsTest {
 protected:
  host::Collider2D& At(const std::string& name, int layer, float z, bool trigger = false) {
    host::GameObject& o = rt.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition({0, 0, z});
    return Box(o, {2, 2}, trigger);
  }
  static std::vector<std::string> Names(const std::vector<host::Collider2D*>& cs) {
    std::vector<std::string> out;
    for (const host::Collider2D* c : cs) out.push_back(c->gameObject().name());
    return out;
  }
};

TEST_F(Queries, CollidersUnderAPointComeByLayerThenNearestFirst) {
  At("FarButton", 5, 2);
  At("Ground", 0, 0);
  At("NearButton", 5, -1, true);
  At("Off", 5, -5).SetEnabled(false);
  At("Hidden", 8, -9);
  host::Rigidbody2D& moving = Body("Moving", {3, 0});
  moving.gameObject().SetLayer(5);
  moving.transform().SetPosition({3, 0, 1});
  Box(moving.gameObject(), {2, 2});
  using Names_ = std::vector<std::string>;
  // Layer counts before depth: Hidden at z -9 is nearest, yet comes last on layer 8. Off is left
  // out although z -5 would put it ahead of NearButton.
  EXPECT_EQ(Names(world().CollidersAt({0.5f, 0.5f})), (Names_{"Ground", "NearButton", "FarButton", "Hidden"}));
  EXPECT_EQ(Names(world().CollidersAt({0.5f, 0.5f}, 1u << 5)), (Names_{"NearButton", "FarButton"}));
  EXPECT_EQ(Names(world().CollidersAt({2.5f, 0})), (Names_{"Moving"}));
  EXPECT_TRUE(world().CollidersAt({1.5f, 1.5f}).empty());
  // A body's collider is found where the body has gone.
  moving.SetVelocity({0, 5});
  Steps(50);
  // The box reaches 1 unit either way, so it must have risen between 4 and 6 units to cover y 5.
  EXPECT_TRUE(world().CollidersAt({2.5f, 0}).empty());
  EXPECT_EQ(Names(world().CollidersAt({3, 5})), (Names_{"Moving"}));
}

}  // namespace
