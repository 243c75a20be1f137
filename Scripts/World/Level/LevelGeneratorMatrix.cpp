#include "Scripts/World/Level/LevelGeneratorMatrix.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"
#include "Scripts/World/Level/ConnectionCode.h"
#include "Scripts/World/Level/LevelPlacement.h"

void LevelGeneratorMatrix::Awake() {
  // DrawNextExit compares a row with one random value, so each row is scaled to sum to 1 and needs
  // a nonzero sum. The row 0.25, 1, 1, 1 sums to 3.25 and becomes about 0.077, 0.308, 0.308,
  // 0.308.
  for (auto& ent : probabilityMatrix)
    for (auto& row : ent) {
      float sum = 0;
      for (float w : row) sum += w;
      for (float& w : row) w /= sum;
    }
  LineGenerator::Awake();
  restarted = true;
}

int LevelGeneratorMatrix::Tiers() const { return presets ? static_cast<int>(presets->world.size()) : 0; }

int LevelGeneratorMatrix::WorldSize(int t, int e, int x) const {
  if (t < 0 || t >= Tiers() || e < 0 || e > 3 || x < 0 || x > 3) return 0;
  return static_cast<int>(presets->world[static_cast<size_t>(t)].Group(e, x).size());
}

int LevelGeneratorMatrix::PresetConnectionCode(const std::vector<RailPreset::PresetIntersection>& connections) {
  std::vector<float> heights;
  for (const auto& c : connections) heights.push_back(c.height);
  return ConnectionCode(heights);
}

int LevelGeneratorMatrix::LastPresetEnterings() const { return PresetConnectionCode(lastPreset->enterings); }
int LevelGeneratorMatrix::LastPresetExits() const { return PresetConnectionCode(lastPreset->exits); }

int LevelGeneratorMatrix::GetMaxWorld() const {
  const int n = Tiers();
  const int m = l ? l->GetMode() : 0;
  const int w = l ? l->clock().world() : 0;
  return std::min({n - 1, m * 3 + 3, std::min(w, 2) + m * 3});
}

float LevelGeneratorMatrix::StraightChance() const {
  return FallingChance(ByTrain(EASY_STRAIGHT, NORMAL_STRAIGHT, HARD_STRAIGHT), STRAIGHT_TIME_CEILING);
}

int LevelGeneratorMatrix::DrawNextExit(int ent, int ext) {
  float r = runtime().random().Value();
  int k = 0;
  // Takes off weights until the rest falls within one: with 0.077, 0.308, 0.308, 0.308 and r =
  // 0.5, the rest is 0.423, then 0.115, which gives code 2. Stopping at 3 leaves any rounding
  // remainder to the last code.
  while (k < 3 && r > probabilityMatrix[ent][ext][k]) {
    r -= probabilityMatrix[ent][ext][k];
    ++k;
  }
  return k;
}

host::Template LevelGeneratorMatrix::GetBiasedPreset(int ent, int ext) {
  const int maxTier = GetMaxWorld();
  const int k = DrawNextExit(ent, ext);
  int total = 0;
  // The last preset's exit code is the next one's entering code, so `ext` is the group's first
  // index and the drawn `k` its second.
  for (int t = 0; t <= maxTier; ++t) total += WorldSize(t, ext, k);
  int which = runtime().random().Range(0, total);
  // Past the allowed tiers only when the group is empty in all of them: then the first higher
  // tier that has the group gives its first preset.
  const int tiers = Tiers();
  int t = 0;
  // `which` counts through the tiers' groups as if they were one list: with sizes 2, 0 and 3, a
  // draw of 3 becomes element 1 of tier 2.
  while (t < tiers && which >= WorldSize(t, ext, k)) {
    which -= WorldSize(t, ext, k);
    ++t;
  }
  return GetWorldPreset(t, ext, k, which);
}

host::Template LevelGeneratorMatrix::GetWorldPreset(int world, int enter, int exits, int which) const {
  if (!presets || world < 0 || world >= static_cast<int>(presets->world.size())) return {};
  if (enter < 0 || enter > 3 || exits < 0 || exits > 3) return {};
  const auto& group = presets->world[static_cast<size_t>(world)].Group(enter, exits);
  if (which < 0 || which >= static_cast<int>(group.size())) return {};
  return group[static_cast<size_t>(which)];
}

bool LevelGeneratorMatrix::GenerateNextPreset() {
  if (restarted) {
    for (int i = 0; i < 3; ++i) Lay(presets->s1);
    restarted = false;
  }
  if (firstTime) {
    Lay(presets->s1);
    const int m = l->GetMode(), w = l->clock().world(), n = static_cast<int>(presets->world.size());
    const int cap = std::min(n - 1, m * 3 + 3);
    const int tier = std::min(w, 2) + m * 3;
    if (cap >= tier && w <= 2 && presets->world[static_cast<size_t>(tier)].tutorial)
      Lay(presets->world[static_cast<size_t>(tier)].tutorial);
    firstTime = false;
    return true;
  }
  if (runtime().random().Value() < StraightChance()) {
    const host::Template& straight = StraightFor(*presets, LastPresetExits());
    if (!straight) return false;
    Lay(straight);
    return true;
  }
  const host::Template drawn = GetBiasedPreset(LastPresetEnterings(), LastPresetExits());
  if (!drawn) return false;
  Lay(drawn);
  return true;
}
