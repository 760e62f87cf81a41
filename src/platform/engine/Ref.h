/*
 * Stores a handle instead of a pointer and looks the target up in the global registry on each
 * access, so a Ref never extends its target's life.
 */
#pragma once
// A reference to a scene object or component that knows when its target is gone.

#include <type_traits>

#include "platform/engine/Object.h"

namespace hs {

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}
  // Converts through the live pointer, so a Ref whose target is gone converts to an empty one.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return static_cast<T*>(ObjectRegistry::global().get(handle_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { handle_ = {}; }
  Handle handle() const { return handle_; }

  // Compares current targets, not handles: two Refs to different destroyed objects are equal, both
  // being null.
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

private:
  Handle handle_;
};

}  // namespace hs
