/*
 * Shrinks the picture by block means, smooths the small copy in an integer RGB buffer and writes
 * it to a new opaque image of the reduced size.
 */
#include "platform/view/soft_blur.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/view/image_reduce.h"

namespace platform {
namespace {

// One [1 2 1] pass along rows (dx 1) or columns (dx 0) of an RGB buffer, edges repeated.
void smooth(std::vector<int>& rgb, int w, int h, bool alongRows) {
  // Results go to a second buffer because each pixel needs its neighbours' values from before this
  // pass.
  std::vector<int> out(rgb.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int before = alongRows ? std::max(0, x - 1) + y * w : x + std::max(0, y - 1) * w;
      const int after = alongRows ? std::min(w - 1, x + 1) + y * w : x + std::min(h - 1, y + 1) * w;
      const int here = x + y * w;
      // Adding 2 before dividing by 4 rounds to nearest: 0, 0, 255 gives 257 / 4 = 64.
      for (int c = 0; c < 3; ++c)
        out[here * 3 + c] = (rgb[before * 3 + c] + 2 * rgb[here * 3 + c] + rgb[after * 3 + c] + 2) / 4;
    }
  rgb.swap(out);
}

}  // namespace

Image softBlur(const Image& source, int factor) {
  const Image reduced = reduceByBlocks(source, factor);
  if (reduced.empty()) return {};
  const int w = reduced.width(), h = reduced.height();
  const SDL_Surface* in = reduced.surface();
  std::vector<int> rgb(std::size_t(w) * std::size_t(h) * 3, 0);
  for (int y = 0; y < h; ++y) {
    // Rows are found by pitch, since a surface's rows may be longer than w * 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(in->pixels) + y * in->pitch;  // RGBA32
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) rgb[(std::size_t(y) * w + x) * 3 + c] = row[x * 4 + c];
  }
  for (int pass = 0; pass < 2; ++pass) {
    // A row pass followed by a column pass has the effect of a 3 by 3 filter at much less work.
    smooth(rgb, w, h, true);
    smooth(rgb, w, h, false);
  }
  Image small(w, h);
  SDL_Surface* out = small.surface();
  if (!out) return {};
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint8_t*>(out->pixels) + y * out->pitch;
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) row[x * 4 + c] = std::uint8_t(rgb[(std::size_t(y) * w + x) * 3 + c]);
      row[x * 4 + 3] = 255;
    }
  }
  return small;
}

}  // namespace platform
