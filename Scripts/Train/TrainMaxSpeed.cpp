#include "Scripts/Train/TrainMaxSpeed.h"

#include <cmath>

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"
#include "Scripts/Tags.h"
#include "Scripts/Train/BoggieRendering.h"
#include "Scripts/Train/EndCause.h"
#include "Scripts/Train/Movement.h"

void TrainMaxSpeed::Fields(host::FieldVisitor& f) {
  f("maxSpeed", maxSpeed);
  f("trains", trains);
  f("explosion", explosion);
  f("trainSounds", trainSounds);
}

// Set up before the first frame rather than when created: the controller settles the run's train
// in its own Awake, which may come after this object's.
void TrainMaxSpeed::Start() {
  host::Runtime& rt = runtime();
  speed = maxSpeed;
  l = Logic::Find(rt);
  const int mode = l ? l->GetMode() : 0;
  for (size_t i = 0; i < trains.size(); ++i)
    if (trains[i]) trains[i]->SetActive(static_cast<int>(i) == mode);
  ownRb = gameObject().GetComponent<host::Rigidbody2D>();
  if (ownRb) ownRb->SetVelocity({speed, 0});
  joints.clear();
  for (host::HingeJoint2D* j : gameObject().GetComponents<host::HingeJoint2D>()) joints.emplace_back(j);
  aS = gameObject().GetComponent<host::AudioSource>();
  if (aS && mode < static_cast<int>(trainSounds.size())) {
    aS->SetClip(trainSounds[mode]);
    // The drifter's running sound is part of its music.
    if (mode != 2) aS->Play();
  }
  for (host::GameObject* p : rt.FindGameObjectsWithTag(Tags::player)) {
    Movement* m = p->GetComponent<Movement>();
    if (!m1) m1 = m;
    else m2 = m;
  }
}

// Bogies 4.4 apart on anchors 4.0 apart give 0.4, which is over MAX_STRETCH; a negative result
// means they are closer than the anchors.
float TrainMaxSpeed::Stretch() const {
  if (joints.size() < 2 || !joints[0] || !joints[1] || !joints[0]->connectedBody || !joints[1]->connectedBody)
    return 0;
  // The placements, not the bodies: they agree after every step and follow the game's own moves.
  const host::Vec3 a = joints[0]->connectedBody->transform().position();
  const host::Vec3 b = joints[1]->connectedBody->transform().position();
  const host::Vec2 aa = joints[0]->worldAnchor();
  const host::Vec2 ba = joints[1]->worldAnchor();
  return std::hypot(a.x - b.x, a.y - b.y) - std::hypot(aa.x - ba.x, aa.y - ba.y);
}

// A recent late switch excuses the stretch, but not a back bogie that has got ahead of the front
// one.
bool TrainMaxSpeed::TornApart() const {
  const bool lateSwitch = (m1 && m1->almostMissed) || (m2 && m2->almostMissed);
  if (Stretch() > MAX_STRETCH && !lateSwitch) return true;
  return l && l->f && l->b && l->b->transform().position().x > l->f->transform().position().x;
}

void TrainMaxSpeed::FixedUpdate() {
  speed = maxSpeed * (l ? l->GetSpeedFactor() : 1.0f);
  if (l && l->clock().state() == Logic::GameState::Lost) return;
  if (l && l->clock().state() == Logic::GameState::Playing && TornApart()) {
    NoteEndCause(l.get(), "torn");
    Disjoint();
    return;
  }
  if (!ownRb) return;
  const host::Vec2 v = ownRb->velocity();
  const float length = std::hypot(v.x, v.y);
  if (length <= 0.00001f) ownRb->SetVelocity({0, 0});
  else ownRb->SetVelocity({v.x / length * speed, v.y / length * speed});
}

void TrainMaxSpeed::Update() {
  if (ownRb && ownRb->velocity().x < BACKWARDS_SPEED) {
    NoteEndCause(l.get(), "backwards");
    for (Movement* b : Movement::Bogies(runtime())) {
      b->Die(false);
      b->ThrowPlayer();
    }
  }
  if (l && l->clock().state() == Logic::GameState::Lost && aS && aS->isPlaying()) aS->Stop();
}

void TrainMaxSpeed::Disjoint() {
  for (size_t i = 0; i < joints.size() && i < 2; ++i)
    if (joints[i]) joints[i]->SetEnabled(false);
  if (l && l->f && l->b) {
    host::Ref<host::GameObject> f = l->f, b = l->b;
    for (BoggieRendering* r : gameObject().GetComponentsInChildren<BoggieRendering>()) {
      host::Transform& t = r->transform();
      t.SetParent(&(r->front ? f : b)->transform(), true);
      t.SetLocalPosition({0, 0, 0});
    }
    Movement* const bogies[] = {f->GetComponent<Movement>(), b->GetComponent<Movement>()};
    for (Movement* m : bogies)
      if (m) m->Die(false);
    for (Movement* m : bogies)
      if (m) m->ThrowPlayer();
  }
  if (aS) aS->Stop();
  Explode();
}

void TrainMaxSpeed::Explode() {
  // Reached both from Disjoint and by message, so the flag keeps a second call from spawning
  // another explosion.
  if (exploded) return;
  exploded = true;
  if (explosion) runtime().Instantiate(*explosion.root, transform().position(), 0);
}
