/*
 * Draws integers from one Mersenne Twister engine, created on first use with a seed from
 * std::random_device.
 */
#include "platform/base/random.h"

#include <random>

namespace platform::random {
namespace {
std::mt19937& generator() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}
}  // namespace

int range(int low, int highExclusive) {
  if (highExclusive <= low) return low;
  // The distribution includes both of its ends, hence the minus one: range(0, 6) draws 0 to 5.
  std::uniform_int_distribution<int> pick(low, highExclusive - 1);
  return pick(generator());
}

void seed(unsigned value) { generator().seed(value); }

}  // namespace platform::random
