#include "Scripts/Train/BoggieRendering.h"

#include "Host/Core/Runtime.h"
#include "Host/Physics/HingeJoint2D.h"
#include "Host/Physics/Rigidbody2D.h"
#include "Scripts/Control.h"
#include "Scripts/Logic.h"
#include "Scripts/Tags.h"
#include "Scripts/Train/Movement.h"

void BoggieRendering::Fields(host::FieldVisitor& f) {
  f("front", front);
  f("otherAnimator", otherAnimator);
  f("player", player);
  f("train", train);
}

void BoggieRendering::Start() {
  host::Runtime& rt = runtime();
  anim = gameObject().GetComponent<host::Animator>();
  l = Logic::Find(rt);
  if (!player)
    for (host::GameObject* p : rt.FindGameObjectsWithTag(Tags::player))
      if (const Movement* m = p->GetComponent<Movement>(); m && m->front == front) {
        player = p;
        break;
      }
  if (!train) train = rt.FindWithTag(Tags::train);
  if (!player || !train) return;
  const host::Rigidbody2D* body = player->GetComponent<host::Rigidbody2D>();
  for (const host::HingeJoint2D* j : train->GetComponents<host::HingeJoint2D>())
    if (body && j->connectedBody.get() == body) {
      const float z = transform().localPosition().z;
      transform().SetLocalPosition({j->anchor.x, 0, z});
      break;
    }
}

void BoggieRendering::Update() {
  if (!l) return;
  if (l->clock().state() == Logic::GameState::Lost) {
    if (anim) anim->SetInteger("state", 0);
    if (otherAnimator) otherAnimator->SetBool("empty", true);
  } else if (l->clock().state() == Logic::GameState::Playing) {
    const int s = Control::requests(runtime()).State(front ? 0 : 1);
    if (anim) anim->SetInteger("state", s);
    if (otherAnimator) otherAnimator->SetInteger("state", s);
  }
}

void BoggieRendering::LateUpdate() {
  // Movement::Update turns the bogie, so the copy is left to the late pass.
  if (player) transform().SetRotation(player->transform().rotation());
}
