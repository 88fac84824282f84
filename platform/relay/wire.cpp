/*
 * Encodes and decodes the field types that need more than plain integer bytes. Each routine serves
 * both directions, and a failure sticks in ok_.
 */
#include "platform/relay/wire.h"

#include <bit>

#include "platform/lockstep/bit_stream.h"

namespace platform::relay {

void Codec::io(bool& value) {
  uint8_t raw = value ? 1 : 0;
  io(raw);
  if (!writing_ && ok_) {
    // Only 0 and 1 are accepted, so each bool has one encoding.
    if (raw > 1) return fail();
    value = raw == 1;
  }
}

void Codec::io(double& value) {
  uint64_t raw = std::bit_cast<uint64_t>(value);
  io(raw);
  if (!writing_ && ok_) value = std::bit_cast<double>(raw);
}

void Codec::io(std::vector<uint8_t>& blob) {
  uint16_t size = static_cast<uint16_t>(blob.size());
  // Tests the full size, since the 16-bit copy of 65537 would read 1.
  if (writing_ && blob.size() > 0xFFFF) return fail();
  io(size);
  if (!ok_) return;
  if (writing_) {
    output_.insert(output_.end(), blob.begin(), blob.end());
    return;
  }
  // Checked before allocating: a claimed length of 500 with 20 bytes left fails here.
  if (!take(size)) return fail();
  blob.assign(input_.begin() + position_, input_.begin() + position_ + size);
  position_ += size;
}

void Codec::io(std::string& value) {
  uint16_t size = static_cast<uint16_t>(value.size());
  if (writing_ && value.size() > kMaxStringBytes) return fail();
  io(size);
  if (!ok_) return;
  if (writing_) {
    output_.insert(output_.end(), value.begin(), value.end());
    return;
  }
  if (size > kMaxStringBytes || !take(size)) return fail();
  const auto text = input_.subspan(position_, size);
  // Validated before the assignment, so invalid text leaves the value unchanged.
  if (!lockstep::isValidUtf8(text)) return fail();
  value.assign(reinterpret_cast<const char*>(text.data()), size);
  position_ += size;
}

}  // namespace platform::relay
