// bg-make-house-ads: draws the pictures of the game's own house ads (a
// banner and a fullscreen picture for each of the game's features) as PNG
// into a folder, beside the document that lists them (assets/served/).
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/view/font_library.h"
#include "platform/view/image.h"
#include "platform/view/sdl_libraries.h"
#include "platform/view/text_renderer.h"

namespace {

using platform::Color;
using platform::Image;

// One advertised feature. The id becomes part of the file names, as in online_banner.png, so it
// must suit a file name and match the document that lists the pictures.
struct Feature {
  const char* id;
  const char* headline;
  const char* line;
  Color background, accent;
};

const Feature kFeatures[] = {
    {"fair_dice", "Fair dice", "See how evenly your dice fall", Color::hex(0x1B2420), Color::hex(0xE2B65E)},
    {"online", "Play online", "Invite a friend to a match", Color::hex(0x356352), Color::hex(0xF5ECD7)},
    {"expert", "Expert mode", "Play a match to nine points", Color::hex(0x5A2320), Color::hex(0xE2B65E)},
};

void text(Image& picture, platform::TextRenderer& renderer, const char* what, int size, Color color, float x, float y,
          float width, float height) {
  platform::TextStyle style;
  // The size asked for is the upper limit, and best fit may go down to half of it for a text that
  // is too long for its box.
  style.size = size;
  style.maxSize = size;
  style.minSize = size / 2;
  style.bestFit = true;
  style.bold = true;
  style.color = color;
  style.align = platform::HorizontalAlign::Center;
  const platform::RenderedText rendered = renderer.render(what, style, width, height);
  // Places the text at the left edge of its box and halfway down: a text 40 high in a box of 90
  // starts 25 below the top. An empty rendering is left out.
  if (!rendered.image.empty()) picture.blit(rendered.image, int(x), int(y + (height - rendered.image.height()) / 2));
}

Image draw(const Feature& feature, int width, int height, platform::TextRenderer& renderer) {
  Image picture(width, height, feature.background);
  // A 30th of the height but at least three pixels: 3 for the banner of 90, 24 for the fullscreen
  // picture of 720.
  const int border = std::max(3, height / 30);
  picture.fillRect(0, 0, width, border, feature.accent);
  picture.fillRect(0, height - border, width, border, feature.accent);
  // Low pictures have no room for two rows, so headline and line stand side by side; for a width
  // of 728 the line's box starts at 291.
  if (height <= 100) {
    text(picture, renderer, feature.headline, height / 2, feature.accent, 10, 0, width * 0.4f, float(height));
    text(picture, renderer, feature.line, height / 3, Color::hex(0xF5ECD7), width * 0.4f, 0, width * 0.58f,
         float(height));
  } else {
    // Taller pictures stack the two. At a height of 720 the headline has up to size 120 between y
    // = 180 and 360, and the line up to size 60 from 374.
    text(picture, renderer, feature.headline, height / 6, feature.accent, 40, height * 0.25f, width - 80.0f,
         height * 0.25f);
    text(picture, renderer, feature.line, height / 12, Color::hex(0xF5ECD7), 40, height * 0.52f, width - 80.0f,
         height * 0.2f);
  }
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bg-make-house-ads FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "pictures";
  std::filesystem::create_directories(folder);
  // Text needs this library, so it is checked before the fonts are opened.
  if (!platform::SdlLibraries::text()) return 1;
  platform::FontLibrary fonts;
  std::string error;
  if (!fonts.open(&error)) {
    std::fprintf(stderr, "bg-make-house-ads: %s\n", error.c_str());
    return 1;
  }
  platform::TextRenderer renderer(fonts);
  for (const Feature& feature : kFeatures) {
    const std::string id = feature.id;
    // Stops at the first picture that cannot be saved; those written before it stay in the folder.
    if (!draw(feature, 728, 90, renderer).savePng((folder / (id + "_banner.png")).string())) return 1;
    if (!draw(feature, 1280, 720, renderer).savePng((folder / (id + "_fullscreen.png")).string())) return 1;
  }
  return 0;
}
