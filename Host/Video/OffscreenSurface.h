#pragma once
// A drawing target in memory: SDL's software renderer on a surface, for headless screenshots.

#include <SDL.h>

#include <string>

namespace host {

class OffscreenSurface {
 public:
  /// A surface of w × h pixels with its renderer; check ok() and error().
  OffscreenSurface(int w, int h);
  ~OffscreenSurface();
  OffscreenSurface(const OffscreenSurface&) = delete;
  OffscreenSurface& operator=(const OffscreenSurface&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace host
