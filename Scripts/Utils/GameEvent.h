#pragma once
// An event without arguments that any code may subscribe to: raising it calls every handler, in
// the order they subscribed.

#include <functional>
#include <map>

class GameEvent {
 public:
  using Handler = std::function<void()>;

  /// Adds `handler`; returns the key that unsubscribes it.
  int Subscribe(Handler handler) {
    handlers_.emplace(next_, std::move(handler));
    return next_++;
  }
  /// Removes the handler of `key`; an unknown key does nothing.
  void Unsubscribe(int key) { handlers_.erase(key); }
  /// Calls every handler.
  void Raise() const {
    for (const auto& [key, handler] : handlers_) handler();
  }

 private:
  std::map<int, Handler> handlers_;
  int next_ = 0;
};
