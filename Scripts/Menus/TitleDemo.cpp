#include "Scripts/Menus/TitleDemo.h"

#include <vector>

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"

bool TitleDemo::AnyInput() {
  const host::Input& in = runtime().input();
  const host::Vec2 p = in.mousePosition();
  const bool moved = p.x != pointer_.x || p.y != pointer_.y;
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

void TitleDemo::Update() {
  host::Runtime& rt = runtime();
  idle = AnyInput() ? 0 : idle + rt.time().deltaTime();
  Logic* l = Logic::Find(rt);
  if (started_ || idle < idleSeconds || !l) return;
  // A train the player may choose, and a world he has reached with it.
  std::vector<std::pair<int, int>> open;
  for (int t = 0; t < 3; ++t)
    for (int w = 0; w < 4; ++w)
      if (l->unlocked[t][0] && (w == 0 || l->unlocked[t][w])) open.emplace_back(t, w);
  const auto [train, world] = open[static_cast<size_t>(rt.random().Range(0, static_cast<int>(open.size())))];
  started_ = true;
  l->StartDemo(world, train);
}
