#pragma once
// Weak references to scene objects and components. A destroyed object compares equal to null
// through every Ref that still names it, so game code can keep references to things that the
// generators, the scene loads or other components may destroy, and test them before use.

#include <memory>

namespace host {

/// Base of everything a Ref can point at; clears the shared cell when destroyed.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() {
    if (cell_) *cell_ = nullptr;
  }

  /// The cell every Ref of this holds; null once this is destroyed (or marked destroyed).
  const std::shared_ptr<Tracked*>& cell() const {
    // Made for the first Ref: most objects (background tiles, track pieces) never get one.
    if (!cell_) cell_ = std::make_shared<Tracked*>(const_cast<Tracked*>(this));
    return cell_;
  }

 protected:
  /// Makes every Ref to this null at once, ahead of the actual deletion.
  void Expire() {
    if (cell_) *cell_ = nullptr;
    else cell_ = ExpiredCell();  // a Ref made from here on is null too
  }

 private:
  static const std::shared_ptr<Tracked*>& ExpiredCell() {
    static const std::shared_ptr<Tracked*> expired = std::make_shared<Tracked*>(nullptr);
    return expired;
  }

  mutable std::shared_ptr<Tracked*> cell_;
};

/// A weak reference to a Tracked T; null when never set or when the target was destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { *this = p; }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  Ref& operator=(T* p) {
    if (p) cell_ = static_cast<const Tracked*>(p)->cell(); else cell_.reset();
    return *this;
  }

  /// The target, or null.
  T* get() const { return cell_ && *cell_ ? static_cast<T*>(*cell_) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  std::shared_ptr<Tracked*> cell_;
};

}  // namespace host
