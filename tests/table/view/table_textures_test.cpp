// The table's drawn textures: the doubling cube's numbers read at a glance.
#include <gtest/gtest.h>

#include <vector>

#include "table/cube_faces.h"
#include "table/models/table_textures.h"

namespace {

// The number of separate ink blobs (8-connected) inside one cell of the atlas, frame left out.
int InkBlobs(const platform::Image& atlas, int x0, int y0, int cell, platform::Color ink) {
  const int inset = 8;  // inside the thin frame
  const int size = cell - 2 * inset;
  std::vector<int> seen(std::size_t(size * size), 0);
  auto isInk = [&](int x, int y) {
    const platform::Color c = atlas.pixel(x0 + inset + x, y0 + inset + y);
    return c.r == ink.r && c.g == ink.g && c.b == ink.b;
  };
  int blobs = 0;
  std::vector<std::pair<int, int>> todo;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (seen[std::size_t(y * size + x)] || !isInk(x, y)) continue;
      ++blobs;
      todo.push_back({x, y});
      seen[std::size_t(y * size + x)] = 1;
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= size || ny >= size || seen[std::size_t(ny * size + nx)] || !isInk(nx, ny))
              continue;
            seen[std::size_t(ny * size + nx)] = 1;
            todo.push_back({nx, ny});
          }
      }
    }
  return blobs;
}

TEST(TableTextures, EveryDigitOfTheCubeIsOneUnbrokenStroke) {
  const int cell = 64;
  const platform::Image atlas = table_models::cubeAtlas(cell);
  const platform::Color ink = platform::Color::hex(0x7A1E1E);
  for (std::size_t i = 0; i < cube_faces::kFaceValues.size(); ++i) {
    const int value = cube_faces::kFaceValues[i];
    const int digits = value >= 10 ? 2 : 1;
    // A dotted digit falls apart into beads where its strokes run diagonally ("2" reads as "Z").
    EXPECT_EQ(InkBlobs(atlas, int(i % 3) * cell, int(i / 3) * cell, cell, ink), digits) << "the face " << value;
  }
}

}  // namespace
