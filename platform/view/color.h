#pragma once
// An 8-bit RGBA colour, and the few operations drawing code needs.
#include <algorithm>
#include <cstdint>

namespace platform {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;

  static constexpr Color white() { return {255, 255, 255, 255}; }
  static constexpr Color black() { return {0, 0, 0, 255}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB and an alpha.
  static constexpr Color hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), alpha};
  }

  // The same colour with its alpha multiplied by factor (0..1).
  Color fadedBy(float factor) const { return {r, g, b, std::uint8_t(std::clamp(a * factor, 0.0f, 255.0f) + 0.5f)}; }
  // Channel-wise product (a tint applied to a colour).
  Color tinted(Color tint) const {
    return {std::uint8_t(r * tint.r / 255), std::uint8_t(g * tint.g / 255), std::uint8_t(b * tint.b / 255),
            std::uint8_t(a * tint.a / 255)};
  }
  // Each channel scaled by brightness (alpha kept); used for simple shading.
  Color shaded(float brightness) const {
    auto channel = [brightness](std::uint8_t c) { return std::uint8_t(std::clamp(c * brightness, 0.0f, 255.0f)); };
    return {channel(r), channel(g), channel(b), a};
  }

  friend bool operator==(Color, Color) = default;
};

}  // namespace platform
