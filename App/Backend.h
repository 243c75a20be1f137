#pragma once
// What the application runs on: a window with sound, or nothing at all (headless).

#include <string>

#include "App/CommandLine.h"

namespace host {
class Runtime;
struct Screen;
}

class Backend {
 public:
  virtual ~Backend() = default;
  /// Sets up the screen facts before the runtime exists; false with a reason when impossible.
  virtual bool Prepare(const Options& options, host::Screen& screen, std::string& error) = 0;
  /// Adds the back end's subsystems (drawing, sound, input) to the runtime.
  virtual bool Attach(host::Runtime& runtime, const Options& options, std::string& error) = 0;
  /// Queues this frame's window events; returns the real seconds the frame stands for.
  virtual double BeginFrame(host::Runtime& runtime) = 0;
  /// Writes the last drawn frame as PNG; false with a reason when impossible.
  virtual bool Screenshot(host::Runtime& runtime, const std::string& path, std::string& error) = 0;
};
