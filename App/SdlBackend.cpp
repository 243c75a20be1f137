#include "App/SdlBackend.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Host/Core/Runtime.h"
#include "Host/Input/PhoneScreen.h"
#include "Host/Input/Navigation.h"
#include "Host/Input/PointerDispatcher.h"
#include "Host/Video/VideoSystem.h"
#include "Scripts/Menus/UnsavedPlayNotice.h"

SdlBackend::~SdlBackend() {
  pads_.reset();
  window_.reset();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::Prepare(const Options& options, host::Screen& screen, std::string& error) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland) && !std::getenv("SDL_VIDEODRIVER")) {
    error = "there is no display to open a window on (DISPLAY is not set); use --headless to run without one";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot reach the display (") + SDL_GetError() + "); use --headless to run without one";
    return false;
  }
  videoStarted_ = true;
  mobile_ = options.mobile;
  host::WindowDef def;
  def.fullscreen = options.fullscreen;
  const host::PhoneModel& phone = host::kPhones[options.phone];
  if (mobile_) {
    // A phone held upright, shown at a size that fits an ordinary desktop.
    def.height = 960;
    def.width = def.height * phone.width / phone.height;
    def.logicalWidth = phone.width;
    def.logicalHeight = phone.height;
  }
  if (options.windowWidth > 0) {
    def.width = options.windowWidth;
    def.height = options.windowHeight;
  }
  window_ = host::Window::Open(def, error);
  if (!window_) return false;
  if (mobile_) {
    screen = host::PhoneScreen(phone);
  } else {
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_->window()), &dpi, nullptr, nullptr) == 0 && dpi > 0)
      screen.dpi = dpi;
    int w = 0, h = 0;
    window_->DrawingSize(w, h);
    screen.Resize(w, h);
  }
  translator_.SetMouseAsTouch(mobile_);
  int ew = 0, eh = 0;
  window_->EventArea(ew, eh);
  translator_.SetArea(ew, eh);
  return true;
}

bool SdlBackend::Attach(host::Runtime& runtime, const Options&, std::string&) {
  // The focus look is placed before the frame is drawn.
  host::Navigation::Of(runtime);
  runtime.AddSubsystem(std::make_unique<host::VideoSystem>(runtime, window_->renderer()));
  host::PointerDispatcher::Of(runtime);
  if (def_.tellsUnsavedPlay) runtime.AddSubsystem(std::make_unique<UnsavedPlayNotice>(runtime));
  // The player may add mappings for a pad SDL does not know, in SDL's own format.
  pads_ = std::make_unique<host::SdlGamepads>(runtime.dataFolder(), runtime.log());
  lastFrame_ = SDL_GetPerformanceCounter();
  return true;
}

void SdlBackend::UpdateScreen(host::Runtime& runtime) {
  int ew = 0, eh = 0;
  window_->EventArea(ew, eh);
  translator_.SetArea(ew, eh);
  if (mobile_) return;  // the phone's logical screen never changes
  int w = 0, h = 0;
  window_->DrawingSize(w, h);
  runtime.screen().Resize(w, h);
}

// Presenting waits for the display where the driver supports it; where it does not (no vsync, a
// virtual display) the frame is held back to the display's rate, or the game's target rate.
void SdlBackend::Pace(host::Runtime& runtime) {
  int rate = window_->refreshRate();
  if (rate <= 0) rate = runtime.time().targetFrameRate() > 0 ? runtime.time().targetFrameRate() : 60;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) / frequency;
  const double remaining = 1.0 / rate - elapsed;
  if (remaining > 0.001) SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

double SdlBackend::BeginFrame(host::Runtime& runtime) {
  if (def_.paced) Pace(runtime);
  const Uint64 now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastFrame_ = now;

  std::vector<host::InputEvent> events;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen(runtime);
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) {
      window_->ToggleFullscreen();
      UpdateScreen(runtime);
    }
    if (pads_ && pads_->Translate(e, events)) continue;
    translator_.Translate(e, events);
  }
  for (const host::InputEvent& ev : events) runtime.QueueEvent(ev);
  // Whole microseconds: a replay keeps such frame times in a byte or two each.
  return std::round(seconds * 1e6) / 1e6;
}

bool SdlBackend::Screenshot(host::Runtime& runtime, const std::string& path, std::string& error) {
  // What is on screen: a replay watched inside the game, else the game.
  auto* video = runtime.shown().GetSubsystem<host::VideoSystem>();
  if (!video) {
    error = "nothing was drawn";
    return false;
  }
  return video->Screenshot(path, error);
}
