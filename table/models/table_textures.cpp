/*
 * Each picture is computed from its arguments alone and returned by value. The round ones measure
 * every pixel's distance from the middle, taken at the pixel's centre (the + 0.5f), and pick a
 * shade or an alpha from it; the wood comes from sine waves. The cube's atlas is the only one with
 * text: it sends each face value to paintNumber, which stamps the digits from the bit font as
 * dots.
 */
#include "table/models/table_textures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "table/cube_faces.h"

namespace table_models {

using platform::Color;
using platform::Image;

namespace {

// A 5 x 7 pixel digit font, one row of five bits per line, top line first.
constexpr unsigned char kDigits[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
};

// Paints a number centred in the square (x0, y0, size), its font pixels drawn as round dots that merge into unbroken
// strokes.
void paintNumber(Image& image, int x0, int y0, int size, int number, Color ink) {
  const std::string text = std::to_string(number);
  // A digit is five columns wide plus one of gap, and the last gap is dropped: "64" takes 2 * 6 -
  // 1 = 11 columns.
  const int columns = int(text.size()) * 6 - 1;
  // The number fills at most 70% of the square. The floor of 7 columns lets the height of seven
  // rows limit a single digit: in a 64 pixel square a cell is 6.4 pixels for "2" and about 4.07
  // for "64".
  const float cell = float(size) * 0.7f / float(std::max(columns, 7));
  const float left = float(x0) + (float(size) - cell * float(columns)) / 2;
  const float top = float(y0) + (float(size) - cell * 7) / 2;
  const float radius = cell * 0.8f;  // neighbouring dots, diagonal ones too, run together into strokes
  for (std::size_t c = 0; c < text.size(); ++c)
    for (int row = 0; row < 7; ++row)
      for (int bit = 0; bit < 5; ++bit) {
        // Bit 0x10 is the leftmost column. The character indexes the font directly, so number must
        // not be negative: a minus sign has no glyph.
        if (!(kDigits[text[c] - '0'][row] & (0x10 >> bit))) continue;
        const float cx = left + (float(c) * 6 + float(bit) + 0.5f) * cell, cy = top + (float(row) + 0.5f) * cell;
        for (int y = int(cy - radius); y <= int(cy + radius) + 1; ++y)
          for (int x = int(cx - radius); x <= int(cx + radius) + 1; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= radius * radius) image.setPixel(x, y, ink);
          }
      }
}

}  // namespace

Image checkerTop(Color body, int size) {
  Image image(size, size, body.shaded(0.92f));
  const float c = float(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Divided by the full size, so the middle of an edge lies at 0.5 and only the corners reach
      // 0.7. What lies beyond the rim keeps the shade 0.92.
      const float r = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c) / float(size);  // 0 .. 0.7
      float shade = 0.92f;
      if (r < 0.29f) shade = 1.0f - r * 0.15f;  // the face, a touch brighter in the middle
      else if (r < 0.325f) shade = 0.72f;       // the groove
      else if (r < 0.45f) shade = 1.06f;        // the raised rim
      image.setPixel(x, y, body.shaded(shade));
    }
  return image;
}

Image shadowBlob(int size) {
  Image image(size, size, Color::clear());
  const float c = float(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float r = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c) / c;  // 0 .. 1 at the edge
      // Full strength up to r = 0.45, then falling evenly to 0 at the edge; the clamp keeps the
      // corners, where r exceeds 1, fully clear.
      const float alpha = std::clamp(1.0f - (r - 0.45f) / 0.55f, 0.0f, 1.0f);
      // Squaring softens the outer fade: at r = 0.725 alpha is 0.5, which gives 150 * 0.25, about
      // 37.
      image.setPixel(x, y, Color{0, 0, 0, std::uint8_t(150 * alpha * alpha)});
    }
  return image;
}

Image cubeAtlas(int cellSize) {
  const Color face = Color::hex(0xF4EEDD), ink = Color::hex(0x7A1E1E);
  Image atlas(cellSize * 3, cellSize * 2, face);
  // The cell order, three to a row, must match the texture coordinates that cubeFaces in
  // table_models.cpp derives from the same index, or faces would show the wrong numbers.
  for (std::size_t i = 0; i < cube_faces::kFaceValues.size(); ++i) {
    const int x0 = int(i % 3) * cellSize, y0 = int(i / 3) * cellSize;
    for (int k = 3; k < cellSize - 3; ++k)  // a thin frame round the number
      for (int edge : {4, cellSize - 5}) {
        atlas.setPixel(x0 + k, y0 + edge, ink);
        atlas.setPixel(x0 + edge, y0 + k, ink);
      }
    paintNumber(atlas, x0, y0, cellSize, cube_faces::kFaceValues[i], ink);
  }
  return atlas;
}

Image woodGrain(Color base, int size) {
  Image image(size, size, base);
  for (int y = 0; y < size; ++y) {
    const float v = float(y) / float(size);
    for (int x = 0; x < size; ++x) {
      const float u = float(x) / float(size);
      // Rings: stripes across v that wave slowly along u, with a finer ripple.
      const float ring = std::sin((v * 9 + 0.35f * std::sin(u * 6.3f + v * 3)) * 6.2832f);
      const float ripple = std::sin((v * 37 + std::sin(u * 17) * 0.2f) * 6.2832f);
      // The shade stays between 0.835 and 1.025, so the grain mostly darkens the base.
      const float shade = 0.93f + 0.07f * ring + 0.025f * ripple;
      image.setPixel(x, y, base.shaded(shade));
    }
  }
  return image;
}

Image illegalSign(int size) {
  Image image(size, size, Color::clear());
  const Color red = Color::hex(0xE0201A), white = Color{255, 255, 255, 235};
  const float c = float(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
      const float r = std::hypot(dx, dy) / c;
      // Measured at right angles to the line dx = dy, in units of half the picture: at size 64 the
      // limit of 0.13 is about 4 pixels to either side.
      const float slash = std::fabs(dx - dy) / std::sqrt(2.0f) / c;  // distance from the diagonal
      if (r > 0.98f) continue;
      if (r > 0.74f || (slash < 0.13f && r <= 0.74f)) image.setPixel(x, y, red);
      else image.setPixel(x, y, white);
    }
  return image;
}

}  // namespace table_models
