#pragma once
// The menu's world selector: the four worlds stacked in one tall background built from the menu
// pattern with the game's tiles, a rail at each world's height, slid up and down with an eased
// motion when the selection changes. Only worlds unlocked for the selected train can be chosen.

#include <vector>

#include "Host/Animation/Animator.h"
#include "Host/Audio/AudioClip.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Video/Texture.h"
#include "Scripts/World/Background/PatternColor.h"

class Logic;
class MenuRails;
class ParallaxBackground;
class PersistentBackground;

class MenuBackground : public host::Component {
  BOGIE_COMPONENT(MenuBackground)
 public:
  /// Pattern rows of one world.
  static constexpr int kRowsPerWorld = 8;
  /// How far the background slides per world (rows times the tile height).
  static constexpr float kWorldOffset = kRowsPerWorld * 1.815f;
  /// Distance of consecutive worlds' rails in the ground layer's local units.
  static constexpr float kRailSpacing = 8.01f;

  // ---- set in the scene
  host::Asset<host::Texture> patternTexture;  ///< one pixel per tile, red = sprite role
  host::Ref<host::GameObject> rail;           ///< rail piece marking world 0's rail height
  host::Ref<host::Animator> upWorld, downWorld;  ///< step buttons, bool "enabled"
  host::Ref<host::GameObject> upLock;         ///< shown while the next world is locked
  host::Ref<MenuRails> menuRails;             ///< the train selector
  host::Asset<host::AudioClip> changeSound;   ///< played on every change of world
  int rowsBelow = 1;                          ///< copies of the bottom row laid below it (0 to 8)
  int rowsAbove = 0;                          ///< copies of the top row laid above it (0 to 8)
  int world = 0;                              ///< the selected world

  // ---- built at start
  std::vector<Color32> pattern;  ///< the pattern converted, row by row from the bottom
  host::Ref<PersistentBackground> bg;
  std::vector<host::Ref<host::GameObject>> anchors;  ///< own layer objects, one per layer
  std::vector<host::Ref<ParallaxBackground>> anch;   ///< their parallax movers
  host::Vec2 basePos{23, -6.5f};  ///< tile origin of the pattern; x becomes the object's x
  host::Ref<Logic> l;

  // ---- the slide
  float currentY = 0;             ///< present offset, handed to every layer as baseY
  int previousY = 0;              ///< the world the present slide started from
  float t = 0;                    ///< seconds into the present slide
  float interpolationTime = 0.35f;
  bool interpolating = false;
  bool wasUp = false;             ///< the last request was for the world above

  void Fields(host::FieldVisitor& f) override;
  void Start() override;
  void Update() override;

  /// Requests one step up or down; ignored while sliding or once the start was pressed.
  void Change(bool up);
  /// Refreshes the step buttons and the lock sign.
  void CheckButtons();
  /// The swing of the present slide for the music's beat, 0 at rest.
  float Inertia() const;

 private:
  bool Unlocked(int w) const;
  int Train() const;
  void Build();
  void StartSlide();
};
