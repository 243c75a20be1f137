/*
 * Keeps hold of the runtime only once the window back end has attached, so an earlier report reads
 * "{}" and an earlier pause does nothing.
 */
#include "App/Web/WebBackend.h"

#include "Host/Core/Runtime.h"

bool WebBackend::Attach(host::Runtime& runtime, const Options& options, std::string& error) {
  if (!SdlBackend::Attach(runtime, options, error)) return false;
  runtime_ = &runtime;
  return true;
}

std::string WebBackend::Report() const { return runtime_ ? runtime_->Report().dump() : "{}"; }

void WebBackend::NotifyPause(bool paused) {
  if (runtime_) runtime_->NotifyPause(paused);
}
