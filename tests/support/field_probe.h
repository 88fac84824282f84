#pragma once
// Test helpers over a record's field list (fieldsOf): whether it names every
// member of the record, and a way to change any single leaf value so that a
// test can show that each one is seen (by a checksum, a byte form...).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/lockstep/fields.h"
#include "platform/lockstep/fixed_point.h"
#include "platform/lockstep/refs.h"

namespace probe {

namespace detail {
struct AnyMember {
  template <class T>
  constexpr operator T&() const noexcept;  // only named in unevaluated contexts
};
template <class T, class... Args>
concept BraceInitializable = requires { T{std::declval<Args>()...}; };
template <class T, class... Args>
constexpr size_t countMembers() {
  if constexpr (BraceInitializable<T, Args..., AnyMember>)
    return countMembers<T, Args..., AnyMember>();
  else
    return sizeof...(Args);
}
}  // namespace detail

// The number of members of an aggregate (a base class counts as one).
template <class T>
constexpr size_t memberCount() {
  return detail::countMembers<T>();
}

// Whether the field list names as many distinct members as the record has.
template <class R>
bool listsEveryMember(R& record) {
  std::set<const void*> listed;
  size_t calls = 0;
  platform::lockstep::forEachField(record, [&](auto& field) {
    listed.insert(&field);
    ++calls;
  });
  return calls == listed.size() && listed.size() == memberCount<R>();
}

// Changes the leaf value with the given index, counting leaves in field-list
// order through nested records, arrays, lists and optionals. A list's length
// and an optional's presence are leaves of their own.
class LeafChanger {
 public:
  explicit LeafChanger(int target) : target_(target) {}
  int leaves() const { return seen_; }
  bool changed() const { return changed_; }

  void visit(bool& value) {
    if (hit()) value = !value;
  }
  template <class T>
    requires std::is_arithmetic_v<T> && (!std::is_same_v<T, bool>)
  void visit(T& value) {
    if (hit()) value = static_cast<T>(value + 1);
  }
  template <class T>
    requires std::is_enum_v<T>
  void visit(T& value) {
    if (hit()) value = static_cast<T>(static_cast<std::underlying_type_t<T>>(value) + 1);
  }
  void visit(platform::lockstep::FP& value) {
    if (hit()) value += platform::lockstep::FP::fromRaw(1);
  }
  void visit(platform::lockstep::PlayerRef& value) { visit(value.slot()); }
  void visit(platform::lockstep::EntityRef& value) {
    visit(value.index);
    visit(value.version);
  }
  void visit(platform::lockstep::AssetRef& value) { visit(value.id); }
  void visit(std::string& value) {
    if (hit()) value += 'x';
  }
  template <class T, size_t N>
  void visit(std::array<T, N>& items) {
    for (auto& item : items) visit(item);
  }
  template <class T>
  void visit(std::vector<T>& items) {
    if (hit()) items.emplace_back();
    for (auto& item : items) visit(item);
  }
  template <class T>
  void visit(std::optional<T>& value) {
    if (hit()) {
      if (value) value.reset();
      else value.emplace();
      return;
    }
    if (value) visit(*value);
  }
  template <class R>
    requires platform::lockstep::HasFields<R>
  void visit(R& record) {
    platform::lockstep::forEachField(record, [this](auto& field) { this->visit(field); });
  }

 private:
  bool hit() {
    bool isTarget = seen_++ == target_;
    changed_ |= isTarget;
    return isTarget;
  }
  int target_;
  int seen_ = 0;
  bool changed_ = false;
};

template <class R>
int leafCount(R record) {
  LeafChanger counter(-1);
  counter.visit(record);
  return counter.leaves();
}

// Changes leaf `index` of the record; false when it has fewer leaves.
template <class R>
bool changeLeaf(R& record, int index) {
  LeafChanger changer(index);
  changer.visit(record);
  return changer.changed();
}

}  // namespace probe
