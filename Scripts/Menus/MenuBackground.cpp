#include "Scripts/Menus/MenuBackground.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Host/Input/Navigation.h"
#include "Host/Video/SpriteRenderer.h"
#include "Scripts/Logic.h"
#include "Scripts/Menus/MenuControl.h"
#include "Scripts/Menus/MenuRails.h"
#include "Scripts/Tags.h"
#include "Scripts/Utils/Easing.h"
#include "Scripts/Values.h"
#include "Scripts/World/Background/BackgroundLayers.h"
#include "Scripts/World/Background/ParallaxBackground.h"
#include "Scripts/World/Background/PersistentBackground.h"

void MenuBackground::Fields(host::FieldVisitor& f) {
  f("patternTexture", patternTexture);
  f("rail", rail);
  f("upWorld", upWorld);
  f("downWorld", downWorld);
  f("upLock", upLock);
  f("menuRails", menuRails);
  f("changeSound", changeSound);
  f("rowsBelow", rowsBelow);
  f("rowsAbove", rowsAbove);
}

// Clamped because the result indexes the unlocked table; without a train selector the first train
// counts.
int MenuBackground::Train() const { return menuRails ? std::clamp(menuRails->train, 0, 2) : 0; }

bool MenuBackground::Unlocked(int w) const { return l && w >= 0 && w <= 3 && l->progress().Unlocked(Train(), w); }

void MenuBackground::Start() {
  host::Runtime& rt = runtime();
  l = Logic::Find(rt);
  basePos.x = transform().position().x;
  host::GameObject* logic = rt.FindWithTag(Tags::logic);
  bg = logic ? logic->GetComponent<PersistentBackground>() : nullptr;
  Build();
  if (l && l->clock().selectedWorld() != world) {
    wasUp = l->clock().selectedWorld() > world;
    world = std::min(l->clock().selectedWorld(), 3);
    StartSlide();
  }
  CheckButtons();
}

void MenuBackground::Build() {
  host::Runtime& rt = runtime();
  pattern.clear();
  if (patternTexture)
    for (const host::Color& c : patternTexture->GetPixels(0, 0, patternTexture->width, patternTexture->height))
      pattern.push_back(ToColor32(c));
  // Every layer needs both a tile template and a parallax, since the loops below index them
  // unchecked. Returning here leaves anch empty, so Update moves nothing.
  if (!bg || !bg->anchor || bg->backgroundBlocks.size() < static_cast<size_t>(Values::parallaxLevels) ||
      bg->parallaxes.size() < static_cast<size_t>(Values::parallaxLevels)) {
    rt.log().Warning(gameObject().name() + ": MenuBackground finds no built background sprite sets on the "
                     "controller; the menu shows no worlds");
    return;
  }
  BackgroundLayers layers = BuildBackgroundLayers(rt, *bg->anchor.root);
  anchors = std::move(layers.anchors);
  anch = std::move(layers.parallaxes);
  const host::Vec3 anchorScale = bg->anchor.root->transform().lossyScale();
  // Tiles are placed in the anchor's local space, so the offset is divided by its scale: 6 units
  // under a scale of 2 become 3.
  basePos.x /= anchorScale.x;
  basePos.y /= anchorScale.y;

  const int width = patternTexture ? patternTexture->width : 0;
  const int height = patternTexture ? patternTexture->height : 0;
  const int last = Values::parallaxLevels - 1;
  host::Vec3 railLocal, railScale;
  // The edge rows are repeated beyond the pattern, so neither a bob nor a tall phone's view, which
  // reaches further above the top world and below the bottom one, shows the sky past the worlds.
  const int below = std::clamp(rowsBelow, 0, kRowsPerWorld), above = std::clamp(rowsAbove, 0, kRowsPerWorld);
  for (int c = 0; c < width; ++c)
    for (int k = -below; k < height + above; ++k) {
      // Rows outside the pattern read its nearest edge row: with a height of 20, k = -2 reads row
      // 0 and k = 21 reads row 19. The tile itself is still placed at k.
      const int role = PersistentBackground::Role(pattern, c + std::clamp(k, 0, std::max(height - 1, 0)) * width);
      const std::vector<SpriteList>& roles = bg->sprites;
      // An unknown role gives no list and so no tiles, but the rail check below still runs for
      // that cell.
      const SpriteList* list = role >= 0 && static_cast<size_t>(role) < roles.size() ? &roles[static_cast<size_t>(role)] : nullptr;
      for (int layer = 0; list && layer <= last && static_cast<size_t>(layer) < list->size(); ++layer) {
        const host::Asset<host::Sprite>& sprite = (*list)[static_cast<size_t>(layer)];
        if (!sprite) continue;
        host::GameObject* tile = rt.Instantiate(*bg->backgroundBlocks[static_cast<size_t>(layer)].root,
                                                &anchors[static_cast<size_t>(layer)]->transform());
        host::Transform& tt = tile->transform();
        // The half unit centres the tile in its cell, so column 4 sits at 4.5 from the base.
        tt.SetLocalPosition({basePos.x + static_cast<float>(c) + 0.5f, basePos.y + static_cast<float>(k) + 0.5f, 0});
        // The last layer keeps its template's scale; the others are sized by their own parallax
        // factor.
        if (layer != last)
          tt.SetLocalScale(Values::inverseBackgroundScale * bg->parallaxes[static_cast<size_t>(layer)]->parallax.x);
        if (auto* r = tile->GetComponent<host::SpriteRenderer>()) {
          r->sprite = sprite;
          // The tile templates come hidden: the game's grid shows a tile once the generator fills it.
          r->SetEnabled(true);
        }
      }
      // Looks at the first column only and at real pattern rows, so each world gets one rail and
      // the repeated edge rows get none.
      if (c == 0 && k >= 3 && k < height && (k - 3) % kRowsPerWorld == 0 && rail) {
        const int n = (k - 3) / kRowsPerWorld;
        host::Transform& ground = anchors[0]->transform();
        if (n == 0) {
          // The scene's own rail serves the bottom world. Its local place and scale are read after
          // the reparenting and become the base for the copies; k rises, so this runs before any
          // copy is made.
          rail->transform().SetParent(&ground);
          railLocal = rail->transform().localPosition();
          railScale = rail->transform().localScale();
        } else {
          host::GameObject* copy = rt.Instantiate(*rail, &ground);
          copy->transform().SetLocalScale(railScale);
          copy->transform().SetLocalPosition(railLocal + host::Vec3{0, kRailSpacing * static_cast<float>(n), 0});
        }
      }
    }
}

