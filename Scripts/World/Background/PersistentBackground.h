#pragma once
// The background's sprite sets, patterns, layer objects and tile grid, shared by the game's
// background and the menu's world selector. Lives on the controller's object, so the layers and
// the 40 x 26 x 4 tiles are built once and then only moved and re-sprited for the whole program.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Video/Sprite.h"
#include "Host/Video/SpriteRenderer.h"
#include "Host/Video/Texture.h"
#include "Scripts/World/Background/PatternColor.h"
#include "Scripts/World/Background/SpriteRole.h"

class ParallaxBackground;

/// One sprite per background layer; entry k for layer k, an unset entry leaves that layer blank.
using SpriteList = std::vector<host::Asset<host::Sprite>>;
/// A pattern block, row by row from its bottom row; the red byte of a cell is a sprite role.
using Pattern = std::vector<Color32>;

/// One tile object of the grid and its renderer.
struct BackgroundTile {
  host::Ref<host::GameObject> object;
  host::Ref<host::SpriteRenderer> renderer;
};

class PersistentBackground : public host::Component {
  BOGIE_COMPONENT(PersistentBackground)
 public:
  // ---- set in the scene
  host::Asset<host::Texture> backgroundPatterns;  ///< six pattern blocks side by side
  int patternWidth = 9;                           ///< columns of one pattern block
  int patternHeight = 16;                         ///< rows of one pattern block
  SpriteList roleLists[SpriteRole::count];        ///< the sprite list of each role, set by role name (47 stays empty)
  std::vector<host::Template> backgroundBlocks;   ///< tile template of each layer
  int sizeX = 40;                                 ///< columns of the tile grid
  int sizeY = 26;                                 ///< rows of the tile grid
  host::Template anchor;                          ///< layer object template, with a ParallaxBackground

  // ---- built at run time
  Pattern transForestCity, patternCity, transCityCliff, patternCliff, transCliffNight, patternNight;
  std::vector<SpriteList> sprites;  ///< the role table, indexed by sprite role
  SpriteList nullSprite;            ///< the empty list of role 47
  std::vector<host::Ref<host::GameObject>> anchors;
  std::vector<host::Ref<ParallaxBackground>> parallaxes;
  std::vector<BackgroundTile> currentBackground;  ///< the grid, see tile()
  int backgroundX = 0;  ///< grid coordinate of the next generated column
  int backgroundY = 0;  ///< grid row on which the rows are centred

  void Fields(host::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  /// Reads the six patterns, empties `nullSprite` and fills the role table; returns it.
  const std::vector<SpriteList>& InitSprites();
  /// Pattern 1..6 (transForestCity, patternCity, transCityCliff, patternCliff, transCliffNight, patternNight); null otherwise.
  const Pattern* GetPattern(int which) const;
  /// Builds the layer objects and the tile grid; with broken content logs why and builds nothing.
  void InitBackground();
  /// Every tile back to its starting place and hidden; backgroundX and backgroundY reset.
  void Reposition();

  /// True once the grid exists.
  bool built() const { return !currentBackground.empty(); }
  /// The tile [x, y, l] of the grid (indices must be in range).
  BackgroundTile& tile(int x, int y, int l) {
    return currentBackground[(static_cast<size_t>(x) * static_cast<size_t>(sizeY) + static_cast<size_t>(y)) *
                                 static_cast<size_t>(levels_) +
                             static_cast<size_t>(l)];
  }
  /// The role of a pattern cell by index; a cell outside the pattern gives the empty role.
  static int Role(const Pattern& p, int index) {
    return index >= 0 && static_cast<size_t>(index) < p.size() ? p[static_cast<size_t>(index)].r : SpriteRole::nullSprite;
  }

 private:
  Pattern ReadBlock(int block, int firstRow, int rows);
  bool ContentUsable();
  host::Vec3 StartPosition(int x, int y, float z) const;

  int sceneListener_ = 0;
  int levels_ = 0;
};
