#include "Scripts/World/Level/LevelGenerator.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"
#include "Scripts/World/Background/BackgroundGenerator.h"
#include "Scripts/World/Level/LevelPlacement.h"

void LevelGenerator::Fields(host::FieldVisitor& f) {
  f("generationRadius", generationRadius);
  f("presets", presets);
}

void LevelGenerator::Awake() { FindCollaborators(); }

// The controller may be created in the same scene load as this generator, after it.
void LevelGenerator::Start() { FindCollaborators(); }

void LevelGenerator::FindCollaborators() {
  host::Runtime& rt = runtime();
  if (!lastPreset)
    if (host::GameObject* start = rt.FindWithTag("Start")) lastPreset = start->GetComponent<RailPreset>();
  if (!l) l = Logic::Find(rt);
  if (!back)
    if (host::GameObject* background = rt.FindWithTag("Background")) back = background->GetComponent<BackgroundGenerator>();
}

void LevelGenerator::Update() {
  if (!l) return;
  for (int steps = 0; steps < kMaxStepsPerFrame; ++steps) {
    if (!lastPreset || LineAhead(*this, *lastPreset) >= generationRadius) return;
    if (!GenerateNextPreset()) return;
  }
}

float LevelGenerator::StraightChance() const {
  return (STRAIGHT_TIME_CEILING - std::min(l->GetTimeFactor(), STRAIGHT_TIME_CEILING)) * STRAIGHT_BASE;
}

host::Template LevelGenerator::RandomOf(const std::vector<host::Template>& list) {
  const int which = runtime().random().Range(0, static_cast<int>(list.size()));
  return which < static_cast<int>(list.size()) ? list[static_cast<size_t>(which)] : host::Template{};
}

host::Template LevelGenerator::ChooseAfter(const RailPreset& last) {
  host::Random& random = runtime().random();
  const float p = StraightChance();
  const auto& ex = last.exits;
  if (ex.size() == 3) {
    const float r = random.Value();
    if (r >= p) return RandomOf(presets.p3x);
    return r / p < ROUTE_SHARE ? RandomOf(presets.r3x) : presets.s3;
  }
  if (ex.size() == 2) {
    const float d = ex[1].height - ex[0].height;
    const float r = random.Value();
    if (d != 1) return r < p ? presets.s3o : RandomOf(presets.p3ox);
    if (r >= p) return RandomOf(presets.p2x);
    return r / p < ROUTE_SHARE ? RandomOf(presets.r2x) : presets.s2;
  }
  if (ex.size() == 1) return random.Value() < p ? presets.s1 : RandomOf(presets.p1x);
  return {};
}

bool LevelGenerator::GenerateNextPreset() {
  if (firstTime) {
    firstTime = false;
    for (int i = 0; i < 4; ++i) LayPreset(*this, lastPreset, back, presets.s1, false);
    return true;
  }
  const host::Template next = ChooseAfter(*lastPreset);
  if (!next) return false;
  LayPreset(*this, lastPreset, back, next, false);
  return true;
}
