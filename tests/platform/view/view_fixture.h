#pragma once
// Shared set-up of the view tests: an offscreen target, the fonts, and a
// folder under the build tree where the screenshots are saved for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/view/font_library.h"
#include "platform/view/image.h"
#include "platform/view/painter.h"
#include "platform/view/render_target.h"
#include "platform/view/text_renderer.h"

namespace viewtest {

inline std::string screenshotPath(const std::string& name) {
  const std::filesystem::path folder = BG_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  return (folder / (name + ".png")).string();
}

// The number of pixels of the image inside the rectangle that match.
template <class Predicate>
int countPixels(const platform::Image& image, int x0, int y0, int x1, int y1, Predicate matches) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (matches(image.pixel(x, y))) ++count;
  return count;
}

inline bool isDark(platform::Color c) { return c.a > 128 && c.r < 100 && c.g < 100 && c.b < 100; }

inline bool near(platform::Color a, platform::Color b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

class ViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  void SetUp() override {
    target = platform::RenderTarget::offscreen(640, 360);
    ASSERT_TRUE(target);
    painter = std::make_unique<platform::Painter>(*target);
    std::string error;
    ASSERT_TRUE(fonts.open(&error)) << error;
  }
  void TearDown() override { painter.reset(); }

  platform::FontLibrary fonts;
  std::unique_ptr<platform::RenderTarget> target;
  std::unique_ptr<platform::Painter> painter;
  platform::TextRenderer text{fonts};
};

}  // namespace viewtest
