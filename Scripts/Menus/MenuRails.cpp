#include "Scripts/Menus/MenuRails.h"

#include "Host/Core/Runtime.h"
#include "Host/Input/Navigation.h"
#include "Host/Video/SpriteRenderer.h"
#include "Scripts/Logic.h"
#include "Scripts/Menus/MenuBackground.h"
#include "Scripts/Menus/MenuControl.h"
#include "Scripts/Values.h"

void MenuRails::Fields(host::FieldVisitor& f) {
  f("blueprints", blueprints);
  f("changeSound", changeSound);
  f("upRails", upRails);
  f("downRails", downRails);
  f("upLock", upLock);
  f("menuBackground", menuBackground);
  f("leaderboardsColliders", leaderboardsColliders);
}

// At creation, so that the world selector's first look at `train` already sees the choice.
void MenuRails::Awake() {
  l = Logic::Find(runtime());
  for (int t = 0; t < 3; ++t) {
    host::Transform* child = transform().GetChild(t);
    if (!child || (l && l->progress().Unlocked(t, 0))) continue;
    for (host::SpriteRenderer* r : child->gameObject().GetComponentsInChildren<host::SpriteRenderer>(true))
      r->color = Values::disabled;
  }
  anim = gameObject().GetComponent<host::Animator>();
  train = l ? l->GetMode() : 0;
  ShowTrain();
  CheckButtons();
}

// Once the whole stack is awake and active.
void MenuRails::Start() {
  // The search also returns this object's own animator, which is skipped because it is driven by
  // "train" instead.
  for (host::Animator* a : gameObject().GetComponentsInChildren<host::Animator>())
    if (a != anim.get()) {
      a->SetBool("empty", true);
      a->SetBool("menu", true);
    }
}

void MenuRails::Update() {
  // A key pressed to rebind a control is not a choice of train.
  if (host::Navigation::Of(runtime()).captured()) return;
  const host::Input& in = runtime().input();
  if (in.GetKeyDown(host::Key::W)) Change(true);
  else if (in.GetKeyDown(host::Key::S)) Change(false);
}

void MenuRails::Change(bool up) {
  if (l && l->clock().state() == Logic::GameState::MenuLocked) return;
  host::Runtime& rt = runtime();
  if (up) {
    if (train <= 1 && l && l->progress().Unlocked(train + 1, 0)) {
      train += 1;
      menu::PlayOnMainCamera(rt, changeSound);
      if (upRails) upRails->SetBool("down", true);
    }
  } else if (train > 0) {
    train -= 1;
    menu::PlayOnMainCamera(rt, changeSound);
    if (downRails) downRails->SetBool("down", true);
  }
  ShowTrain();
  if (menuBackground) menuBackground->CheckButtons();
  CheckButtons();
}

void MenuRails::ShowTrain() {
  if (anim) anim->SetInteger("train", train);
  if (blueprints) blueprints->SetInteger("train", train);
}

void MenuRails::CheckButtons() {
  const bool next = train != 2 && l && l->progress().Unlocked(train + 1, 0);
  if (upRails) upRails->SetBool("enabled", next);
  if (upLock) upLock->SetActive(!next && train != 2);
  if (downRails) downRails->SetBool("enabled", train != 0);
  for (size_t i = 0; i < leaderboardsColliders.size(); ++i)
    if (leaderboardsColliders[i]) leaderboardsColliders[i]->SetEnabled(static_cast<int>(i) == train);
}
