#include "Scripts/Menus/QuickStart.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"

namespace {
const char* const kWorldNames[4] = {"the forest", "the town", "the cliffs by the sea", "the night city"};
}

void QuickStart::Start() {
  text = gameObject().GetComponent<host::Text>();
  if (host::GameObject* logic = runtime().FindWithTag("Logic")) l = logic->GetComponent<Logic>();
}

void QuickStart::Update() {
  if (!l || l->state != Logic::GameState::Menu) return;
  const int world = l->selectedWorld >= 0 && l->selectedWorld <= 3 ? l->selectedWorld : 0;
  if (text) text->text = l->GetModeString() + " in " + kWorldNames[world] + "\nPRESS SPACE TO START";
  const host::Input& in = runtime().input();
  if (in.GetKeyDown(host::Key::Return) || in.GetKeyDown(host::Key::Space)) {
    l->state = Logic::GameState::MenuLocked;
    l->StartLevel(world, l->GetMode());
  }
}
