/*
 * Runs a small start menu while the controller is in its Menu state. Update turns keys and taps
 * into world steps, train picks or a start, then rewrites the prompt, and begins the run last, so
 * that a choice made in the same frame counts. The selection lives in the controller, and the
 * helpers use it without a null test, relying on the one in Update.
 */
#include "Scripts/Menus/QuickStart.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"

namespace {
const char* const kWorldNames[4] = {"the forest", "the town", "the cliffs by the sea", "the night city"};
constexpr int kTrains = 3, kWorlds = 4;
// Tap zones as fractions of the screen: the sides step the world, the bottom row holds the
// trains' records, and the top row is left to the heading and the achievements button.
constexpr float kSide = 0.2f, kRecordsRow = 0.2f, kTopRow = 0.8f;
}  // namespace

void QuickStart::Start() {
  text = gameObject().GetComponent<host::Text>();
  l = Logic::Find(runtime());
}

void QuickStart::StepWorld(int step) {
  const int train = l->GetMode();
  // Locked worlds are passed over: with 0 and 3 open, a step of 1 from 0 lands on 3. If none is
  // open that way, the selection stays.
  for (int w = l->selectedWorld + step; w >= 0 && w < kWorlds; w += step)
    if (l->unlocked[train][w]) {
      l->selectedWorld = w;
      return;
    }
}

void QuickStart::PickTrain(int train) {
  if (train < 0 || train >= kTrains || !l->unlocked[train][0]) return;
  l->SwitchMode(train);
  // World 0 is a valid fallback because the test above has just found it unlocked for this train.
  if (l->selectedWorld < 0 || l->selectedWorld >= kWorlds || !l->unlocked[train][l->selectedWorld]) l->selectedWorld = 0;
}

int QuickStart::TapZone(host::Vec2 pixel) const {
  const host::Screen& s = runtime().screen();
  const float x = pixel.x / static_cast<float>(s.width), y = pixel.y / static_cast<float>(s.height);
  // Rows are tested before sides, so a corner belongs to its row: on a 1000 by 500 screen, (50,
  // 50) gives y 0.1 and picks a train.
  if (y < kRecordsRow) return 2;
  if (y > kTopRow) return 3;
  if (x < kSide) return -1;
  if (x > 1 - kSide) return 1;
  return 0;
}

bool QuickStart::HasChoice() const {
  int open = 0;
  for (const auto& train : l->unlocked)
    for (bool w : train) open += w ? 1 : 0;
  return open > 1;
}

void QuickStart::Begin() {
  l->state = Logic::GameState::MenuLocked;
  l->StartLevel(l->selectedWorld, l->GetMode());
}

void QuickStart::Update() {
  if (!l || l->state != Logic::GameState::Menu) return;
  // The world indexes the name table below, so it must be in range.
  if (l->selectedWorld < 0 || l->selectedWorld >= kWorlds) l->selectedWorld = 0;
  const host::Input& in = runtime().input();
  using host::Key;
  if (in.GetKeyDown(Key::Left)) StepWorld(-1);
  if (in.GetKeyDown(Key::Right)) StepWorld(1);
  if (in.GetKeyDown(Key::Down) || in.GetKeyDown(Key::S)) PickTrain(l->GetMode() - 1);
  if (in.GetKeyDown(Key::Up) || in.GetKeyDown(Key::W)) PickTrain(l->GetMode() + 1);
  bool start = in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::Space);
  if (in.GetMouseButtonDown()) {
    const host::Vec2 at = in.mousePosition();
    switch (TapZone(at)) {
      case -1: StepWorld(-1); break;
      case 1: StepWorld(1); break;
      // Splits the width into thirds: x 450 of 900 gives 1.5, cut to train 1.
      case 2: PickTrain(static_cast<int>(at.x / static_cast<float>(runtime().screen().width) * kTrains)); break;
      case 0: start = true; break;
      default: break;
    }
  }
  const bool phone = runtime().screen().isMobile;
  if (text) {
    std::string t = l->GetModeString() + " in " + kWorldNames[l->selectedWorld] + "\n";
    if (HasChoice()) t += phone ? "TAP A SIDE FOR THE WORLD, A TRAIN BELOW\n" : "LEFT RIGHT: WORLD   UP DOWN: TRAIN\n";
    text->text = t + (phone ? "TAP TO START" : "PRESS SPACE TO START");
  }
  if (start) Begin();
}