void MenuBackground::Update() {
  host::Runtime& rt = runtime();
  if (interpolating) {
    t += static_cast<float>(rt.time().deltaTime());
    if (t >= interpolationTime) {
      // Holding t at the end makes the last step land exactly on the world, however long the frame
      // was.
      t = interpolationTime;
      interpolating = false;
    }
    const float e = Easing::Cubic::InOut(t / interpolationTime);
    // A blend of two heights: from world 1 to world 2, e = 0.5 gives 1.5 times kWorldOffset.
    currentY = (1 - e) * (static_cast<float>(previousY) * kWorldOffset) + e * (static_cast<float>(world) * kWorldOffset);
  } else {
    if (l && !Unlocked(world)) {
      // The train was switched to one for which this world is still locked: fall back.
      previousY = world;
      while (world > 0 && !Unlocked(world)) --world;
      StartSlide();
      CheckButtons();
    }
    // Up and Down (keys or a pad) reach the world while the focus leaves them to the screen.
    const host::Navigation& nav = host::Navigation::Of(rt);
    if (nav.Asked(host::NavAction::Up)) Change(true);
    else if (nav.Asked(host::NavAction::Down)) Change(false);
  }
  for (const host::Ref<ParallaxBackground>& p : anch)
    if (p) p->SetBaseY(currentY);
}

void MenuBackground::Change(bool up) {
  wasUp = up;
  if (interpolating || (l && l->clock().state() == Logic::GameState::MenuLocked)) return;
  const int before = world;
  if (up) {
    if (world > 2 || !Unlocked(world + 1)) {
      CheckButtons();
      return;
    }
    world += 1;
  } else {
    if (world < 1) {
      CheckButtons();
      return;
    }
    world -= 1;
  }
  previousY = before;
  StartSlide();
  CheckButtons();
}

// Restarts the clock only; Update reads previousY and world on its next run, so callers set those
// themselves.
void MenuBackground::StartSlide() {
  t = 0;
  interpolating = true;
  menu::PlayOnMainCamera(runtime(), changeSound);
}

float MenuBackground::Inertia() const {
  if (!interpolating) return 0;
  // Back easing passes 1 before it settles, so the size can exceed 1 during a slide. The sign
  // opposes the step: up gives a negative value.
  const float x = Easing::Back::Out(t / interpolationTime);
  return wasUp ? -x : x;
}

void MenuBackground::CheckButtons() {
  // Reads the current world and train, so it must follow a change of world. At world 1 with world
  // 2 locked, the up arrow is off, the lock shows and the down arrow is on; at world 3 neither the
  // up arrow nor the lock is on.
  const bool next = world != 3 && Unlocked(world + 1);
  if (upWorld) upWorld->SetBool("enabled", next);
  if (upLock) upLock->SetActive(!next && world != 3);
  if (downWorld) downWorld->SetBool("enabled", world != 0);
}
