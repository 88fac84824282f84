// Feeds arbitrary bytes to the PNG loader. It must give a picture within the
// size limits or the placeholder, never crash or ask for more memory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/log.h"
#include "platform/view/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::log::setSink([](platform::log::Level, std::string_view) {}), true);
  (void)quiet;
  const platform::Image image = platform::Image::fromPngBytes(std::span<const uint8_t>(data, size));
  if (image.empty() || static_cast<std::uint32_t>(image.width()) > platform::Image::kMaxPngSide ||
      static_cast<std::uint32_t>(image.height()) > platform::Image::kMaxPngSide)
    __builtin_trap();
  return 0;
}
