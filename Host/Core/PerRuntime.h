#pragma once
// Where a game keeps what it would otherwise keep class-wide (the switch requests, the one
// achievements instance, the sign-in session, the panels' record of the screen): once per
// runtime, made at first use and ended with the runtime. A replay watched inside the game runs in
// a runtime of its own, so it and the game never see each other's, with nothing to set aside.

#include <cstddef>
#include <memory>

#include "Host/Core/Runtime.h"
#include "Host/Core/Subsystem.h"

namespace host {

namespace per_runtime {
/// A number of its own for a new kind of state (the same in every runtime).
size_t NewKind();

template <class T>
size_t KindOf() {
  static const size_t kind = NewKind();
  return kind;
}

template <class T>
struct Held : Subsystem {
  T value{};
};
}  // namespace per_runtime

/// The `T` of `runtime`: value-initialised when first asked for, alive until the runtime ends.
template <class T>
T& PerRuntime(Runtime& runtime) {
  using Held = per_runtime::Held<T>;
  const size_t kind = per_runtime::KindOf<T>();
  if (Subsystem* held = runtime.StateHolder(kind)) return static_cast<Held*>(held)->value;
  return static_cast<Held&>(runtime.AddStateHolder(kind, std::make_unique<Held>())).value;
}

}  // namespace host
