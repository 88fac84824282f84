// bg-make-crosspromo: draws the pictures of the recommended-apps panel (three
// app icons, each normal and selected, and the empty and full star) as PNG:
// into DefaultRecApps/ of the packaged assets and into the served set.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/view/image.h"

namespace {

using platform::Color;
using platform::Image;

// Side in pixels. The shapes are given in fractions of the side, so this can change without
// touching them.
constexpr int kIcon = 128;

// Fills the pixels for which inside(x, y) holds (pixel centres in 0..1 units).
void Shape(Image& picture, Color color, const std::function<bool(float, float)>& inside) {
  // Each pixel is tested once, at its centre, so edges are hard; shapes painted later cover
  // earlier ones.
  const int w = picture.width(), h = picture.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (inside((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h))) picture.setPixel(x, y, color);
}

bool RoundedSquare(float x, float y, float margin, float radius) {
  // The corner circles have their centres at lo and hi. With margin 0.2 and radius 0.08 these are
  // 0.28 and 0.72, and the point (0.21, 0.21) is 0.07 off both ways: 0.0098 > 0.0064, so it is cut
  // off.
  const float lo = margin + radius, hi = 1 - margin - radius;
  const float dx = std::max({lo - x, 0.0f, x - hi}), dy = std::max({lo - y, 0.0f, y - hi});
  return x >= margin && x <= 1 - margin && y >= margin && y <= 1 - margin && dx * dx + dy * dy <= radius * radius;
}

bool Disc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// The tile every icon stands on; selected ones get a gold ring.
Image Tile(Color background, bool selected) {
  Image picture(kIcon, kIcon);
  // The gold square fills the whole picture and must come first: the background then covers all
  // but a rim of 0.05, about six pixels.
  if (selected) Shape(picture, Color::hex(0xE2B65E), [](float x, float y) { return RoundedSquare(x, y, 0.0f, 0.2f); });
  Shape(picture, background, [&](float x, float y) { return RoundedSquare(x, y, selected ? 0.05f : 0.02f, 0.18f); });
  return picture;
}

// A board of eight by eight with two red pieces.
Image Checkers(bool selected) {
  Image picture = Tile(Color::hex(0x6B4A2E), selected);
  Shape(picture, Color::hex(0xF5ECD7), [](float x, float y) {
    // Has to come before the casts, which round towards zero: x = 0.12 would otherwise fall into
    // column 0 and widen the board.
    if (x < 0.18f || x > 0.82f || y < 0.18f || y > 0.82f) return false;
    // Eight squares of 0.08 span 0.18 to 0.82; those whose column and row add up to an even number
    // are light.
    return (int((x - 0.18f) / 0.08f) + int((y - 0.18f) / 0.08f)) % 2 == 0;
  });
  // 0.38 is (0.38 - 0.18) / 0.08 = 2.5, the middle of column 2, and 0.62 the middle of column 5.
  Shape(picture, Color::hex(0xA8322A),
        [](float x, float y) { return Disc(x, y, 0.38f, 0.38f, 0.09f) || Disc(x, y, 0.62f, 0.62f, 0.09f); });
  return picture;
}

// A die showing five.
Image DicePoker(bool selected) {
  Image picture = Tile(Color::hex(0x356352), selected);
  Shape(picture, Color::hex(0xF5ECD7), [](float x, float y) { return RoundedSquare(x, y, 0.2f, 0.08f); });
  Shape(picture, Color::hex(0x1B2420), [](float x, float y) {
    const float r = 0.065f;
    return Disc(x, y, 0.35f, 0.35f, r) || Disc(x, y, 0.65f, 0.35f, r) || Disc(x, y, 0.5f, 0.5f, r) ||
           Disc(x, y, 0.35f, 0.65f, r) || Disc(x, y, 0.65f, 0.65f, r);
  });
  return picture;
}

// A tile with three green bamboo stalks.
Image TileGarden(bool selected) {
  Image picture = Tile(Color::hex(0x5A2320), selected);
  // Cutting the sides at 0.28 and 0.72 makes the tile taller than wide and takes the rounded
  // corners with it.
  Shape(picture, Color::hex(0xF5ECD7),
        [](float x, float y) { return RoundedSquare(x, y, 0.22f, 0.06f) && x > 0.28f && x < 0.72f; });
  // Each stalk is 0.06 wide. The remainder leaves a gap of 0.012 at the start of each 0.1 of
  // height, which shows as the joints of the bamboo.
  Shape(picture, Color::hex(0x356352), [](float x, float y) {
    if (y < 0.3f || y > 0.7f) return false;
    for (float c : {0.38f, 0.5f, 0.62f})
      if (std::fabs(x - c) < 0.03f && std::fmod(y - 0.3f, 0.1f) > 0.012f) return true;
    return false;
  });
  return picture;
}

Image Star(Color color) {
  Image picture(kIcon, kIcon);
  float px[10], py[10];
  // Ten corners, 36 degrees apart, alternate between the outer radius 0.48 and the inner 0.2. The
  // first angle points straight up because y grows downward, which puts corner 0 at (0.5, 0.04).
  for (int i = 0; i < 10; ++i) {
    const float angle = -1.5707963f + float(i) * 0.6283185f, r = i % 2 ? 0.2f : 0.48f;
    px[i] = 0.5f + r * std::cos(angle);
    py[i] = 0.52f + r * std::sin(angle);
  }
  Shape(picture, color, [&](float x, float y) {
    bool inside = false;
    // Counts the edges crossed by a line going right from the point; an odd count means inside. j
    // trails i by one and starts at 9 to close the outline. The first test also rules out level
    // edges, which would divide by zero.
    for (int i = 0, j = 9; i < 10; j = i++)
      if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) inside = !inside;
    return inside;
  });
  return picture;
}

bool Save(const Image& picture, const std::filesystem::path& path) {
  // Makes the folder of each file on demand, so the saves below can come in any order.
  std::filesystem::create_directories(path.parent_path());
  return picture.savePng(path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bg-make-crosspromo ASSETS_FOLDER SERVED_APP_FOLDER\n");
    return 2;
  }
  const std::filesystem::path assets = argv[1], served = argv[2];
  const struct {
    const char* name;
    // The three drawing functions share this signature, so a new app needs just a function and a
    // row here.
    Image (*draw)(bool);
  } apps[] = {{"checkers_club", Checkers}, {"dice_poker", DicePoker}, {"tile_garden", TileGarden}};
  bool ok = true;
  for (const auto& app : apps)
    for (bool selected : {false, true}) {
      const std::string file = std::string(app.name) + (selected ? "_selected.png" : "_normal.png");
      const Image picture = app.draw(selected);
      // After the first failure the && skips the remaining saves, here and for the stars, and the
      // program returns 1.
      ok = ok && Save(picture, assets / "DefaultRecApps/Icons" / file) && Save(picture, served / "icons" / file);
    }
  const Image empty = Star(Color::hex(0x59625D)), full = Star(Color::hex(0xE2B65E));
  ok = ok && Save(empty, assets / "DefaultRecApps/star_empty.png") &&
       Save(full, assets / "DefaultRecApps/star_full.png");
  ok = ok && Save(empty, served / "icons/star_empty.png") && Save(full, served / "icons/star_full.png");
  return ok ? 0 : 1;
}
