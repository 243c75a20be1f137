#include "App/HeadlessBackend.h"

#include "Host/Core/Runtime.h"
#include "Host/Input/PhoneScreen.h"
#include "Host/Input/Navigation.h"
#include "Host/Input/PointerDispatcher.h"
#include "Host/Video/VideoSystem.h"

bool HeadlessBackend::Prepare(const Options& options, host::Screen& screen, std::string&) {
  // A phone is portrait with a notch; the desktop default is a full-HD landscape screen.
  const host::PhoneModel& phone = host::kPhones[options.phone];
  if (options.mobile) screen = host::PhoneScreen(phone);
  const int w = options.windowWidth ? options.windowWidth : (options.mobile ? phone.width : 1920);
  const int h = options.windowHeight ? options.windowHeight : (options.mobile ? phone.height : 1080);
  if (!options.mobile || options.windowWidth) screen.Resize(w, h);
  return true;
}

// Frames are recorded as a window would draw them, and rasterised off-screen only for a screenshot.
bool HeadlessBackend::Attach(host::Runtime& runtime, const Options&, std::string&) {
  // The focus look is placed before the frame is drawn.
  host::Navigation::Of(runtime);
  runtime.AddSubsystem(std::make_unique<host::VideoSystem>(runtime));
  host::PointerDispatcher::Of(runtime);
  return true;
}

double HeadlessBackend::BeginFrame(host::Runtime&) { return 1.0 / 60.0; }

bool HeadlessBackend::Screenshot(host::Runtime& runtime, const std::string& path, std::string& error) {
  // What is on screen: a replay watched inside the game, else the game.
  auto* video = runtime.shown().GetSubsystem<host::VideoSystem>();
  if (!video) {
    error = "nothing was drawn";
    return false;
  }
  return video->Screenshot(path, error);
}
