#pragma once
// A picture in memory (32-bit RGBA), loaded from or saved as PNG through
// SDL2_image. Loading never fails: an unreadable or invalid picture yields
// the placeholder (a small magenta and black checkerboard) and a log line,
// so that a broken resource shows as an obvious square instead of a crash.
// A PNG larger than kMaxPngBytes, or whose header claims more than
// kMaxPngSide pixels a side or kMaxPngPixels in all, is refused before any
// decoding, the same way.
// Copies share their pixels (cheap to hand around); clone() makes an own copy.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/view/color.h"

struct SDL_Surface;

namespace platform {

class Image {
 public:
  static constexpr int kPlaceholderSize = 8;
  static constexpr std::uint32_t kMaxPngSide = 8192;
  static constexpr std::uint64_t kMaxPngPixels = 4096u * 4096u;  // 64 MiB of RGBA
  static constexpr std::size_t kMaxPngBytes = 32u << 20;

  Image() = default;  // empty: no pixels
  Image(int width, int height, Color fill = Color::clear());
  // Takes ownership of a surface (converted to RGBA32 when needed).
  static Image adopt(SDL_Surface* surface);

  // Why a PNG of totalBytes starting with head cannot be loaded within the
  // limits above; nothing when it may be decoded.
  static std::optional<std::string> pngRefusal(std::span<const std::uint8_t> head, std::size_t totalBytes);
  static Image loadPng(const std::string& path);
  static Image fromPngBytes(std::span<const std::uint8_t> bytes);
  static Image placeholder();
  Image clone() const;

  // False (logged) when the image is empty or the file cannot be written.
  bool savePng(const std::string& path) const;

  bool empty() const { return !surface_; }
  bool isPlaceholder() const { return placeholder_; }
  int width() const;
  int height() const;
  Color pixel(int x, int y) const;  // clear outside the picture
  void setPixel(int x, int y, Color color);
  void fillRect(int x, int y, int width, int height, Color color);
  // Paints source over this image at (x, y), blending by alpha.
  void blit(const Image& source, int x, int y);

  SDL_Surface* surface() const { return surface_.get(); }
  // Whether another image shares this one's pixels (a cache can tell whether its copy is the last).
  bool sharedElsewhere() const { return surface_.use_count() > 1; }

 private:
  struct Free {
    void operator()(SDL_Surface* surface) const;
  };
  std::shared_ptr<SDL_Surface> surface_;
  bool placeholder_ = false;
};

}  // namespace platform
