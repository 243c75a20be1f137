#pragma once
// A real window: drawing at the display's refresh rate, keyboard, mouse, touch and game pads, F11
// for fullscreen; with --mobile a portrait phone screen fitted into the window.

#include <memory>

#include "App/Backend.h"
#include "Host/Input/SdlEventTranslator.h"
#include "Host/Input/SdlGamepads.h"
#include "Host/Video/Window.h"

namespace host {
class VideoSystem;
}

/// How the window back end runs.
struct SdlBackendDef {
  bool paced = true;  ///< holds each frame to the display's rate itself (a browser paces its own frames)
  bool tellsUnsavedPlay = true;  ///< the game says on screen when it plays without saving (a browser's page says it itself)
};

class SdlBackend : public Backend {
 public:
  /// A back end whose window opens in Prepare.
  explicit SdlBackend(SdlBackendDef def = {}) : def_(def) {}
  ~SdlBackend() override;
  bool Prepare(const Options& options, host::Screen& screen, std::string& error) override;
  bool Attach(host::Runtime& runtime, const Options& options, std::string& error) override;
  double BeginFrame(host::Runtime& runtime) override;
  bool Screenshot(host::Runtime& runtime, const std::string& path, std::string& error) override;

 private:
  void UpdateScreen(host::Runtime& runtime);
  void Pace(host::Runtime& runtime);

  SdlBackendDef def_;
  std::unique_ptr<host::Window> window_;
  host::SdlEventTranslator translator_;
  std::unique_ptr<host::SdlGamepads> pads_;
  bool mobile_ = false;
  bool videoStarted_ = false;
  Uint64 lastFrame_ = 0;
};
