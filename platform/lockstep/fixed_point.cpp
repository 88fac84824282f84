#include "platform/lockstep/fixed_point.h"

namespace platform::lockstep {

std::string toText(FP value) {
  int64_t raw = value.raw();
  uint64_t magnitude = raw < 0 ? uint64_t{0} - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  uint64_t whole = magnitude >> FP::kFractionBits;
  uint64_t fraction = ((magnitude & (FP::kOneRaw - 1)) * 100000) >> FP::kFractionBits;
  std::string text = raw < 0 ? "-" : "";
  text += std::to_string(whole);
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    digits.insert(0, 5 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

}  // namespace platform::lockstep
