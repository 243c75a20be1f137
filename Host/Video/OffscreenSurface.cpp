/*
 * Makes a memory surface and a software renderer on it, keeping SDL's message if either step
 * fails.
 */
#include "Host/Video/OffscreenSurface.h"

namespace host {

OffscreenSurface::OffscreenSurface(int w, int h) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    error_ = std::string("cannot make an off-screen surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) error_ = std::string("cannot draw off-screen: ") + SDL_GetError();
}

OffscreenSurface::~OffscreenSurface() {
  // The renderer draws into the surface, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace host
