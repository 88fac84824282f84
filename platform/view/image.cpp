/*
 * Holds pictures as reference-counted SDL surfaces and moves them to and from PNG. Surfaces are
 * created in or converted to RGBA32, and the pixel accessors depend on that when they address four
 * bytes a pixel. Both PNG loaders go through the same steps: pngRefusal() judges the header,
 * SDL_image decodes, adopt() takes the result, and a failure on the way ends in placeholder().
 * Since copies share a surface, a change made through one shows in the others.
 */
#include "platform/view/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <iterator>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/view/sdl_libraries.h"

namespace platform {

// Runs when the last image sharing the surface goes; SDL surfaces must not be released with
// delete.
void Image::Free::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Image::Image(int width, int height, Color fill) {
  // A size of zero or less leaves the image empty, as does a failed allocation below.
  if (width <= 0 || height <= 0) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log::write(log::Level::Error, concat("Image: cannot create ", width, "x", height, ": ", SDL_GetError()));
    return;
  }
  surface_.reset(surface, Free{});
  fillRect(0, 0, width, height, fill);
}

// The caller gives the surface up in every case: it is freed here even when the conversion fails.
// Null gives an empty image, so a decoder's result can be passed straight in.
Image Image::adopt(SDL_Surface* surface) {
  Image image;
  if (!surface) return image;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    surface = converted;
    if (!surface) return image;
  }
  image.surface_.reset(surface, Free{});
  return image;
}

Image Image::placeholder() {
  Image image(kPlaceholderSize, kPlaceholderSize);
  // Halving the coordinates makes squares of 2 x 2 pixels: (0, 0) and (1, 1) are magenta, (2, 0)
  // is black, (2, 2) magenta again.
  for (int y = 0; y < kPlaceholderSize; ++y)
    for (int x = 0; x < kPlaceholderSize; ++x)
      image.setPixel(x, y, ((x / 2 + y / 2) % 2 == 0) ? Color{255, 0, 255, 255} : Color::black());
  image.placeholder_ = true;
  return image;
}

Image Image::clone() const {
  if (empty()) return {};
  // If SDL cannot duplicate the surface, adopt() receives null and the copy is empty.
  Image copy = adopt(SDL_DuplicateSurface(surface_.get()));
  copy.placeholder_ = placeholder_;
  return copy;
}

// Reads no further than the first 24 bytes: 8 of signature, 4 of chunk length, 4 of chunk type, 4
// of width and 4 of height. The length test has to come first, because the comparisons and
// number() index into head unchecked.
std::optional<std::string> Image::pngRefusal(std::span<const std::uint8_t> head, std::size_t totalBytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (totalBytes > kMaxPngBytes) return concat("larger than ", kMaxPngBytes, " bytes");
  // The signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
  if (head.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), head.begin()) ||
      !std::equal(head.begin() + 12, head.begin() + 16, "IHDR"))
    return "no PNG header";
  // Joins four bytes, highest first: 00 00 02 00 gives 512.
  auto number = [&](std::size_t at) {
    return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 | std::uint32_t{head[at + 2]} << 8 |
           head[at + 3];
  };
  const std::uint32_t width = number(16), height = number(20);
  // The product is taken in 64 bits so it cannot wrap. 8192 x 2048 is exactly the pixel limit and
  // passes; 8192 x 4096 keeps to the side limit but is refused for its total.
  if (width > kMaxPngSide || height > kMaxPngSide || std::uint64_t{width} * height > kMaxPngPixels)
    return concat(width, "x", height, " pixels is larger than allowed");
  return std::nullopt;
}

Image Image::loadPng(const std::string& path) {
  SdlLibraries::image();
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    log::write(log::Level::Warning, concat("Image: cannot open ", log::printable(path), "; showing the placeholder"));
    return placeholder();
  }
  std::uint8_t head[24] = {};
  const Sint64 size = SDL_RWsize(file);
  // A file shorter than the header gives a smaller count, which pngRefusal() then turns down.
  const std::size_t got = SDL_RWread(file, head, 1, sizeof head);
  const auto refusal = size < 0 ? std::optional<std::string>("unknown size")
                                : pngRefusal(std::span<const std::uint8_t>(head, got), static_cast<std::size_t>(size));
  // Reading the header moved the position, and the decoder needs the signature, so the file is
  // rewound first.
  if (refusal || SDL_RWseek(file, 0, RW_SEEK_SET) != 0) {
    SDL_RWclose(file);
    log::write(log::Level::Warning, concat("Image: ", log::printable(path), " is refused (",
                                           refusal.value_or("cannot seek"), "); showing the placeholder"));
    return placeholder();
  }
  SDL_Surface* surface = IMG_LoadPNG_RW(file);
  // The decoder leaves the stream open, so it is closed here whether or not decoding worked.
  SDL_RWclose(file);
  Image image = adopt(surface);
  if (image.empty()) {
    log::write(log::Level::Warning, concat("Image: ", log::printable(path), " is not a valid PNG (", IMG_GetError(),
                                           "); showing the placeholder"));
    return placeholder();
  }
  return image;
}

Image Image::fromPngBytes(std::span<const std::uint8_t> bytes) {
  SdlLibraries::image();
  Image image;
  // Empty input skips this branch and gets its placeholder from the last check.
  if (const auto refusal = pngRefusal(bytes, bytes.size()); refusal && !bytes.empty()) {
    log::write(log::Level::Warning,
               concat("Image: ", bytes.size(), " bytes are refused (", *refusal, "); showing the placeholder"));
    return placeholder();
  }
  if (!bytes.empty()) {
    // The size limit checked above keeps this cast within int. SDL reads the caller's bytes in
    // place, so they must stay alive until the stream is closed.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source) {
      image = adopt(IMG_LoadPNG_RW(source));
      SDL_RWclose(source);
    }
  }
  if (image.empty()) {
    log::write(log::Level::Warning,
               concat("Image: ", bytes.size(), " bytes are not a valid PNG; showing the placeholder"));
    return placeholder();
  }
  return image;
}

bool Image::savePng(const std::string& path) const {
  if (empty()) {
    log::write(log::Level::Error, concat("Image: nothing to save to ", path));
    return false;
  }
  SdlLibraries::image();
  if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
    log::write(log::Level::Error, concat("Image: cannot save ", path, ": ", IMG_GetError()));
    return false;
  }
  return true;
}

int Image::width() const { return surface_ ? surface_->w : 0; }
int Image::height() const { return surface_ ? surface_->h : 0; }

Color Image::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
  // Rows are pitch bytes apart, which may be more than width * 4.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  const std::uint8_t* p = row + x * 4;  // RGBA32 is r, g, b, a in memory order
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color color) {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
  auto* p = static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

void Image::fillRect(int x, int y, int width, int height, Color color) {
  if (!surface_) return;
  SDL_Rect rect{x, y, width, height};
  // Replaces the pixels, alpha included, without blending; SDL cuts the rectangle to the surface.
  SDL_FillRect(surface_.get(), &rect, SDL_MapRGBA(surface_->format, color.r, color.g, color.b, color.a));
}

void Image::blit(const Image& source, int x, int y) {
  if (!surface_ || source.empty()) return;
  // The blend mode belongs to the source surface and stays set after the call, also for images
  // that share it.
  SDL_SetSurfaceBlendMode(source.surface(), SDL_BLENDMODE_BLEND);
  SDL_Rect target{x, y, source.width(), source.height()};
  SDL_BlitSurface(source.surface(), nullptr, surface_.get(), &target);
}

}  // namespace platform
