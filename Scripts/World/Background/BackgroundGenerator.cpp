#include "Scripts/World/Background/BackgroundGenerator.h"

#include <cmath>

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Scripts/Logic.h"
#include "Scripts/Utils/MathUtils.h"
#include "Scripts/Values.h"
#include "Scripts/World/Background/TileRules.h"

void BackgroundGenerator::Init() {
  lastsX = 0;
  lastsY = 0;
  l = Logic::Find(runtime());
  bg = l ? l->gameObject().GetComponent<PersistentBackground>() : nullptr;
  lastLastLimit = lastLimit = {0, 0};
  if (!bg) {
    runtime().log().Warning(gameObject().name() +
                            ": BackgroundGenerator found no PersistentBackground on the object tagged \"Logic\"");
    return;
  }
  bg->Reposition();
  baseY = 0;
  // One flat limit entry, so each Generate call below advances backgroundX by one column.
  const std::vector<host::Vec2> flat{{0, 0}};
  while (bg->backgroundX < 0) Generate(flat, 0);
}

// Every layer takes the position worked out from layer 0, which keeps the stack aligned; without a
// ground tile nothing moves.
void BackgroundGenerator::MoveStack(int i, int j, host::Vec2 by) {
  BackgroundTile& ground = bg->tile(i, j, 0);
  if (!ground.object) return;
  const host::Vec3 p = ground.object->transform().localPosition();
  const host::Vec3 moved{p.x + by.x, p.y + by.y, p.z};
  for (int k = 0; k < Values::parallaxLevels; ++k)
    if (BackgroundTile& t = bg->tile(i, j, k); t.object) t.object->transform().SetLocalPosition(moved);
}

void BackgroundGenerator::Generate(const std::vector<host::Vec2>& levelLimits, float newBaseY) {
  if (!bg) return;
  const int n = static_cast<int>(levelLimits.size());
  // Stored limits are absolute while the entries are relative to the new base, so the stored ones
  // are shifted to match and shifted back after placing. An absolute 5 with base 3 compares as 2.
  const host::Vec2 shift{newBaseY, newBaseY};
  lastLimit -= shift;
  lastLastLimit -= shift;
  baseY = newBaseY;
  if (n == 0) return;  // nothing to place, and nothing that could finish the newest column
  const bool grid = bg->built();
  const int sizeX = bg->sizeX, sizeY = bg->sizeY;
  const auto& E = levelLimits;

  if (grid) {
    // The newest column sits just before the oldest in the ring: with lastsX 0 and 9 columns it is
    // 8. Its right neighbour, E[0], is known only now.
    const int c = MathUtils::mod(lastsX - 1, sizeX);
    for (int j = 0; j < sizeY; ++j) AssignSprite(c, j, lastLastLimit, lastLimit, E[0]);
  }
  // The column finished above used up one pattern column. A closing transition ends only here,
  // after that column was still drawn from the pattern.
  if (transitionTo != -1) {
    ++transitionIt;
    if (!transitioning) {
      transitionTo = -1;
      transitionIt = 0;
    }
  }
  for (int k = 0; k < n; ++k) {
    if (grid) {
      const int c = lastsX;
      const host::Vec2 last = k == 0 ? lastLimit : E[static_cast<size_t>(k - 1)];
      for (int j = 0; j < sizeY; ++j) {
        // Columns are one unit wide, so a move by sizeX puts the oldest directly ahead of the
        // newest.
        MoveStack(c, j, {static_cast<float>(sizeX), 0});
        // The last column is only moved; the next call gives it sprites and counts its transition
        // step.
        if (k < n - 1) AssignSprite(c, j, last, E[static_cast<size_t>(k)], E[static_cast<size_t>(k + 1)]);
      }
    }
    lastsX = MathUtils::mod(lastsX + 1, sizeX);
    if (k < n - 1 && transitionTo != -1) ++transitionIt;
  }
  bg->backgroundX += n;
  // Must come before lastLimit is overwritten: with a single entry, the old newest column becomes
  // the one before it.
  lastLastLimit = (n >= 2 ? E[static_cast<size_t>(n - 2)] : lastLimit) + shift;
  lastLimit = E[static_cast<size_t>(n - 1)] + shift;
}

