#pragma once
// No window and no sound device: fixed frames of 1/60 s, run as fast as the machine allows.

#include "App/Backend.h"

class HeadlessBackend : public Backend {
 public:
  bool Prepare(const Options& options, host::Screen& screen, std::string& error) override;
  bool Attach(host::Runtime& runtime, const Options& options, std::string& error) override;
  double BeginFrame(host::Runtime& runtime) override;
  bool Screenshot(host::Runtime& runtime, const std::string& path, std::string& error) override;
};
