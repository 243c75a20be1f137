#include "Scripts/World/Level/LineGenerator.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"
#include "Scripts/Tags.h"
#include "Scripts/World/Background/BackgroundGenerator.h"
#include "Scripts/World/Level/LevelPlacement.h"

void LineGenerator::Awake() { FindCollaborators(); }

// The controller and its library may be created in the same scene load as the generator, after it.
void LineGenerator::Start() { FindCollaborators(); }

void LineGenerator::FindCollaborators() {
  host::Runtime& rt = runtime();
  if (!lastPreset)
    if (host::GameObject* start = rt.FindWithTag(Tags::start)) lastPreset = start->GetComponent<RailPreset>();
  Logic* controller = Logic::Find(rt);
  if (!l) l = controller;
  if (!def_.fromLibrary) {
    if (!back)
      if (host::GameObject* background = rt.FindWithTag(Tags::background))
        back = background->GetComponent<BackgroundGenerator>();
    return;
  }
  if (!presets && controller) presets = controller->gameObject().GetComponent<PersistentLevel>();
  if (!back) back = gameObject().GetComponent<BackgroundGenerator>();
  if (initialised_ || !presets) return;
  initialised_ = true;
  if (back) back->Init();
}

void LineGenerator::Reset() {
  if (host::GameObject* start = runtime().FindWithTag(Tags::start)) lastPreset = start->GetComponent<RailPreset>();
}

void LineGenerator::Update() {
  if (def_.fromLibrary && back) back->CheckYPosition();
  if (!l || (def_.fromLibrary && !presets)) return;
  // With a radius of 25 and a speed factor of 1.5, a library generator reaches 28 units ahead.
  const float reach = def_.fromLibrary ? generationRadius + 2 * l->GetSpeedFactor() : generationRadius;
  // A step can return true although Lay refused its preset; the distance then stays the same, and
  // only the step limit ends the loop.
  for (int steps = 0; steps < kMaxStepsPerFrame; ++steps) {
    if (!lastPreset || LineAhead(*this, *lastPreset) >= reach) return;
    if (!GenerateNextPreset()) return;
  }
}

bool LineGenerator::Lay(const host::Template& t) { return LayPreset(*this, lastPreset, back, t, def_.fromLibrary); }

void LineGenerator::GenerateTransition(int nextWorld) {
  if (!presets) return;
  LayWorldTransition(*presets, back, nextWorld, [this]() -> const RailPreset* { return lastPreset.get(); },
                     [this](const host::Template& t) { Lay(t); });
  firstTime = true;
}

float LineGenerator::FallingChance(float base, float ceiling) const {
  // Base 0.4 and ceiling 1.2 give 0.2 at time factor 0.7. The min keeps the chance from going
  // negative past the ceiling.
  return base * (ceiling - std::min(l->GetTimeFactor(), ceiling));
}

float LineGenerator::ByTrain(float easy, float normal, float hard) const {
  const int m = l->GetMode();
  // Modes other than 1 and 2 count as easy.
  return m == 1 ? normal : m == 2 ? hard : easy;
}

host::Random& LineGenerator::random() const { return runtime().random(); }

host::Template LineGenerator::Element(const std::vector<host::Template>& list) {
  const int which = random().Range(0, static_cast<int>(list.size()));
  return which >= 0 && which < static_cast<int>(list.size()) ? list[static_cast<size_t>(which)] : host::Template{};
}
