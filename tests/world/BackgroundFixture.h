#pragma once
// A runtime on the background test content (tests/data/world): a controller with the sprite
// sets of one 1-pixel sprite per role and layer, the test pattern texture, and scenes shaped like
// the game's (2 the menu, 3 the game with a BackgroundGenerator on "Level").

#include <gtest/gtest.h>

#include <memory>

#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Video/Camera.h"
#include "Scripts/GameComponents.h"
#include "Scripts/Logic.h"
#include "Scripts/SceneIndex.h"
#include "Scripts/World/Background/BackgroundGenerator.h"
#include "Scripts/World/Background/PersistentBackground.h"

class BackgroundTest : public ::testing::Test {
 protected:
  static constexpr int kMenuScene = SceneIndex::menu, kGameScene = SceneIndex::game, kOtherScene = SceneIndex::credits;
  static constexpr int kUnknownRole = -2;

  /// Starts a runtime at `scene`.
  void Boot(int scene = kGameScene) {
    RegisterGameComponents();
    host::RegisterHostComponents();
    host::RuntimeDef def;
    def.contentDir = BOGIE_TEST_DATA "/world";
    rt = std::make_unique<host::Runtime>(def);
    rt->log().SetEcho(false);
    rt->LoadSceneNow(scene);
  }
  /// Runs n frames of 1/60 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0 / 60);
  }
  Logic& logic() { return *Logic::Find(*rt); }
  PersistentBackground& bg() { return *logic().gameObject().GetComponent<PersistentBackground>(); }
  BackgroundGenerator& gen() { return *rt->Find("Level")->GetComponent<BackgroundGenerator>(); }
  host::Transform& camera() { return host::Camera::main(*rt)->transform(); }

  /// Local position of the layer-0 tile of stack (i, j).
  host::Vec3 At(int i, int j) { return bg().tile(i, j, 0).object->transform().localPosition(); }
  /// The role a tile stack shows, told by its layer-0 sprite; 47 when no layer shows anything.
  int RoleShown(int i, int j) {
    PersistentBackground& b = bg();
    bool any = false;
    for (int l = 0; l < 4; ++l) any = any || b.tile(i, j, l).renderer->enabled();
    if (!any) return SpriteRole::nullSprite;
    const host::Sprite* s = b.tile(i, j, 0).renderer->sprite.ptr;
    for (int r = 0; r < SpriteRole::count; ++r)
      if (!b.sprites[static_cast<size_t>(r)].empty() && b.sprites[static_cast<size_t>(r)][0].ptr == s) return r;
    return kUnknownRole;
  }

  std::unique_ptr<host::Runtime> rt;
};
