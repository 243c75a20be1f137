#pragma once
// The runtime's game service: holds the client the game talks to (the local service unless a
// test installs another) and runs the clients' completions at the start of a frame.

#include <functional>
#include <memory>
#include <vector>

#include "Host/Core/Subsystem.h"
#include "Host/Service/GameServiceClient.h"

namespace host {

class Runtime;

class GameService : public Subsystem {
 public:
  /// The runtime's game service, added with the local client on first use.
  static GameService& Of(Runtime& runtime);

  explicit GameService(std::unique_ptr<GameServiceClient> client) : client_(std::move(client)) {}
  /// The client the game talks to.
  GameServiceClient& client() { return *client_; }
  /// Replaces the client (tests install a scripted one); completions of the old one are dropped.
  void SetClient(std::unique_ptr<GameServiceClient> c) {
    posted_.clear();
    client_ = std::move(c);
  }
  /// Queues a completion for the start of the next frame.
  void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }
  /// Runs the completions posted so far.
  void RunPosted();

  void FrameStart() override {
    RunPosted();
    client_->FrameStart();
  }

 private:
  std::unique_ptr<GameServiceClient> client_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace host
