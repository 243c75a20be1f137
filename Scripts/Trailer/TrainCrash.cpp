#include "Scripts/Trailer/TrainCrash.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Scripts/Logic.h"
#include "Scripts/Tags.h"
#include "Scripts/Trailer/CameraTrailer.h"
#include "Scripts/Trailer/GoodTrain.h"
#include "Scripts/Train/Movement.h"
#include "Scripts/Train/TrainMaxSpeed.h"

void TrainCrash::Fields(host::FieldVisitor& f) {
  f("boogies", boogies);
  f("movements", movements);
  f("trainMaxSpeed", trainMaxSpeed);
  f("noiseClip", noiseClip);
  f("goodTrain", goodTrain);
  f("goodMovements", goodMovements);
}

void TrainCrash::Start() {
  l = Logic::Find(runtime());
}

void TrainCrash::OnTriggerEnter(const host::ContactInfo& c) {
  if (!c.other) return;
  if (c.other->CompareTag(Tags::control)) Break();
  else if (c.other->CompareTag(Tags::finish)) Die();
}

// The body shows the selected train's look, so the scene lists the bogie sprites of every look
// in pairs, front then back; all of them are set and the one shown answers.
void TrainCrash::SetBogieStates(int first, int second) {
  for (size_t i = 0; i < boogies.size(); ++i)
    if (boogies[i]) boogies[i]->SetInteger("state", i % 2 == 0 ? first : second);
}

void TrainCrash::Break() {
  if (broken) return;
  SetBogieStates(-1, 1);
  if (auto* own = gameObject().GetComponent<host::AudioSource>()) {
    own->Stop();
    own->SetClip(noiseClip);
    own->Play();
  }
  // Read at the break, not in Start, so a limit changed in between is the one slowed from.
  originalSpeed = trainMaxSpeed ? trainMaxSpeed->maxSpeed : 0;
  broken = true;
}

void TrainCrash::Update() {
  if (!broken) return;
  time += runtime().time().deltaTime();
  // Computed from the saved speed, not the current one, so the fall is linear: from 12, half of
  // crashTime gives 6. The clamp keeps it at zero afterwards.
  if (trainMaxSpeed) trainMaxSpeed->maxSpeed = originalSpeed * (1 - std::clamp(time / crashTime, 0.0f, 1.0f));
  if (time >= crashTime)
    if (auto* own = gameObject().GetComponent<host::AudioSource>()) own->Stop();
}

void TrainCrash::Die() {
  if (dead) return;
  if (trainMaxSpeed) trainMaxSpeed->Disjoint();
  if (auto* own = gameObject().GetComponent<host::AudioSource>()) own->Stop();
  SetBogieStates(0, 0);
  if (l && l->explosionAudio && !l->explosionAudio->isPlaying()) l->explosionAudio->Play();
  for (const auto& m : movements)
    if (m) m->Die(false);
  for (const auto& m : goodMovements)
    if (m) m->gameObject().SetActive(true);
  if (goodTrain) {
    goodTrain->gameObject().SetActive(true);
    goodTrain->Init();
  }
  dead = true;
  if (host::Camera* cam = host::Camera::main(runtime()))
    if (auto* trailer = cam->gameObject().GetComponent<CameraTrailer>()) trailer->ShowBackground();
}
