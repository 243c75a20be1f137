#include "Scripts/Menus/TitleDemo.h"

#include <vector>

#include "Host/Core/Runtime.h"
#include "Host/Replay/ReplayWatch.h"
#include "Host/Service/GameService.h"
#include "Host/Service/LocalGameService.h"
#include "Scripts/Logic.h"

bool TitleDemo::AnyInput() {
  const host::Input& in = runtime().input();
  const host::Vec2 p = in.mousePosition();
  const bool moved = p.x != pointer_.x || p.y != pointer_.y;
  // Stored before any return, so each call compares with the previous call's position; calling
  // this twice in a frame would hide the motion from the second caller.
  pointer_ = p;
  if (moved || in.GetMouseButton() || in.GetMouseButtonUp() || in.touchCount() > 0) return true;
  for (int k = 0; k < static_cast<int>(host::Key::Count); ++k) {
    const auto key = static_cast<host::Key>(k);
    if (in.GetKey(key) || in.GetKeyUp(key)) return true;
  }
  for (int b = 0; b < static_cast<int>(host::PadButton::Count); ++b)
    if (in.GetPadButton(static_cast<host::PadButton>(b))) return true;
  return false;
}

std::string TitleDemo::BestKeptReplay() {
  auto* local = dynamic_cast<host::LocalGameService*>(&host::GameService::Of(runtime()).client());
  if (!local) return {};
  std::string best;
  int64_t bestScore = -1;
  for (const auto& board : local->leaderboards())
    for (const auto& score : local->Scores(board.id))
      if (score.value > bestScore)
        if (std::string file = local->ReplayOf(board.id, score.value); !file.empty()) {
          best = std::move(file);
          bestScore = score.value;
        }
  return best;
}

void TitleDemo::Update() {
  host::Runtime& rt = runtime();
  idle = AnyInput() ? 0 : idle + rt.time().deltaTime();
  Logic* l = Logic::Find(rt);
  if (started_ || watching_ || idle < idleSeconds || !l) return;
  // The title stands still under the watch and counts its idle time again once it is back.
  if (const std::string file = BestKeptReplay(); !file.empty()) {
    std::string error;
    host::Ref<TitleDemo> self(this);
    if (host::WatchReplay(
            rt, file,
            [self](host::WatchEnd) {
              if (TitleDemo* t = self.get()) {
                t->watching_ = false;
                t->idle = 0;
              }
            },
            error, {.demo = true})) {
      watching_ = true;
      return;
    }
    rt.log().Warning("the title's demo plays the autopilot instead: " + error);
  }
  // A train the player may choose, and a world he has reached with it.
  std::vector<std::pair<int, int>> open;
  for (int t = 0; t < 3; ++t)
    for (int w = 0; w < 4; ++w)
      if (l->progress().Unlocked(t, 0) && (w == 0 || l->progress().Unlocked(t, w))) open.emplace_back(t, w);
  const auto [train, world] = open[static_cast<size_t>(rt.random().Range(0, static_cast<int>(open.size())))];
  started_ = true;
  l->StartDemo(world, train);
}
