/*
 * Checks the resource paths for avatars and player icons, and then the pictures behind them. The
 * first tests compare path strings alone and need no files. The later ones look for the assets
 * folder, stop if there is none, ask whether each path is packaged, and compare the loaded
 * pictures pixel by pixel.
 */
#include <gtest/gtest.h>

#include "shell/hub/avatars.h"

namespace {

// Two digits in the text win over nr if they are in range: 07 is taken, 99 is not and nr 2
// decides. If nr is 0 or out of range as well, such as 9, the path ends in ai.
struct AvatarCase {
  const char* text;
  int nr;
  const char* path;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside AvatarCase; without
// it a failure would print the struct as raw bytes.
void PrintTo(const AvatarCase& c, std::ostream* out) { *out << "\"" << c.text << "\""; }

class AvatarPath : public ::testing::TestWithParam<AvatarCase> {};

TEST_P(AvatarPath, NamesTheResource) { EXPECT_EQ(AvatarResourcePath(GetParam().text, GetParam().nr), GetParam().path); }

INSTANTIATE_TEST_SUITE_P(
    Inputs, AvatarPath,
    ::testing::Values(AvatarCase{"https://cdn.example/avatar_07.png", 0, "Avatar/avatar_normal_07"},
                      AvatarCase{"", 3, "Avatar/avatar_normal_03"}, AvatarCase{"", 0, "Avatar/avatar_normal_ai"},
                      // outside text that does not carry two digits in range is not taken
                      AvatarCase{"avatar_99.png", 2, "Avatar/avatar_normal_02"},
                      AvatarCase{"../../x.png", 5, "Avatar/avatar_normal_05"},
                      AvatarCase{"a/../07.png", 0, "Avatar/avatar_normal_07"},
                      AvatarCase{"x.png", 0, "Avatar/avatar_normal_ai"}, AvatarCase{"", 9, "Avatar/avatar_normal_ai"}));

}  // namespace

#include <cstdlib>

#include "platform/files/locations.h"
#include "platform/files/resources.h"

namespace {

TEST(AvatarPictures, EveryPathTheHubAsksForIsPackaged) {
  const std::filesystem::path assets = platform::files::findAssetsFolder();
  ASSERT_FALSE(assets.empty());
  platform::files::Resources resources(assets);
  // Runs to 8 inclusive because 0 stands for the ai picture and the numbered avatars begin at 1,
  // while the icons below count from 0 to 7.
  for (int n = 0; n <= 8; ++n) EXPECT_TRUE(resources.exists(AvatarResourcePath("", n))) << n;
  for (int n = 0; n < 8; ++n) {
    EXPECT_TRUE(resources.exists(HotseatIconPath(n))) << n;
    EXPECT_TRUE(resources.exists(ComputerIconPath(n))) << n;
  }
}

}  // namespace

#include <functional>

#include "platform/view/image.h"

namespace {

// Pixels inside the ring (radius 52 of the 128-pixel picture) where two pictures differ clearly.
int DifferencesInsideTheRing(const platform::Image& a, const platform::Image& b) {
  int count = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // Compares squared distances from the centre (64, 64): pixel (64, 12) gives 2704 and is
      // counted, (64, 11) gives 2809 and is skipped.
      if ((x - 64) * (x - 64) + (y - 64) * (y - 64) > 52 * 52) continue;
      const platform::Color p = a.pixel(x, y), q = b.pixel(x, y);
      // The three channel differences are summed before the comparison, which adds 0 or 1: 20 in
      // each channel makes 60 and does not count.
      count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
    }
  return count;
}

TEST(AvatarPictures, EachComputerOpponentAndHotSeatPlayerHasAPictureOfItsOwnInsideItsRing) {
  const std::filesystem::path assets = platform::files::findAssetsFolder();
  ASSERT_FALSE(assets.empty());
  const std::function<std::string(int)> kinds[] = {ComputerIconPath, HotseatIconPath};
  for (const auto& path : kinds) {
    std::vector<platform::Image> pictures;
    for (int n = 0; n < 8; ++n) {
      pictures.push_back(platform::Image::loadPng((assets / (path(n) + ".png")).string()));
      ASSERT_FALSE(pictures.back().isPlaceholder()) << path(n);
      // The comparison walks x from 0 to 127 around a centre at 64, so it only fits pictures of
      // this width.
      ASSERT_EQ(pictures.back().width(), 128) << path(n);
    }
    // Takes each pair once, 28 for each kind. The circle holds about 8500 pixels, so 300 is
    // roughly 3.5 percent of it.
    for (int i = 0; i < 8; ++i)
      for (int j = i + 1; j < 8; ++j)
        EXPECT_GT(DifferencesInsideTheRing(pictures[size_t(i)], pictures[size_t(j)]), 300)
            << path(i) << " and " << path(j) << " look alike but for the ring";
  }
}

}  // namespace
