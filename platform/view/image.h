#pragma once
// A picture in memory (32-bit RGBA), loaded from or saved as PNG through
// SDL2_image. Loading never fails: an unreadable or invalid picture yields
// the placeholder (a small magenta and black checkerboard) and a log line,
// so that a broken resource shows as an obvious square instead of a crash.
// Copies share their pixels (cheap to hand around); clone() makes an own copy.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/view/color.h"

struct SDL_Surface;

namespace platform {

class Image {
 public:
  static constexpr int kPlaceholderSize = 8;

  Image() = default;  // empty: no pixels
  Image(int width, int height, Color fill = Color::clear());
  // Takes ownership of a surface (converted to RGBA32 when needed).
  static Image adopt(SDL_Surface* surface);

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

 private:
  struct Free {
    void operator()(SDL_Surface* surface) const;
  };
  std::shared_ptr<SDL_Surface> surface_;
  bool placeholder_ = false;
};

}  // namespace platform
