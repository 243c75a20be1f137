#include "Scripts/Menus/ClickToStart.h"

#include "Host/Core/Runtime.h"
#include "Host/Input/Navigation.h"
#include "Host/Interface/TextMesh.h"
#include "Host/Physics/Rigidbody2D.h"
#include "Host/Video/SpriteRenderer.h"
#include "Scripts/Logic.h"
#include "Scripts/Menus/MenuBackground.h"
#include "Scripts/Menus/MenuControl.h"
#include "Scripts/Menus/MenuRails.h"
#include "Scripts/Menus/MoveToPoint.h"
#include "Scripts/Tags.h"

void ClickToStart::Start() {
  host::Runtime& rt = runtime();
  l = Logic::Find(rt);
  players.clear();
  for (host::GameObject* p : rt.FindGameObjectsWithTag(Tags::player)) {
    if (players.size() == 2) break;
    if (MoveToPoint* m = p->GetComponent<MoveToPoint>()) players.emplace_back(m);
  }
}

void ClickToStart::Press() {
  if (menu::Blocked(blocker) || state != 0) return;
  state = 1;
  // The sign goes, and the caption naming its key with it.
  for (host::SpriteRenderer* r : gameObject().GetComponentsInChildren<host::SpriteRenderer>()) r->SetEnabled(false);
  for (host::TextMesh* t : gameObject().GetComponentsInChildren<host::TextMesh>()) t->SetEnabled(false);
  for (const host::Ref<MoveToPoint>& p : players)
    if (p && p->state != MoveToPoint::PlayerMenuState::train) p->SetState(MoveToPoint::PlayerMenuState::train);
  if (l) l->clock().SetState(Logic::GameState::MenuLocked);
}

void ClickToStart::Update() {
  host::Runtime& rt = runtime();
  // Return or a pad's A: through the focus when the sign has it, directly on a screen without stops.
  if (state == 0 && host::Navigation::Of(rt).Asked(host::NavAction::Accept)) Press();
  if (state == 1) {
    for (const host::Ref<MoveToPoint>& p : players)
      if (p && p->moving) return;
    LeaveWithTrain();
    state = 2;
  } else if (state == 2) {
    time += static_cast<float>(rt.time().deltaTime());
    // Repeats each frame until the game scene replaces this one.
    if (time > startTime && l) l->StartLevel(worlds ? worlds->world : 0, trains ? trains->train : 0);
  }
}

void ClickToStart::LeaveWithTrain() {
  const int t = trains ? trains->train : 0;
  // An index outside 0 to 2 falls back to the first name, so 3 looks for "cart".
  host::GameObject* train = runtime().Find(kTrainObjects[t >= 0 && t <= 2 ? t : 0]);
  if (!train) return;
  train->transform().SetParent(nullptr);
  auto& body = train->AddComponent<host::Rigidbody2D>();
  body.SetGravityScale(0);
  body.SetLinearDamping(0);
  // Without gravity or damping the speed holds: 5 units per second over 2 s is about 10 units.
  body.SetVelocity({kLeavingSpeed, 0});
}
