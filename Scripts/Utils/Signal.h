#pragma once
// A typed event that any code may subscribe to: raising it calls every handler with the event's
// values, by the place each handler took (lowest first), and at one place in the order they
// subscribed. A handler may subscribe or unsubscribe others while it is called: the raise calls
// those that were subscribed when it began.

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(const Args&...)>;

  /// Adds `handler` at `place` (a number or an enumeration of the listeners); returns the key
  /// that unsubscribes it.
  template <class Place = int>
  int Subscribe(Handler handler, Place place = Place{}) {
    handlers_.emplace(std::pair{static_cast<int>(place), next_}, std::move(handler));
    return next_++;
  }
  /// Removes the handler of `key`; an unknown key does nothing.
  void Unsubscribe(int key) {
    const auto it = std::find_if(handlers_.begin(), handlers_.end(), [key](const auto& h) { return h.first.second == key; });
    if (it != handlers_.end()) handlers_.erase(it);
  }
  /// Calls every handler with `args`.
  void Raise(const Args&... args) const {
    std::vector<Handler> now;
    now.reserve(handlers_.size());
    for (const auto& [key, handler] : handlers_) now.push_back(handler);
    for (const Handler& handler : now) handler(args...);
  }

 private:
  std::map<std::pair<int, int>, Handler> handlers_;  ///< by (place, key)
  int next_ = 0;
};
