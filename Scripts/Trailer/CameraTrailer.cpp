#include "Scripts/Trailer/CameraTrailer.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Host/Input/Navigation.h"
#include "Scripts/Logic.h"
#include "Scripts/SceneIndex.h"
#include "Scripts/Train/TrainMaxSpeed.h"
#include "Scripts/Values.h"

namespace {
// The crashing train runs at twice the speed once the game has been won.
constexpr float kWonSpeed = 12;
}  // namespace

void CameraTrailer::Fields(host::FieldVisitor& f) {
  f("trains", trains);
  f("backgroundSprite", backgroundSprite);
  f("train", train);
  f("source", source);
  f("beatenClip", beatenClip);
}

void CameraTrailer::Start() {
  pos = wantedPos = transform().position();
  const Logic* l = Logic::Find(runtime());
  if (l && l->progress().GameWon()) {
    if (train) train->maxSpeed = kWonSpeed;
    if (source) {
      const bool playing = source->isPlaying();
      source->SetClip(beatenClip);
      if (playing) source->Play();
    }
  }
}

void CameraTrailer::Update() {
  host::Runtime& rt = runtime();
  const float dt = rt.time().deltaTime();
  pos = transform().position();
  for (const auto& t : trains) {
    if (!t || !t->activeInHierarchy()) continue;
    const host::Vec3 at = t->transform().position();
    if (pos.x < at.x) {
      wantedPos = {std::min(at.x, kEndX), at.y, pos.z};
      pos.x = wantedPos.x;
    }
  }
  const float k = std::clamp(0.9f * dt, 0.0f, 1.0f);
  transform().SetPosition({pos.x + (wantedPos.x - pos.x) * k, pos.y + (wantedPos.y - pos.y) * k,
                           pos.z + (wantedPos.z - pos.z) * k});
  if (transition) {
    time += dt;
    const float t = std::clamp((time - 1.5f) / 3, 0.0f, 1.0f);
    if (backgroundSprite) backgroundSprite->color = host::Lerp(Values::background, Values::transparent, t);
  }
  if (ReturnPressed(rt)) rt.LoadScene(SceneIndex::menu);
}

bool CameraTrailer::ReturnPressed(host::Runtime& rt) {
  // A press leaves for the menu: a click, a tap on a phone, or a key or a pad's button for
  // players without a pointer at hand, as the thanks screen's prompt says.
  const host::Input& in = rt.input();
  const host::Navigation& nav = host::Navigation::Of(rt);
  if (in.GetMouseButtonDown() || in.GetKeyDown(host::Key::Space) || nav.Asked(host::NavAction::Back) ||
      nav.Asked(host::NavAction::Accept))
    return true;
  for (int i = 0; i < in.touchCount(); ++i)
    if (in.GetTouch(i).phase == host::TouchPhase::Began) return true;
  return false;
}
