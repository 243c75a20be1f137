#include "App/FrameLoop.h"

int RunFrames(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}
