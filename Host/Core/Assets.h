#pragma once
// Designer-set references to assets (sprites, clips, animation controllers, ...), by name.
// Each kind of asset is provided by the runtime module that owns it, which installs a finder.

#include <functional>
#include <string>

namespace host {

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

/// Where assets of kind T are found by name.
template <class T>
struct AssetLibrary {
  /// Finds an asset by name, or returns null and says why in `error`.
  using Finder = std::function<const T*(const std::string& name, std::string& error)>;

  /// Installs the finder of kind T (the module that owns T does this at start-up).
  static void SetFinder(Finder f) { finder() = std::move(f); }
  /// The asset of that name, or null with the reason in `error`.
  static const T* Find(const std::string& name, std::string& error) {
    if (!finder()) {
      error = "no assets of this kind are loaded (looking for \"" + name + "\")";
      return nullptr;
    }
    return finder()(name, error);
  }
  /// An Asset handle by name; empty when not found.
  static Asset<T> Get(const std::string& name) {
    std::string error;
    return Asset<T>{name, Find(name, error)};
  }

 private:
  static Finder& finder() { static Finder f; return f; }
};

}  // namespace host
