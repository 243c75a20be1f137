#include "Scripts/World/Level/LevelGeneratorMatrix.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"
#include "Scripts/World/Background/BackgroundGenerator.h"
#include "Scripts/World/Level/ConnectionCode.h"
#include "Scripts/World/Level/LevelPlacement.h"

void LevelGeneratorMatrix::Awake() {
  for (auto& ent : probabilityMatrix)
    for (auto& row : ent) {
      float sum = 0;
      for (float w : row) sum += w;
      for (float& w : row) w /= sum;
    }
  FindCollaborators();
  restarted = true;
}

// The controller and its library may be created in the same scene load as this generator, after it.
void LevelGeneratorMatrix::Start() { FindCollaborators(); }

void LevelGeneratorMatrix::FindCollaborators() {
  if (FindLevelCollaborators(*this, lastPreset, l, presets, back, initialised_)) CountWorldSizes();
}

void LevelGeneratorMatrix::CountWorldSizes() {
  const size_t n = presets->world.size();
  worldSizes.assign(n * 16, 0);
  for (size_t t = 0; t < n; ++t)
    for (int e = 0; e < 4; ++e)
      for (int x = 0; x < 4; ++x)
        worldSizes[t * 16 + static_cast<size_t>(e * 4 + x)] = static_cast<int>(presets->world[t].Group(e, x).size());
}

int LevelGeneratorMatrix::WorldSize(int t, int e, int x) const {
  const size_t i = static_cast<size_t>(t) * 16 + static_cast<size_t>(e * 4 + x);
  return t >= 0 && i < worldSizes.size() ? worldSizes[i] : 0;
}

void LevelGeneratorMatrix::Reset() {
  if (host::GameObject* start = runtime().FindWithTag("Start")) lastPreset = start->GetComponent<RailPreset>();
}

void LevelGeneratorMatrix::Update() {
  if (back) back->CheckYPosition();
  if (!l || !presets) return;
  for (int steps = 0; steps < kMaxStepsPerFrame; ++steps) {
    if (!lastPreset || LineAhead(*this, *lastPreset) >= generationRadius + 2 * l->GetSpeedFactor()) return;
    if (!GenerateNextBiasedPreset()) return;
  }
}

int LevelGeneratorMatrix::PresetConnectionCode(const std::vector<RailPreset::PresetIntersection>& connections) {
  std::vector<float> heights;
  for (const auto& c : connections) heights.push_back(c.height);
  return ConnectionCode(heights);
}

int LevelGeneratorMatrix::LastPresetEnterings() const { return PresetConnectionCode(lastPreset->enterings); }
int LevelGeneratorMatrix::LastPresetExits() const { return PresetConnectionCode(lastPreset->exits); }

int LevelGeneratorMatrix::GetMaxWorld() const {
  const int n = static_cast<int>(presets ? presets->world.size() : 0);
  const int m = l ? l->GetMode() : 0;
  const int w = l ? l->world : 0;
  return std::min({n - 1, m * 3 + 3, std::min(w, 2) + m * 3});
}

float LevelGeneratorMatrix::StraightChance() const {
  const int m = l->GetMode();
  const float base = m == 1 ? NORMAL_STRAIGHT : m == 2 ? HARD_STRAIGHT : EASY_STRAIGHT;
  return base * (STRAIGHT_TIME_CEILING - std::min(l->GetTimeFactor(), STRAIGHT_TIME_CEILING));
}

int LevelGeneratorMatrix::DrawNextExit(int ent, int ext) {
  float r = runtime().random().Value();
  int k = 0;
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
  for (int t = 0; t <= maxTier; ++t) total += WorldSize(t, ext, k);
  int which = runtime().random().Range(0, total);
  // Past the allowed tiers only when the group is empty in all of them: then the first higher
  // tier that has the group gives its first preset.
  const int tiers = static_cast<int>(worldSizes.size() / 16);
  int t = 0;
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

void LevelGeneratorMatrix::GenerateStraightPreset(int height) { GeneratePreset(StraightFor(*presets, height)); }

bool LevelGeneratorMatrix::GeneratePreset(const host::Template& t) { return LayPreset(*this, lastPreset, back, t, true); }

bool LevelGeneratorMatrix::GenerateNextBiasedPreset() {
  if (restarted) {
    for (int i = 0; i < 3; ++i) GeneratePreset(presets->s1);
    restarted = false;
  }
  if (firstTime) {
    GeneratePreset(presets->s1);
    const int m = l->GetMode(), w = l->world, n = static_cast<int>(presets->world.size());
    const int cap = std::min(n - 1, m * 3 + 3);
    const int tier = std::min(w, 2) + m * 3;
    if (cap >= tier && w <= 2 && presets->world[static_cast<size_t>(tier)].tutorial)
      GeneratePreset(presets->world[static_cast<size_t>(tier)].tutorial);
    firstTime = false;
    return true;
  }
  if (runtime().random().Value() < StraightChance()) {
    const host::Template& straight = StraightFor(*presets, LastPresetExits());
    if (!straight) return false;
    GeneratePreset(straight);
    return true;
  }
  const host::Template drawn = GetBiasedPreset(LastPresetEnterings(), LastPresetExits());
  if (!drawn) return false;
  GeneratePreset(drawn);
  return true;
}

void LevelGeneratorMatrix::GenerateTransition(int nextWorld) {
  if (!presets) return;
  LayWorldTransition(*presets, back, nextWorld, [this]() -> const RailPreset* { return lastPreset.get(); },
                     [this](const host::Template& t) { GeneratePreset(t); });
  firstTime = true;
}
