#pragma once
// The match's deterministic random source. Its whole state is one 64-bit word
// kept in the frame, so copying a frame copies the source, and every peer
// that starts from the same seed draws the same numbers (SplitMix64).
#include <cstdint>

namespace platform::lockstep {

class RandomSource {
 public:
  constexpr RandomSource() = default;
  constexpr explicit RandomSource(uint64_t seed) : state_(seed) {}

  // The next 32 random bits (the high half of a SplitMix64 output).
  uint32_t next32();

  // An integer from low to high with both bounds included, without bias
  // (draws that would favour some values are rejected and drawn again).
  // An empty range (high < low) and a one-value range return low and use up
  // no draw; every other range uses one draw, or more after a rejection.
  int32_t random2(int32_t low, int32_t high);

  constexpr uint64_t state() const { return state_; }
  constexpr uint64_t& state() { return state_; }

  friend constexpr bool operator==(RandomSource, RandomSource) = default;

 private:
  uint64_t state_ = 0;
};

}  // namespace platform::lockstep
