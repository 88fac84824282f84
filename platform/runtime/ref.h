#pragma once
// A weak reference to a scene object or component: it reads as empty as soon
// as its target has been destroyed (from the moment destroy() is called, not
// only when the memory goes at the end of the frame).
#include <memory>
#include <type_traits>

namespace platform {

class Component;
class SceneObject;

template <class T>
class Ref {
  using Base = std::conditional_t<std::is_base_of_v<Component, T>, Component, SceneObject>;

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
    if (target) target_ = target->weakSelf();
  }
  Ref(T& target) : Ref(&target) {}

  T* get() const {
    const std::shared_ptr<Base> strong = target_.lock();
    return strong && !strong->isGone() ? static_cast<T*>(strong.get()) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { target_.reset(); }

 private:
  std::weak_ptr<Base> target_;
};

}  // namespace platform
