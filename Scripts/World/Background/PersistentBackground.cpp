/*
 * Turns the pattern texture into six grids of sprite roles, gathers the sprite list of each role,
 * and builds a grid of hidden tile objects under one anchor per layer. Awake does both steps and
 * also registers a listener that calls Reposition whenever the menu scene loads. With unusable
 * content no grid is built, and built() stays false. Code that shows tiles works on the shared
 * grid together with backgroundX and backgroundY, which Reposition resets along with the tiles.
 */
#include "Scripts/World/Background/PersistentBackground.h"

#include <string>

#include "Host/Core/Runtime.h"
#include "Scripts/SceneIndex.h"
#include "Scripts/Values.h"
#include "Scripts/World/Background/ParallaxBackground.h"
#include "Scripts/World/Background/BackgroundLayers.h"

namespace {
// Blocks stand in this order from left to right in the texture. InitSprites passes the same
// indices to ReadBlock, which uses them for both the pixel offset and the name in its warning.
constexpr int kPatternBlocks = 6;
const char* const kBlockNames[kPatternBlocks] = {"transForestCity", "patternCity",     "transCityCliff",
                                                 "patternCliff",    "transCliffNight", "patternNight"};
}  // namespace

void PersistentBackground::Fields(host::FieldVisitor& f) {
  f("backgroundPatterns", backgroundPatterns);
  f("patternWidth", patternWidth);
  f("patternHeight", patternHeight);
  // The role names double as field keys, so a renamed role no longer matches content stored under
  // the old name.
  for (int r = 0; r < SpriteRole::count; ++r)
    if (r != SpriteRole::nullSprite) f(SpriteRole::names[r], roleLists[r]);
  f("backgroundBlocks", backgroundBlocks);
  f("sizeX", sizeX);
  f("sizeY", sizeY);
  f("anchor", anchor);
}

void PersistentBackground::Awake() {
  // The listener tests this Ref before it touches the component, and OnDestroy removes the
  // listener by the id kept here.
  host::Ref<PersistentBackground> self(this);
  sceneListener_ = runtime().AddSceneLoadedListener([self](int index) {
    // The menu must never show the game's tiles; the game's generator starts from a clean grid.
    if (self && index == SceneIndex::menu) self->Reposition();
  });
  InitSprites();
  InitBackground();
}

void PersistentBackground::OnDestroy() { runtime().RemoveSceneLoadedListener(sceneListener_); }

// Gives an empty pattern when there is no texture, and Role reads each index of that as the empty
// role. A red byte of 61 or more is logged and replaced by role 47, so a stored cell can index the
// role table directly.
Pattern PersistentBackground::ReadBlock(int block, int firstRow, int rows) {
  Pattern out;
  if (!backgroundPatterns) return out;
  const std::vector<host::Color> pixels =
      backgroundPatterns->GetPixels(block * patternWidth, firstRow, patternWidth, rows);
  out.reserve(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    out.push_back(ToColor32(pixels[i]));
    if (out.back().r >= SpriteRole::count) {
      // With 9 columns, pixel 20 is column 2 of row 2 in its block; for block 1 the logged x is 9
      // + 2 = 11.
      const int c = static_cast<int>(i) % patternWidth, r = static_cast<int>(i) / patternWidth;
      runtime().log().Warning(backgroundPatterns->file + ": pixel (" + std::to_string(block * patternWidth + c) +
                              ", " + std::to_string(firstRow + r) + " from the bottom) of " + kBlockNames[block] +
                              " has red " + std::to_string(out.back().r) +
                              ", which is no sprite role (0-60); the cell shows nothing");
      out.back().r = SpriteRole::nullSprite;
    }
  }
  return out;
}

const std::vector<SpriteList>& PersistentBackground::InitSprites() {
  const int w = patternWidth, h = patternHeight;
  if (!backgroundPatterns) {
    runtime().log().Warning(gameObject().name() + ": PersistentBackground has no backgroundPatterns texture; "
                            "every pattern cell shows nothing");
  } else if (w <= 0 || h <= 0 || backgroundPatterns->width < kPatternBlocks * w || backgroundPatterns->height < h) {
    runtime().log().Warning(backgroundPatterns->file + ": the pattern texture is " +
                            std::to_string(backgroundPatterns->width) + " x " +
                            std::to_string(backgroundPatterns->height) + " pixels but must hold six blocks of " +
                            std::to_string(w) + " x " + std::to_string(h) + "; missing cells show nothing");
  }
  // A texture that is too small has only been warned about and is still read. Sizes of zero or
  // less skip the reading, as patternWidth is a divisor in ReadBlock, and leave the patterns
  // empty.
  const bool usable = w > 0 && h > 0;
  transForestCity = usable ? ReadBlock(0, 0, h) : Pattern{};
  patternCity = usable ? ReadBlock(1, 0, h) : Pattern{};
  transCityCliff = usable ? ReadBlock(2, 0, h) : Pattern{};
  // The cliff's scenery repeats every half block, so only the upper half is authored.
  patternCliff = usable ? ReadBlock(3, h / 2, h / 2) : Pattern{};
  transCliffNight = usable ? ReadBlock(4, 0, h) : Pattern{};
  patternNight = usable ? ReadBlock(5, 0, h) : Pattern{};

  nullSprite.clear();
  sprites.assign(SpriteRole::count, SpriteList{});
  // The lists are copied, so a later change to roleLists reaches the table only when InitSprites
  // runs again.
  for (int r = 0; r < SpriteRole::count; ++r) sprites[static_cast<size_t>(r)] = r == SpriteRole::nullSprite ? nullSprite : roleLists[r];
  return sprites;
}

