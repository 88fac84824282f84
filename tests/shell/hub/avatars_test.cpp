#include <gtest/gtest.h>

#include "shell/hub/avatars.h"

namespace {

struct AvatarCase {
  const char* text;
  int nr;
  const char* path;
};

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
  for (int n = 0; n <= 8; ++n) EXPECT_TRUE(resources.exists(AvatarResourcePath("", n))) << n;
  for (int n = 0; n < 8; ++n) {
    EXPECT_TRUE(resources.exists(HotseatIconPath(n))) << n;
    EXPECT_TRUE(resources.exists(ComputerIconPath(n))) << n;
  }
}

}  // namespace
