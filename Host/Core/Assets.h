#pragma once
// Designer-set references to assets (sprites, clips, animation controllers, ...), by name.
// Each kind of asset is provided by the module that owns it, which installs a finder on every
// runtime it serves: a runtime's scenes name only its own sound system's clips and its own content
// folder's sprites, even while another runtime plays in the same process (a replay watched in the
// game).

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Runtime;

/// A named asset of kind T; null when unset.
template <class T>
struct Asset {
  std::string name;
  const T* ptr = nullptr;

  const T* operator->() const { return ptr; }
  const T& operator*() const { return *ptr; }
  explicit operator bool() const { return ptr != nullptr; }
  bool operator==(const Asset& o) const { return ptr == o.ptr; }
};

/// A runtime's finders, one slot per kind of asset (each holds an AssetLibrary<T>::Finder).
class AssetFinders {
 public:
  /// A number of its own for a new kind of asset (the same in every runtime).
  static size_t NewKind() {
    static std::atomic<size_t> next{0};
    return next++;
  }
  /// The slot of `kind`; empty until a finder is installed.
  std::shared_ptr<const void>& Slot(size_t kind) {
    if (kind >= slots_.size()) slots_.resize(kind + 1);
    return slots_[kind];
  }

 private:
  std::vector<std::shared_ptr<const void>> slots_;
};

/// The finders installed on `runtime`.
AssetFinders& AssetFindersOf(Runtime& runtime);

/// Where assets of kind T are found by name, in each runtime.
template <class T>
struct AssetLibrary {
  /// Finds an asset by name, or returns null and says why in `error`.
  using Finder = std::function<const T*(const std::string& name, std::string& error)>;

  /// Installs the finder of kind T on `runtime` (the module that owns T does this); null removes it.
  static void SetFinder(Runtime& runtime, Finder f) {
    Slot(runtime) = f ? std::make_shared<const Finder>(std::move(f)) : nullptr;
  }
  /// The asset of that name in `runtime`, or null with the reason in `error`.
  static const T* Find(Runtime& runtime, const std::string& name, std::string& error) {
    const auto* finder = static_cast<const Finder*>(Slot(runtime).get());
    if (!finder) {
      error = "no assets of this kind are loaded (looking for \"" + name + "\")";
      return nullptr;
    }
    return (*finder)(name, error);
  }
  /// An Asset handle by name in `runtime`; empty when not found.
  static Asset<T> Get(Runtime& runtime, const std::string& name) {
    std::string error;
    return Asset<T>{name, Find(runtime, name, error)};
  }

 private:
  static std::shared_ptr<const void>& Slot(Runtime& runtime) {
    static const size_t kind = AssetFinders::NewKind();
    return AssetFindersOf(runtime).Slot(kind);
  }
};

}  // namespace host