// Pattern 4 holds half as many rows as the others, 8 instead of 16 by default. An index computed
// for a full block can run past its end, where Role gives the empty role.
const Pattern* PersistentBackground::GetPattern(int which) const {
  switch (which) {
    case 1: return &transForestCity;
    case 2: return &patternCity;
    case 3: return &transCityCliff;
    case 4: return &patternCliff;
    case 5: return &transCliffNight;
    case 6: return &patternNight;
    default: return nullptr;
  }
}

// Stops at the first fault that rules out building, because InitBackground uses the templates and
// their components without testing them again. Sprite lists longer than the number of layers only
// cause a warning.
bool PersistentBackground::ContentUsable() {
  host::Log& log = runtime().log();
  const std::string who = gameObject().name() + ": PersistentBackground";
  if (!anchor) {
    log.Warning(who + " has no anchor template; the background is not built");
    return false;
  }
  if (!anchor.root->GetComponent<ParallaxBackground>()) {
    log.Warning(who + ": the anchor template \"" + anchor.name + "\" has no ParallaxBackground; the background is not built");
    return false;
  }
  if (static_cast<int>(backgroundBlocks.size()) < Values::parallaxLevels) {
    log.Warning(who + " needs " + std::to_string(Values::parallaxLevels) + " backgroundBlocks, one per layer, but has " +
                std::to_string(backgroundBlocks.size()) + "; the background is not built");
    return false;
  }
  for (int l = 0; l < Values::parallaxLevels; ++l) {
    const host::Template& t = backgroundBlocks[static_cast<size_t>(l)];
    if (!t || !t.root->GetComponent<host::SpriteRenderer>()) {
      log.Warning(who + ": backgroundBlocks[" + std::to_string(l) + "] (\"" + t.name +
                  "\") is not a template with a SpriteRenderer; the background is not built");
      return false;
    }
  }
  if (sizeX <= 0 || sizeY <= 0) {
    log.Warning(who + ": sizeX and sizeY must be positive, not " + std::to_string(sizeX) + " and " +
                std::to_string(sizeY) + "; the background is not built");
    return false;
  }
  for (int r = 0; r < SpriteRole::count; ++r)
    if (roleLists[r].size() > backgroundBlocks.size())
      log.Warning(who + ": the list " + SpriteRole::names[r] + " has " + std::to_string(roleLists[r].size()) +
                  " sprites but there are only " + std::to_string(backgroundBlocks.size()) +
                  " layers; the extra sprites are not shown");
  return true;
}

// In the 40 x 26 grid backgroundX starts at -53, so column 0 lies at x = -92.5 and column 39 at
// -53.5, just before the next column to be generated. Row 0 lies at y = -13.
host::Vec3 PersistentBackground::StartPosition(int x, int y, float z) const {
  return {static_cast<float>(x - sizeX + backgroundX) + 0.5f, static_cast<float>(y - sizeY / 2), z};
}

void PersistentBackground::InitBackground() {
  if (built() || !ContentUsable()) return;
  host::Runtime& rt = runtime();
  const int levels = Values::parallaxLevels;
  BackgroundLayers layers = BuildBackgroundLayers(rt, *anchor.root);
  anchors = std::move(layers.anchors);
  parallaxes = std::move(layers.parallaxes);
  // ParallaxedFollower finds the layers by these names, so the prefix and numbering must agree
  // with its lookup.
  for (int i = 0; i < levels; ++i) anchors[static_cast<size_t>(i)]->SetName("parallax" + std::to_string(i));
  for (auto& a : anchors) rt.DontDestroyOnLoad(*a);

  // Both values must be set before the loop: tile() uses levels_ as its stride and StartPosition
  // reads backgroundX.
  levels_ = levels;
  backgroundX = -sizeX - sizeY / 2;
  // Tiles are stored by column, then row, then layer. With 26 rows and 4 layers, tile [1, 2, 3] is
  // entry (1 * 26 + 2) * 4 + 3 = 115.
  currentBackground.assign(static_cast<size_t>(sizeX) * static_cast<size_t>(sizeY) * static_cast<size_t>(levels), {});
  for (int x = 0; x < sizeX; ++x)
    for (int y = 0; y < sizeY; ++y)
      for (int l = 0; l < levels; ++l) {
        host::GameObject* made =
            rt.Instantiate(*backgroundBlocks[static_cast<size_t>(l)].root, &anchors[static_cast<size_t>(l)]->transform());
        host::Transform& t = made->transform();
        // The last layer keeps the scale of its template.
        if (l != levels - 1) t.SetLocalScale(Values::inverseBackgroundScale * parallaxes[static_cast<size_t>(l)]->parallax.x);
        t.SetLocalPosition(StartPosition(x, y, t.localPosition().z));
        BackgroundTile& cell = tile(x, y, l);
        cell.object = made;
        cell.renderer = made->GetComponent<host::SpriteRenderer>();
        cell.renderer->SetEnabled(false);
      }
}

// The counters are reset first because StartPosition reads backgroundX, and they are reset even
// when there is no grid. Each tile keeps its z and its old sprite; only the disabled renderer
// hides it.
void PersistentBackground::Reposition() {
  backgroundY = 0;
  backgroundX = -sizeX - sizeY / 2;
  if (!built()) return;
  for (int x = 0; x < sizeX; ++x)
    for (int y = 0; y < sizeY; ++y)
      for (int l = 0; l < levels_; ++l) {
        BackgroundTile& cell = tile(x, y, l);
        if (!cell.object) continue;
        host::Transform& t = cell.object->transform();
        t.SetLocalPosition(StartPosition(x, y, t.localPosition().z));
        if (cell.renderer) cell.renderer->SetEnabled(false);
      }
}
