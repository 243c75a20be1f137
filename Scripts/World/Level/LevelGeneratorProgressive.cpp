#include "Scripts/World/Level/LevelGeneratorProgressive.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"
#include "Scripts/World/Background/BackgroundGenerator.h"
#include "Scripts/World/Level/LevelPlacement.h"

namespace {
host::Template Element(const std::vector<host::Template>& list, int which) {
  return which >= 0 && which < static_cast<int>(list.size()) ? list[static_cast<size_t>(which)] : host::Template{};
}
}  // namespace

void LevelGeneratorProgressive::Awake() { FindCollaborators(); }

// The controller and its library may be created in the same scene load as this generator, after it.
void LevelGeneratorProgressive::Start() { FindCollaborators(); }

void LevelGeneratorProgressive::FindCollaborators() {
  if (!FindLevelCollaborators(*this, lastPreset, l, presets, back, initialised_)) return;
  _w.clear();
  for (const auto& entry : presets->world)
    for (const auto& list : entry.byEntering) _w.push_back(static_cast<int>(list.size()));
}

void LevelGeneratorProgressive::Reset() {
  if (host::GameObject* start = runtime().FindWithTag("Start")) lastPreset = start->GetComponent<RailPreset>();
}

void LevelGeneratorProgressive::Update() {
  if (back) back->CheckYPosition();
  if (!l || !presets) return;
  for (int steps = 0; steps < kMaxStepsPerFrame; ++steps) {
    if (!lastPreset || LineAhead(*this, *lastPreset) >= generationRadius + 2 * l->GetSpeedFactor()) return;
    if (!GenerateNextPreset()) return;
  }
}

float LevelGeneratorProgressive::StraightChance() const {
  const int m = l->GetMode();
  const float base = m == 1 ? NORMAL_STRAIGHT : m == 2 ? HARD_STRAIGHT : EASY_STRAIGHT;
  return base * (STRAIGHT_TIME_CEILING - std::min(l->GetTimeFactor(), STRAIGHT_TIME_CEILING));
}

host::Template LevelGeneratorProgressive::GetRandomPreset(int ins) {
  if (ins < 0 || ins > 3) return {};
  const int entries = static_cast<int>(presets->world.size());
  auto count = [&](int i) { return i < entries ? _w[static_cast<size_t>(i * 4 + ins)] : 0; };
  auto list = [&](int i) -> const std::vector<host::Template>* {
    return i < entries ? &presets->world[static_cast<size_t>(i)].byEntering[static_cast<size_t>(ins)] : nullptr;
  };
  const int n = std::min(l->world, 2) + 1;
  int total = 0;
  for (int i = 0; i < n; ++i) total += count(i);
  int which = runtime().random().Range(0, total);
  int entry = 0;
  if (which >= count(0)) {
    which -= count(0);
    entry = 1;
    if (which >= count(1)) {
      which -= count(1);
      entry = 2;
    }
  }
  const auto* chosen = list(entry);
  return chosen ? Element(*chosen, which) : host::Template{};
}

host::Template LevelGeneratorProgressive::ChooseAfter(const RailPreset& last) {
  host::Random& random = runtime().random();
  const float p = StraightChance();
  const auto& ex = last.exits;
  if (ex.size() == 3) {
    const float r = random.Value();
    if (r >= p) return GetRandomPreset(2);
    if (r / p < ROUTE_SHARE) return Element(presets->r3x, random.Range(0, static_cast<int>(presets->r3x.size())));
    return presets->s3;
  }
  if (ex.size() == 2) {
    const float d = ex[1].height - ex[0].height;
    const float r = random.Value();
    if (d != 1) return r < p ? presets->s3o : GetRandomPreset(3);
    if (r >= p) return GetRandomPreset(1);
    if (r / p < ROUTE_SHARE) return Element(presets->r2x, random.Range(0, static_cast<int>(presets->r2x.size())));
    return presets->s2;
  }
  if (ex.size() == 1) return random.Value() < p ? presets->s1 : GetRandomPreset(0);
  return {};
}

bool LevelGeneratorProgressive::GenerateNextPreset() {
  if (firstTime) {
    for (int i = 0; i < 4; ++i) GeneratePreset(presets->s1);
    const int w = l->world;
    GeneratePreset(w == 0 ? presets->w0intro : w == 1 ? presets->w1intro : w == 2 ? presets->w2intro : host::Template{});
    firstTime = false;
    return true;
  }
  const host::Template next = ChooseAfter(*lastPreset);
  if (!next) return false;
  GeneratePreset(next);
  return true;
}

bool LevelGeneratorProgressive::GeneratePreset(const host::Template& t) { return LayPreset(*this, lastPreset, back, t, true); }

void LevelGeneratorProgressive::GenerateTransition(int nextWorld) {
  if (!presets) return;
  LayWorldTransition(*presets, back, nextWorld, [this]() -> const RailPreset* { return lastPreset.get(); },
                     [this](const host::Template& t) { GeneratePreset(t); });
  firstTime = true;
}