// Compares the camera's height, in the anchor's units and rounded to a row, with the current row,
// and shifts one row at a time until they match.
void BackgroundGenerator::CheckYPosition() {
  if (!bg || !bg->built() || !bg->anchor) return;
  const host::Camera* cam = host::Camera::main(runtime());
  const double scaleY = bg->anchor.root->transform().lossyScale().y;
  if (!cam || scaleY == 0) return;
  const double target = std::nearbyint(static_cast<double>(cam->transform().position().y) / scaleY);
  if (target == bg->backgroundY) return;
  const int sizeX = bg->sizeX, sizeY = bg->sizeY;
  // A camera so far off that the row count overflows would be a broken scene; stay put.
  if (std::fabs(target) > 1e9) return;
  const int goal = static_cast<int>(target);
  // AssignSprite compares heights relative to baseY, so the limit is made relative for the loop
  // and restored after it.
  lastLimit -= host::Vec2{baseY, baseY};
  int d = goal - bg->backgroundY;
  while (d != 0) {
    // Going up takes the lowest row, going down the highest: with lastsY 0 and 16 rows that is row
    // 15.
    const int r = d > 0 ? lastsY : MathUtils::mod(lastsY - 1, sizeY);
    const float by = static_cast<float>(d > 0 ? sizeY : -sizeY);
    for (int m = 0; m < sizeX; ++m) {
      const int i = (lastsX + m) % sizeX;
      MoveStack(i, r, {0, by});
      // Only the newer half is redrawn, as if the line went on flat; the older half is out of
      // sight behind the camera and keeps what it showed.
      if (m > sizeX / 2) AssignSprite(i, r, lastLimit, lastLimit, lastLimit);
    }
    const int s = d > 0 ? 1 : -1;
    lastsY = MathUtils::mod(lastsY + s, sizeY);
    d -= s;
  }
  lastLimit += host::Vec2{baseY, baseY};
  bg->backgroundY = goal;
}

// Closing only clears the flag; transitionTo and transitionIt stay until Generate has finished the
// pending column.
void BackgroundGenerator::SetTransitionTo(int world, float) {
  transitioning = world >= 0;
  if (world >= 0) transitionTo = world;
}

// A role outside the table falls back to the nullSprite list.
const SpriteList& BackgroundGenerator::ListOf(int role) const {
  return role >= 0 && static_cast<size_t>(role) < bg->sprites.size() ? bg->sprites[static_cast<size_t>(role)]
                                                                      : bg->nullSprite;
}

void BackgroundGenerator::AssignSprite(int i, int j, host::Vec2 lastLimits, host::Vec2 levelLimits,
                                       host::Vec2 nextLimits) {
  const float R = runtime().random().Value();
  if (!bg || !bg->built()) return;
  BackgroundTile& ground = bg->tile(i, j, 0);
  if (!ground.object) return;
  const float y = ground.object->transform().localPosition().y;
  const float h = std::nearbyint(y - baseY);
  TileChoice choice;
  if (transitionTo >= 0) {
    choice = TileRules::Transition(*bg, transitionTo, transitionIt, h);
  } else {
    const TileLimits lim{lastLimits, levelLimits, nextLimits};
    const int w = bg->patternWidth, ph = bg->patternHeight;
    const int world = l ? l->clock().world() : 0;
    if (world == 0) {
      choice = TileRules::Forest(h, lim, R);
    } else if (world == 2) {
      const int pc = w > 0 && ph > 1 ? PersistentBackground::Role(bg->patternCliff, MathUtils::mod(j, ph / 2) * w + MathUtils::mod(i, w))
                                     : SpriteRole::nullSprite;
      choice = TileRules::Cliff(h, lim, R, pc);
    } else {
      const int height = static_cast<int>(std::nearbyint(y));
      const Pattern& pattern = world == 1 ? bg->patternCity : bg->patternNight;
      const int pc = w > 0 && ph > 0 ? PersistentBackground::Role(pattern, MathUtils::mod(height - ph / 2, ph) * w + MathUtils::mod(i, w))
                                     : SpriteRole::nullSprite;
      choice = world == 1 ? TileRules::City(h, lim, R, pc) : TileRules::Night(h, lim, pc);
    }
  }
  if (choice.role < 0) return;
  SetSprite(i, j, ListOf(choice.role), choice.canFlip);
}

void BackgroundGenerator::SetSprite(int i, int j, const SpriteList& sprites, bool canFlip) {
  if (!bg || !bg->built()) return;
  // One draw turns the whole stack, so its layers stay matched. Transition tiles are never turned
  // and use no draw.
  bool unflipped = true;
  if (canFlip && transitionTo < 0) unflipped = runtime().random().Value() <= 0.5f;
  for (int k = 0; k < Values::parallaxLevels; ++k) {
    BackgroundTile& t = bg->tile(i, j, k);
    if (!t.renderer) continue;
    if (static_cast<size_t>(k) < sprites.size()) {
      t.renderer->SetEnabled(true);
      t.renderer->sprite = sprites[static_cast<size_t>(k)];
      t.object->transform().SetLocalRotation(unflipped ? 0 : flippedRot);
    } else {
      // Layers beyond the end of the list are hidden, or a recycled tile would keep its old sprite
      // there.
      t.renderer->SetEnabled(false);
    }
  }
}
