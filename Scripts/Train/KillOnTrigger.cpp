#include "Scripts/Train/KillOnTrigger.h"

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Scripts/Camera/Shakeable.h"
#include "Scripts/Logic.h"
#include "Scripts/Tags.h"
#include "Scripts/Train/EndCause.h"
#include "Scripts/Train/Movement.h"
#include "Scripts/Train/TrainMaxSpeed.h"

void KillOnTrigger::Hit(host::GameObject* other) {
  if (!other) return;
  host::Runtime& rt = runtime();
  host::GameObject* camera = nullptr;
  if (host::Camera* c = host::Camera::main(rt)) camera = &c->gameObject();
  host::GameObject* pads = rt.FindWithTag(Tags::control);
  if (other->CompareTag(Tags::player)) {
    NoteEndCause(Logic::Find(rt), "hazard");
    if (Movement* bogie = other->GetComponent<Movement>()) {
      bogie->Touched();
      bogie->Die(true);
    }
    if (camera) Shakeable::ShakeOn(*camera, shake);
    if (pads) Shakeable::ShakeBelow(*pads, shake);
    for (Movement* b : Movement::Bogies(rt)) b->ThrowPlayer();
  } else if (!passable && other->CompareTag(Tags::train)) {
    NoteEndCause(Logic::Find(rt), "body");
    for (Movement* b : Movement::Bogies(rt)) {
      b->Die(true);
      b->ThrowPlayer();
    }
    if (camera) Shakeable::ShakeOn(*camera, shake);
    if (TrainMaxSpeed* body = other->GetComponent<TrainMaxSpeed>()) body->Explode();
    if (pads) Shakeable::ShakeBelow(*pads, shake);
  }
}
