#include "Host/Service/GameService.h"

#include "Host/Core/Runtime.h"
#include "Host/Service/LocalGameService.h"

namespace host {

GameService& GameService::Of(Runtime& runtime) {
  if (GameService* s = runtime.GetSubsystem<GameService>()) return *s;
  auto service = std::make_unique<GameService>(nullptr);
  GameService& ref = *service;
  ref.SetClient(std::make_unique<LocalGameService>(runtime, ref));
  return runtime.AddSubsystem(std::move(service));
}

void GameService::RunPosted() {
  // Completions may post more; those wait for the next frame.
  auto now = std::move(posted_);
  posted_.clear();
  for (auto& fn : now) fn();
}

}  // namespace host
