#pragma once
// The window back end in a web browser: the canvas is the window, the browser paces the frames,
// and the page can read the game's report (the same JSON as --report) while it runs.

#include <string>

#include "App/SdlBackend.h"

class WebBackend final : public SdlBackend {
 public:
  /// A back end that leaves the pacing to the browser's animation frames, and the word that a
  /// second tab plays without saving to the page, which says it over the game itself.
  WebBackend() : SdlBackend(SdlBackendDef{.paced = false, .tellsUnsavedPlay = false}) {}
  /// Attaches as the window back end does and keeps the runtime for Report.
  bool Attach(host::Runtime& runtime, const Options& options, std::string& error) override;
  /// The runtime's report as JSON text, "{}" before the runtime is attached.
  std::string Report() const;
  /// The page went out of sight (true: another tab, the back button, a reload) or came back: the
  /// game hears it as a phone's game hears being sent to the background, and saves.
  void NotifyPause(bool paused);

 private:
  host::Runtime* runtime_ = nullptr;
};
