/*
 * Packs values into a buffer, or unpacks them from borrowed bytes, through one set of routines
 * whose direction is fixed when the stream is made. The serialize overloads here all come down to
 * bits(), which checks the room, moves the position and does the shifting. The first failure is
 * stored in error_ and turns later calls into no-ops, so a caller may run a whole record and check
 * ok() once at the end. A writer ends with takeBytes, a reader with finishReading.
 */
#include "platform/lockstep/bit_stream.h"

#include <algorithm>
#include <cstring>

namespace platform::lockstep {
namespace {

std::string bitsText(size_t bits) { return std::to_string(bits) + (bits == 1 ? " bit" : " bits"); }

}  // namespace

BitStream BitStream::writer(size_t capacityBytes) {
  BitStream stream;
  stream.writing_ = true;
  // The zeros matter: bits() only ORs into the buffer, and unused bits of the last byte must stay
  // zero for finishReading to accept the form.
  stream.buffer_.assign(capacityBytes, 0);
  stream.capacityBits_ = capacityBytes * 8;
  return stream;
}

BitStream BitStream::reader(std::span<const uint8_t> bytes) {
  BitStream stream;
  stream.writing_ = false;
  stream.input_ = bytes;
  stream.capacityBits_ = bytes.size() * 8;
  return stream;
}

// Call this last, as it gives the buffer away. The size rounds up to whole bytes: 11 bits written
// give (11 + 7) / 8 = 2 bytes.
std::vector<uint8_t> BitStream::takeBytes() {
  std::vector<uint8_t> bytes = std::move(buffer_);
  bytes.resize((position_ + 7) / 8);
  buffer_.clear();
  return bytes;
}

// Eight or more bits left mean whole bytes nobody read; fewer can only be padding. A record of 11
// bits in 2 bytes leaves 5, which are read and must be zero.
bool BitStream::finishReading() {
  if (!ok() || writing_) return ok();
  size_t left = bitsLeft();
  if (left >= 8) {
    size_t extra = left / 8;
    fail("the form goes on for " + std::to_string(extra) + (extra == 1 ? " byte" : " bytes") + " after the record");
  } else if (left > 0) {
    uint64_t padding = 0;
    bits(padding, static_cast<int>(left));
    if (padding != 0) fail("the padding bits after the record are not zero");
  }
  return ok();
}

void BitStream::fail(std::string reason) {
  // An empty reason is replaced because ok() is judged by error_ being empty.
  if (error_.empty()) error_ = reason.empty() ? "failed" : std::move(reason);
}

void BitStream::bits(uint64_t& value, int count) {
  if (!ok()) return;
  size_t needed = static_cast<size_t>(count);
  // Checked before anything moves, so a value that does not fit is neither partly written nor
  // partly read.
  if (needed > bitsLeft()) {
    if (writing_) fail("the form does not fit into " + std::to_string(capacityBits_ / 8) + " bytes");
    else
      fail("the form ends after " + bitsText(capacityBits_) + "; a value at bit " + std::to_string(position_) +
           " needs " + bitsText(needed));
    return;
  }
  if (writing_) {
    // Shifting a 64-bit one by 64 is undefined, so a full-width value skips the mask.
    uint64_t rest = count == 64 ? value : value & ((uint64_t{1} << count) - 1);
    while (needed > 0) {
      size_t offset = position_ & 7;
      // Each turn stops at a byte boundary. Ten bits at position 5 put their low 3 into bits 5 to
      // 7 of the first byte and the other 7 into bits 0 to 6 of the next.
      size_t take = std::min<size_t>(8 - offset, needed);
      buffer_[position_ >> 3] |= static_cast<uint8_t>((rest & ((1u << take) - 1)) << offset);
      rest >>= take;
      position_ += take;
      needed -= take;
    }
  } else {
    uint64_t result = 0;
    size_t done = 0;
    while (needed > 0) {
      size_t offset = position_ & 7;
      size_t take = std::min<size_t>(8 - offset, needed);
      uint64_t piece = (input_[position_ >> 3] >> offset) & ((1u << take) - 1);
      // Pieces arrive lowest first, so each goes above the bits already gathered.
      result |= piece << done;
      done += take;
      position_ += take;
      needed -= take;
    }
    value = result;
  }
}

void BitStream::serialize(bool& value) {
  uint64_t raw = value ? 1 : 0;
  bits(raw, 1);
  if (isReading()) value = raw != 0;
}

void BitStream::serialize(float& value) {
  // The bit pattern travels, not a converted number, so negative zero comes back as negative zero.
  uint32_t raw = std::bit_cast<uint32_t>(value);
  serialize(raw);
  if (isReading()) value = std::bit_cast<float>(raw);
}

void BitStream::serialize(FP& value) {
  int64_t raw = value.raw();
  serialize(raw);
  if (isReading()) value = FP::fromRaw(raw);
}

void BitStream::serialize(PlayerRef& value) { serialize(value.slot()); }

void BitStream::serialize(EntityRef& value) { serialize(value.index, value.version); }

void BitStream::serialize(AssetRef& value) { serialize(value.id); }

// When reading, the incoming count is ignored and replaced only on success. The room check runs
// before the caller resizes, so a false count cannot cause a huge allocation: 13 items of at least
// 8 bits need 104 bits and fail when 100 are left.
bool BitStream::count(size_t& count, int bits, size_t minItemBits) {
  if (!ok()) return false;
  const uint64_t largest = (uint64_t{1} << bits) - 1;
  if (writing_ && count > largest) {
    fail("a list of " + std::to_string(count) + " items does not fit a " + std::to_string(bits) + "-bit count");
    return false;
  }
  uint64_t raw = count;
  this->bits(raw, bits);
  if (!ok()) return false;
  if (isReading()) {
    // At most 2^32 items of at least one bit: the product cannot overflow.
    if (raw * minItemBits > bitsLeft()) {
      fail("a count of " + std::to_string(raw) + " needs at least " + bitsText(raw * minItemBits) + ", only " +
           bitsText(bitsLeft()) + " are left");
      return false;
    }
    count = static_cast<size_t>(raw);
  }
  return true;
}

void BitStream::serialize(std::optional<std::string>& value) {
  bool isNull = !value.has_value();
  serialize(isNull);
  if (!ok()) return;
  if (isNull) {
    if (isReading()) value.reset();
    return;
  }
  if (isReading() && !value) value.emplace();
  std::string& text = *value;
  if (writing_ && !isValidUtf8({reinterpret_cast<const uint8_t*>(text.data()), text.size()})) {
    fail("a string is not valid UTF-8");
    return;
  }
  size_t count = text.size();
  if (!this->count(count, 16, 8)) return;
  if (writing_) {
    for (char c : text) {
      uint64_t raw = static_cast<uint8_t>(c);
      bits(raw, 8);
    }
    return;
  }
  text.resize(count);
  for (char& c : text) {
    uint64_t raw = 0;
    bits(raw, 8);
    c = static_cast<char>(raw);
  }
  // The text has already been replaced by now, so after a failure its content must not be used.
  if (ok() && !isValidUtf8({reinterpret_cast<const uint8_t*>(text.data()), text.size()}))
    fail("a string is not valid UTF-8");
}

// Borrows the optional form by moving the text in and, when writing, back out again, without
// copying it. A writer therefore always stores the not-null flag, while a null read here becomes
// an empty string.
void BitStream::serialize(std::string& value) {
  std::optional<std::string> held;
  if (writing_) held = std::move(value);
  serialize(held);
  if (writing_) value = std::move(*held);
  else value = held ? std::move(*held) : std::string();
}

bool isValidUtf8(std::span<const uint8_t> bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    uint8_t lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length;
    uint32_t codePoint;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      codePoint = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the input is refused before its missing bytes are touched.
    if (i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      uint8_t next = bytes[i + k];
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Indexed by sequence length. E2 82 AC decodes to 0x20AC, which is above 0x800 and passes; C0
    // 80 decodes to 0, below 0x80, and is refused as overlong.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

}  // namespace platform::lockstep
