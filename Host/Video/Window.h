#pragma once
// The game's window: resizable, high-DPI aware, with a fullscreen toggle, and its renderer
// (presenting at the display's refresh rate where the driver allows).

#include <SDL.h>

#include <memory>
#include <string>

namespace host {

struct WindowDef {
  std::string title = "Bogie Drift";
  int width = 1280, height = 720;  ///< window size in screen points
  bool fullscreen = false;
  int logicalWidth = 0, logicalHeight = 0;  ///< a fixed drawing size fitted into the window (0: none)
};

class Window {
 public:
  /// Opens the window (SDL video must be initialised); null with the reason in `error`.
  static std::unique_ptr<Window> Open(const WindowDef& def, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  /// Switches between a window and the whole display.
  void ToggleFullscreen();
  /// True while covering the display.
  bool fullscreen() const;
  /// The size drawing happens in: the logical size, else the drawable size in pixels.
  void DrawingSize(int& w, int& h) const;
  /// The size mouse positions are measured in: the logical size, else the window in points.
  void EventArea(int& w, int& h) const;
  /// The display's refresh rate in Hz, 0 when unknown.
  int refreshRate() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int logicalWidth_ = 0, logicalHeight_ = 0;
};

}  // namespace host
