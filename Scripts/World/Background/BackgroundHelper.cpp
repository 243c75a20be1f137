/*
 * At start, builds a static picture of the patterns from copies of the background blocks. Each
 * cell's role selects a sprite list, and each entry of that list goes on a copy of the block for
 * its layer. The copies are children of this object, so the preview moves with it.
 */
#include "Scripts/World/Background/BackgroundHelper.h"

#include "Host/Core/Runtime.h"
#include "Host/Video/SpriteRenderer.h"

namespace {
// The preview lays out the authored block size, whatever the sprite sets are configured with.
constexpr int kColumns = 9;
constexpr int kRows = 16;
constexpr int kCliffPattern = 4;
}  // namespace

void BackgroundHelper::Start() {
  if (!bg) {
    runtime().log().Warning(gameObject().name() + ": BackgroundHelper has no bg (PersistentBackground) to preview");
    return;
  }
  const std::vector<SpriteList>& table = bg->InitSprites();
  host::Runtime& rt = runtime();
  // Patterns are numbered from 1, and GetPattern must return one for each number up to 6.
  for (int p = 1; p <= 6; ++p) {
    const Pattern& pattern = *bg->GetPattern(p);
    const bool cliff = p == kCliffPattern;
    const int rows = cliff ? kRows / 2 : kRows;
    for (int c = 0; c < kColumns; ++c)
      for (int r = 0; r < rows; ++r) {
        const int role = PersistentBackground::Role(pattern, c + kColumns * r);
        // The cast makes a negative role huge, so this one test skips roles off either end.
        if (static_cast<size_t>(role) >= table.size()) continue;
        const SpriteList& list = table[static_cast<size_t>(role)];
        // The cliff's half block stands level with the tops of the others.
        const host::Vec3 at = cliff ? host::Vec3{static_cast<float>(27 + c), static_cast<float>(r - 9), 0}
                                    : host::Vec3{static_cast<float>(kColumns * (p - 1) + c), static_cast<float>(r - 17), 0};
        // Stops at the shorter of the two lists, and skips layers that lack a sprite or a block.
        for (size_t l = 0; l < list.size() && l < bg->backgroundBlocks.size(); ++l) {
          if (!list[l] || !bg->backgroundBlocks[l]) continue;
          host::GameObject* made = rt.Instantiate(*bg->backgroundBlocks[l].root, &transform());
          made->transform().SetLocalPosition(at);
          if (auto* renderer = made->GetComponent<host::SpriteRenderer>()) {
            renderer->sprite = list[l];
            renderer->SetEnabled(true);
          }
        }
      }
  }
}
