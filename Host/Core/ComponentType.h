#pragma once
// What the runtime knows of a component class: its name, a factory, which per-frame call points
// it has, and the named messages it answers.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "Host/Core/Message.h"

namespace host {

class Component;

/// The per-frame call lists of the runtime.
enum CallList { kFixedUpdateList = 0, kUpdateList = 1, kLateUpdateList = 2, kCallListCount = 3 };
/// Bits of ComponentType::calls.
enum CallBits : unsigned { CallFixedUpdate = 1u << kFixedUpdateList, CallUpdate = 1u << kUpdateList,
                           CallLateUpdate = 1u << kLateUpdateList };

/// Answers one named message on a component.
using MessageHandler = std::function<void(Component&, const MessageArg&)>;

/// Converts a message argument to the type a handler takes (numbers convert, the rest defaults).
template <class A>
A MessageArgAs(const MessageArg& arg) {
  if (const A* v = std::get_if<A>(&arg)) return *v;
  if constexpr (std::is_arithmetic_v<A>) {
    if (const int* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
    if (const float* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
    if (const bool* b = std::get_if<bool>(&arg)) return static_cast<A>(*b);
  }
  return A{};
}

template <class T>
class MessageTable;

struct ComponentType {
  std::string name;                                  ///< class name, as content files write it
  std::function<std::unique_ptr<Component>()> create; ///< a default-constructed instance
  unsigned calls = 0;                                ///< CallBits of the per-frame call points it has
  std::unordered_map<std::string, MessageHandler> messages; ///< the named messages it answers
  size_t index = NextIndex();                        ///< its own number among the types made, for tables by type

  /// The descriptor of component class T (defined with Component).
  template <class T>
  static ComponentType Make(const char* name);

 private:
  static size_t NextIndex() {
    static std::atomic<size_t> next{0};
    return next++;
  }
};

/// Collects the messages of component class T: `static void Messages(MessageTable<T>&)`.
template <class T>
class MessageTable {
 public:
  explicit MessageTable(ComponentType& t) : type_(t) {}
  /// Answers `name` with a member taking no argument.
  void On(const std::string& name, void (T::*fn)()) {
    type_.messages[name] = [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); };
  }
  /// Answers `name` with a member taking one argument (bool, int, float or Vec2).
  template <class A>
  void On(const std::string& name, void (T::*fn)(A)) {
    type_.messages[name] = [fn](Component& c, const MessageArg& a) {
      (static_cast<T&>(c).*fn)(MessageArgAs<std::decay_t<A>>(a));
    };
  }

 private:
  ComponentType& type_;
};

}  // namespace host
