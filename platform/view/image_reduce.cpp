/*
 * Shrinks a picture by averaging blocks of pixels, one output row at a time, with a running red,
 * green and blue sum for each output column. Source alpha is ignored.
 */
#include "platform/view/image_reduce.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

Image reduceByBlocks(const Image& source, int factor) {
  if (source.empty()) return {};
  factor = std::max(1, factor);
  const int W = source.width(), H = source.height();
  // Ten pixels at factor 4 give two, and the last two columns are dropped. Three pixels at factor
  // 4 still give one, whose block the std::min calls cut to three.
  const int w = std::max(1, W / factor), h = std::max(1, H / factor);
  Image small(w, h);
  SDL_Surface* out = small.surface();
  const SDL_Surface* in = source.surface();
  if (!out) return {};
  std::vector<int> sums(std::size_t(w) * 3);
  for (int y = 0; y < h; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    const int y1 = std::min(H, (y + 1) * factor);
    for (int sy = y * factor; sy < y1; ++sy) {
      const auto* row = static_cast<const std::uint8_t*>(in->pixels) + sy * in->pitch;  // RGBA32
      for (int x = 0; x < w; ++x) {
        const int x1 = std::min(W, (x + 1) * factor);
        for (int sx = x * factor; sx < x1; ++sx)
          for (int c = 0; c < 3; ++c) sums[std::size_t(x) * 3 + c] += row[sx * 4 + c];
      }
    }
    auto* row = static_cast<std::uint8_t*>(out->pixels) + y * out->pitch;
    for (int x = 0; x < w; ++x) {
      // Counts the pixels really summed, so a cut block is not darkened.
      const int n = (std::min(W, (x + 1) * factor) - x * factor) * (y1 - y * factor);
      for (int c = 0; c < 3; ++c) row[x * 4 + c] = std::uint8_t(n ? sums[std::size_t(x) * 3 + c] / n : 0);
      row[x * 4 + 3] = 255;
    }
  }
  return small;
}

}  // namespace platform
