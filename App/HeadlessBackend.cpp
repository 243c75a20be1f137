#include "App/HeadlessBackend.h"

#include "Host/Core/Runtime.h"

bool HeadlessBackend::Prepare(const Options& options, host::Screen& screen, std::string&) {
  // A phone is portrait; the desktop default is a full-HD landscape screen.
  const int w = options.windowWidth ? options.windowWidth : (options.mobile ? 1080 : 1920);
  const int h = options.windowHeight ? options.windowHeight : (options.mobile ? 1920 : 1080);
  screen.width = w;
  screen.height = h;
  screen.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  return true;
}

bool HeadlessBackend::Attach(host::Runtime&, const Options&, std::string&) { return true; }

double HeadlessBackend::BeginFrame(host::Runtime&) { return 1.0 / 60.0; }

bool HeadlessBackend::Screenshot(host::Runtime&, const std::string&, std::string& error) {
  error = "this build cannot draw yet, so it cannot write a screenshot";
  return false;
}
