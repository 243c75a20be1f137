// The frames in a browser, which calls them, one per animation frame, and which the game must
// give its thread back to between them.

#include "App/FrameLoop.h"

#include <emscripten.h>

#include <utility>

namespace {
struct Loop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

void CallFrame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  const double start = emscripten_get_now();
  const bool more = loop->frame();
  // The page takes down its loading screen at the first frame and keeps the frames' cost.
  EM_ASM({ if (Module.onFrame) Module.onFrame($0); }, emscripten_get_now() - start);
  if (more) return;
  emscripten_cancel_main_loop();
  const int code = loop->finish();
  // A page has no process to end: it says the game is over and how to play again.
  EM_ASM({ if (Module.onEnd) Module.onEnd($0); }, code);
}
}  // namespace

int RunFrames(std::function<bool()> frame, std::function<int()> finish) {
  // Kept for the page's life: the browser calls the frames after this call has unwound.
  auto* loop = new Loop{std::move(frame), std::move(finish)};
  // 0 frames per second: each frame on the browser's animation frame, at the display's rate.
  emscripten_set_main_loop_arg(&CallFrame, loop, 0, true);
  return 0;
}
