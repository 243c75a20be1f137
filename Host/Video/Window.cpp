/*
 * Owns an SDL window and its renderer, and tells callers which coordinate size to draw and read
 * the mouse in. Open hands out an object only when both handles exist, so the other methods use
 * them untested. The logical size is stored only when both its sides are positive, so testing the
 * width alone tells whether there is one.
 */
#include "Host/Video/Window.h"

namespace host {

std::unique_ptr<Window> Window::Open(const WindowDef& def, std::string& error) {
  std::unique_ptr<Window> w(new Window());
  // SDL reads this hint when a texture is created, so it is set before the renderer can make any;
  // "0" picks the nearest pixel and keeps sprite edges sharp.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                def.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    // Leaving here runs the destructor, which copes with a missing handle.
    return nullptr;
  }
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // The second try accepts whatever driver SDL finds, so presenting may then not wait for the
  // display.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
  if (!w->renderer_) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  if (def.logicalWidth > 0 && def.logicalHeight > 0) {
    w->logicalWidth_ = def.logicalWidth;
    w->logicalHeight_ = def.logicalHeight;
    SDL_RenderSetLogicalSize(w->renderer_, def.logicalWidth, def.logicalHeight);
  }
  return w;
}

Window::~Window() {
  // The renderer draws into the window, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void Window::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::DrawingSize(int& w, int& h) const {
  if (logicalWidth_ > 0) {
    w = logicalWidth_;
    h = logicalHeight_;
  } else {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
}

void Window::EventArea(int& w, int& h) const {
  if (logicalWidth_ > 0) {
    w = logicalWidth_;
    h = logicalHeight_;
  } else {
    // Points can be fewer than pixels: at a display scale of 2, a window 1280 points wide has an
    // output 2560 pixels wide.
    SDL_GetWindowSize(window_, &w, &h);
  }
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace host
