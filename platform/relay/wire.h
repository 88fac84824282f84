#pragma once
// The byte codec of the relay's messages: little-endian integers, doubles as
// their 64 bits, strings and byte blobs with a 16-bit length, lists with a
// 16-bit count. One routine per message, `void io(Codec&)`, serves writing
// and reading, so the two directions cannot disagree. Reading checks every
// length against what is left and fails (never reads past the end); after a
// failure every call does nothing.
#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace platform::relay {

inline constexpr size_t kMaxStringBytes = 1024;
inline constexpr size_t kMaxListItems = 1024;

class Codec {
 public:
  static Codec writer() { return Codec(true, {}); }
  static Codec reader(std::span<const uint8_t> bytes) { return Codec(false, bytes); }

  bool writing() const { return writing_; }
  bool ok() const { return ok_; }
  // Reading: whether every byte was used (a message carries nothing after its fields).
  bool atEnd() const { return position_ == input_.size(); }
  std::vector<uint8_t>& bytes() { return output_; }
  void fail() { ok_ = false; }

  void io(bool& value);
  void io(uint8_t& value) { integer(value); }
  void io(uint16_t& value) { integer(value); }
  void io(uint32_t& value) { integer(value); }
  void io(int32_t& value) { integer(value); }
  void io(uint64_t& value) { integer(value); }
  void io(int64_t& value) { integer(value); }
  void io(double& value);
  void io(std::string& value);
  void io(std::vector<uint8_t>& blob);

  template <class T>
  void io(std::vector<T>& items) {
    uint16_t count = static_cast<uint16_t>(items.size());
    if (writing_ && items.size() > kMaxListItems) return fail();
    io(count);
    if (!ok_ || count > kMaxListItems) return fail();
    if (!writing_) items.assign(count, T{});
    for (auto& item : items) {
      io(item);
      if (!ok_) return;
    }
  }

  template <class K, class V>
  void io(std::map<K, V>& items) {
    uint16_t count = static_cast<uint16_t>(items.size());
    if (writing_ && items.size() > kMaxListItems) return fail();
    io(count);
    if (!ok_ || count > kMaxListItems) return fail();
    if (writing_) {
      for (auto& [key, value] : items) {
        K copy = key;
        io(copy);
        io(value);
      }
      return;
    }
    items.clear();
    for (uint16_t i = 0; i < count && ok_; ++i) {
      K key{};
      V value{};
      io(key);
      io(value);
      if (ok_ && !items.emplace(std::move(key), std::move(value)).second) fail();  // a key twice
    }
  }

  // Records with their own io(Codec&).
  template <class R>
    requires requires(R& r, Codec& c) { r.io(c); }
  void io(R& record) {
    record.io(*this);
  }

  template <class... Ts>
    requires(sizeof...(Ts) > 1)
  void io(Ts&... values) {
    (io(values), ...);
  }

 private:
  Codec(bool writing, std::span<const uint8_t> input) : writing_(writing), input_(input) {}

  template <class T>
  void integer(T& value) {
    if (!ok_) return;
    if (writing_) {
      for (size_t i = 0; i < sizeof(T); ++i) output_.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
      return;
    }
    if (input_.size() - position_ < sizeof(T)) return fail();
    uint64_t raw = 0;
    for (size_t i = 0; i < sizeof(T); ++i) raw |= uint64_t{input_[position_ + i]} << (8 * i);
    position_ += sizeof(T);
    value = static_cast<T>(raw);
  }
  bool take(size_t size) { return ok_ && input_.size() - position_ >= size; }

  bool writing_;
  bool ok_ = true;
  std::span<const uint8_t> input_;
  size_t position_ = 0;
  std::vector<uint8_t> output_;
};

}  // namespace platform::relay
