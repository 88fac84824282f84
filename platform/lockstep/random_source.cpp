/*
 * Steps a 64-bit counter by a fixed amount and scrambles it into 32-bit draws, which random2 maps
 * onto an inclusive range.
 */
#include "platform/lockstep/random_source.h"

namespace platform::lockstep {

uint32_t RandomSource::next32() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<uint32_t>(z >> 32);
}

int32_t RandomSource::random2(int32_t low, int32_t high) {
  if (high <= low) return low;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;  // 2 .. 2^32
  uint32_t offset;
  // As a 32-bit range the full span would become 0, and the remainder below would divide by zero.
  if (span == (uint64_t{1} << 32)) {
    offset = next32();
  } else {
    // 2^32 mod span: draws below it would make the low values more likely.
    uint32_t range = static_cast<uint32_t>(span);
    // For range 6 this is 4: draws 0 to 3 are redrawn.
    uint32_t rejectBelow = static_cast<uint32_t>(0u - range) % range;
    uint32_t draw;
    do draw = next32();
    while (draw < rejectBelow);
    offset = draw % range;
  }
  return static_cast<int32_t>(static_cast<int64_t>(low) + offset);
}

}  // namespace platform::lockstep
