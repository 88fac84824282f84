#pragma once
// The simulation's deterministic number: a 64-bit raw value with 16 fractional
// bits (1.0 is raw 65536). Constants are built from raw values so that no
// floating-point rounding ever enters the simulation.
//
// Edges, the same on every machine:
// - addition, subtraction and negation wrap around modulo 2^64 like the raw
//   two's-complement integers (no undefined behaviour);
// - multiplication forms the exact 128-bit product, shifts it right by 16
//   (rounding towards minus infinity) and keeps the low 64 bits;
// - division forms (a << 16) / b exactly in 128 bits, rounds towards zero and
//   keeps the low 64 bits; division by zero gives the largest value of a's sign
//   (0 / 0 gives 0).
#include <compare>
#include <cstdint>
#include <limits>
#include <string>

namespace platform::lockstep {

class FP {
 public:
  static constexpr int kFractionBits = 16;
  static constexpr int64_t kOneRaw = int64_t{1} << kFractionBits;

  constexpr FP() = default;

  static constexpr FP fromRaw(int64_t raw) {
    FP value;
    value.raw_ = raw;
    return value;
  }
  static constexpr FP fromInt(int64_t whole) {
    return fromRaw(static_cast<int64_t>(static_cast<uint64_t>(whole) << kFractionBits));
  }
  static constexpr FP max() { return fromRaw(std::numeric_limits<int64_t>::max()); }
  static constexpr FP min() { return fromRaw(std::numeric_limits<int64_t>::min()); }

  constexpr int64_t raw() const { return raw_; }
  // The whole part, rounded towards minus infinity.
  constexpr int64_t floorToInt() const { return raw_ >> kFractionBits; }
  // For logs and views only; never fed back into the simulation.
  constexpr double toDouble() const { return static_cast<double>(raw_) / static_cast<double>(kOneRaw); }

  friend constexpr FP operator+(FP a, FP b) {
    return fromRaw(wrap(static_cast<uint64_t>(a.raw_) + static_cast<uint64_t>(b.raw_)));
  }
  friend constexpr FP operator-(FP a, FP b) {
    return fromRaw(wrap(static_cast<uint64_t>(a.raw_) - static_cast<uint64_t>(b.raw_)));
  }
  friend constexpr FP operator-(FP a) { return fromRaw(wrap(uint64_t{0} - static_cast<uint64_t>(a.raw_))); }
  friend constexpr FP operator*(FP a, FP b) {
    __int128 product = static_cast<__int128>(a.raw_) * b.raw_;
    return fromRaw(low64(product >> kFractionBits));
  }
  friend constexpr FP operator/(FP a, FP b) {
    if (b.raw_ == 0) return a.raw_ > 0 ? max() : a.raw_ < 0 ? min() : FP{};
    __int128 scaled = static_cast<__int128>(a.raw_) * kOneRaw;
    return fromRaw(low64(scaled / b.raw_));
  }

  constexpr FP& operator+=(FP other) { return *this = *this + other; }
  constexpr FP& operator-=(FP other) { return *this = *this - other; }
  constexpr FP& operator*=(FP other) { return *this = *this * other; }
  constexpr FP& operator/=(FP other) { return *this = *this / other; }

  friend constexpr auto operator<=>(FP a, FP b) = default;
  friend constexpr bool operator==(FP a, FP b) = default;

 private:
  static constexpr int64_t wrap(uint64_t bits) { return static_cast<int64_t>(bits); }
  static constexpr int64_t low64(__int128 value) { return static_cast<int64_t>(static_cast<uint64_t>(value)); }

  int64_t raw_ = 0;
};

// "1.5" style text with up to five decimals, for logs.
std::string toText(FP value);

}  // namespace platform::lockstep
