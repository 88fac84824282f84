#pragma once
// Field lists of the simulation's records. A record R lists its fields once,
// in layout order, with a function found by argument-dependent lookup:
//
//   template <platform::lockstep::RecordOf<Cube> Self>
//   constexpr auto fieldsOf(Self& cube) { return std::tie(cube.Color, cube.Crawford, ...); }
//
// Self is R or const R, so the one list serves readers and writers alike. The
// frame's checksum, the bit stream's frame form and the tests all walk this
// list, so a field that is listed is hashed and serialised everywhere.
#include <concepts>
#include <tuple>
#include <type_traits>

namespace platform::lockstep {

// Self is the record R, possibly const.
template <class Self, class R>
concept RecordOf = std::same_as<std::remove_const_t<Self>, R>;

template <class R>
concept HasFields = requires(R& record) { fieldsOf(record); };

// Calls visit(field) for every field of the record, in order.
template <class R, class Visit>
  requires HasFields<R>
constexpr void forEachField(R& record, Visit&& visit) {
  std::apply([&](auto&... field) { (visit(field), ...); }, fieldsOf(record));
}

}  // namespace platform::lockstep
