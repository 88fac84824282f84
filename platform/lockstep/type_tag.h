#pragma once
// A per-type address, used to key type-erased tables (assets, events,
// signals) without run-time type information.
namespace platform::lockstep {

using TypeTag = const void*;

template <class T>
struct TypeTagOf {
  static constexpr char anchor = 0;
};

template <class T>
constexpr TypeTag typeTag() {
  return &TypeTagOf<T>::anchor;
}

}  // namespace platform::lockstep
