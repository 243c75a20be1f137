#include "Scripts/Train/KillOnTrigger.h"

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Scripts/Logic.h"
#include "Scripts/Tags.h"
#include "Scripts/Train/EndCause.h"

void KillOnTrigger::Hit(host::GameObject* other) {
  if (!other) return;
  host::Runtime& rt = runtime();
  host::GameObject* camera = nullptr;
  if (host::Camera* c = host::Camera::main(rt)) camera = &c->gameObject();
  host::GameObject* pads = rt.FindWithTag(Tags::control);
  if (other->CompareTag(Tags::player)) {
    NoteEndCause(Logic::Find(rt), "hazard");
    host::Ref<host::GameObject> bogie = other;
    bogie->SendMessage("Touched");
    if (bogie) bogie->SendMessage("Die", true);
    if (camera) camera->SendMessage("Shake", shake);
    if (pads) pads->BroadcastMessage("Shake", shake);
    for (host::GameObject* p : rt.FindGameObjectsWithTag(Tags::player)) p->SendMessage("ThrowPlayer");
  } else if (!passable && other->CompareTag(Tags::train)) {
    NoteEndCause(Logic::Find(rt), "body");
    for (host::GameObject* p : rt.FindGameObjectsWithTag(Tags::player)) {
      p->SendMessage("Die", true);
      p->SendMessage("ThrowPlayer");
    }
    if (camera) camera->SendMessage("Shake", shake);
    other->SendMessage("Explode");
    if (pads) pads->BroadcastMessage("Shake", shake);
  }
}
