#pragma once
// A fingerprint of what a frame shows (camera, meshes, canvas rectangles,
// pictures, texts, colours): equal fingerprints on two frames mean the second
// would draw the same pixels, so a view can skip drawing it.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

class FrameKey {
 public:
  // Mixes the bytes of a plain value (number, pointer, small record of numbers) in.
  template <class T>
  void add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    addBytes(bytes, sizeof(T));
  }
  void addText(std::string_view text) {
    add(text.size());
    addBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  }
  // The frame changes on every drawing (an animated indicator, a blinking caret).
  void changesEveryFrame() { alwaysNew_ = true; }
  bool changesEveryFrameSet() const { return alwaysNew_; }
  std::uint64_t value() const { return hash_; }

 private:
  void addBytes(const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
  }
  std::uint64_t hash_ = 14695981039346656037ull;
  bool alwaysNew_ = false;
};

}  // namespace platform
